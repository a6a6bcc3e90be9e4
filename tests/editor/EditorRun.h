#pragma once
// Runs the editor program as a track author would, in a throw-away user folder.
#include "GameRun.h"
#include "UserSettings.h"
#include "common/config/CfgFile.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// What the press script logged after "GUI press: VERB NAME ", each time, in order.
inline std::vector<std::string> Logged(const std::string& log, const std::string& what)
{
    std::vector<std::string> texts;
    const std::string key = "GUI press: " + what + " ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
        texts.push_back(log.substr(at + key.size(), log.find('\n', at) - at - key.size()));
    return texts;
}

// What the script's "rows EdTrackList" steps logged, in order: each row's track name (the
// second column, colour codes left out; user tracks keep their "*" marks) and the selected row.
struct TrackRows
{
    std::vector<std::string> names;
    int selected = -1;
};
inline std::vector<TrackRows> TrackLists(const std::string& log)
{
    std::vector<TrackRows> lists;
    const std::string key = "GUI press: rows EdTrackList ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
    {
        const size_t from = at + key.size();
        std::istringstream line(log.substr(from, log.find('\n', from) - from));
        TrackRows list;
        for (std::string row; std::getline(line, row, '|');)
        {
            if (!row.empty() && row[0] == '*') list.selected = int(list.names.size()), row.erase(0, 1);
            std::istringstream cells(row);
            std::string cell;
            std::getline(cells, cell, '~');
            std::getline(cells, cell, '~');
            for (size_t c; (c = cell.find('#')) != std::string::npos && c + 7 <= cell.size();) cell.erase(c, 7);
            list.names.push_back(cell);
        }
        lists.push_back(list);
    }
    return lists;
}

class EditorRunTest : public ::testing::Test
{
protected:
    static constexpr int Seconds = 240; // bound of one program run under software GL

    void SetUp() override
    {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_'); // a parameter's number: one folder, removed whole
        home = std::filesystem::temp_directory_path() / ("vl_editor_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(User());
        std::filesystem::create_directories(home / "mesa");
        SetWindow(SmallWindow);
    }
    void TearDown() override
    {
        if (!HasFailure()) std::filesystem::remove_all(home);
    }
    std::filesystem::path User() const { return home / "vellora3"; }

    // The window a test opens the editor in. Software GL spends most of a run drawing the
    // view behind the GUI, by the pixel: a test that looks at no picture and no layout
    // opens the small one, a quarter of the pixels, of the same shape.
    struct Window
    {
        int width, height;
    };
    static constexpr Window LayoutWindow{1280, 720}, SmallWindow{640, 360};
    // The editor's window size in its graphics settings.
    void SetWindow(Window w)
    {
        std::ofstream(User() / "ogre_ed.cfg")
            << "Render System=OpenGL 3+ Rendering Subsystem\n\n[OpenGL 3+ Rendering Subsystem]\nFSAA=0\n"
            << "Full Screen=No\nVSync=No\nVideo Mode=" << w.width << " x " << w.height
            << "\nsRGB Gamma Conversion=No\n";
    }
    int Editor(const gamerun::Words& args, const gamerun::Words& env = {"CI=1"})
    {
        out.clear();
        const int code = gamerun::RunProgram("VL-Vazero3", home, args, out, env, VL_BIN_DIR, Seconds);
        log = gamerun::ReadText(User() / "Ogre_ed.log");
        return code;
    }
    // The editor's settings as its first start saves them, the shipped defaults over the
    // built-in ones, by the editor's own settings code: a test needs no start to make them.
    void WriteFirstStartSettings() { ASSERT_TRUE(usersettings::WriteEditor(User())); }
    // The same with some keys changed.
    void WriteEditorKeys(const std::vector<std::pair<std::string, std::string>>& keys)
    {
        ASSERT_NO_FATAL_FAILURE(WriteFirstStartSettings());
        SetEditorKeys(keys);
    }
    // The camera as an author may leave it, turned up to the sky: behind a test of the GUI
    // alone no ground is drawn, which is most of a frame's work for software GL.
    void LookAtTheSky() { SetEditorKeys({{"set_cam.dx", "0"}, {"set_cam.dy", "1"}, {"set_cam.dz", "1"}}); }
    // The editor's settings as they are saved, with some keys changed.
    void SetEditorKeys(const std::vector<std::pair<std::string, std::string>>& keys)
    {
        CfgFile cfg;
        ASSERT_TRUE(cfg.Load((User() / "editor.cfg").string()));
        for (const auto& [k, v] : keys) cfg.Set(k, v);
        ASSERT_TRUE(cfg.Write((User() / "editor.cfg").string()));
    }
    std::string Tail() const { return log.size() > 4000 ? log.substr(log.size() - 4000) : log; }

    std::filesystem::path home;
    std::string out, log;
};
