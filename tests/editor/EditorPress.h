#pragma once
// The editor run on a user copy of a shipped track, driven by a "--gui-press" script.
#include "EditorRun.h"
#include "GameRun.h"
#include "GuiLog.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class EditorPressTest : public EditorRunTest
{
protected:
    static std::filesystem::path ShippedTrack(const std::string& name)
    {
        return std::filesystem::path(VL_SOURCE_DIR) / "data" / "tracks" / name;
    }
    // A user copy of the small flat track, opened by default at a size where the windows fit.
    void OpenCopy(const std::string& name, Window window = LayoutWindow)
    {
        trk = User() / "tracks" / name;
        std::filesystem::create_directories(trk.parent_path());
        std::filesystem::copy(ShippedTrack("Test1-Flat"), trk, std::filesystem::copy_options::recursive);
        SetWindow(window);
        WriteEditorKeys({{"game.track", name}, {"game.track_user", "on"}});
    }
    void OpenCopy(const std::string& name, int width, int height) { OpenCopy(name, Window{width, height}); }
    // extra: more arguments, as "--screenshot=FILE".
    void Press(const std::string& script, const gamerun::Words& env = {"CI=1"}, bool saves = true,
               const gamerun::Words& extra = {})
    {
        gamerun::Words args{"--gui-press=" VL_TEST_DIR "/recordings/" + script};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_EQ(Editor(args, env), 0) << out << Tail();
        EXPECT_EQ(log.find("GUI press: failed"), std::string::npos) << Tail();
        EXPECT_EQ(log.find("GUI widget missing"), std::string::npos) << Tail();
        for (const std::string& line : guilog::ErrorLines(gamerun::ReadText(User() / "MyGUI_ed.log")))
            ADD_FAILURE() << "MyGUI: " << line;
        if (saves) EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();
    }
    // The numbers of every log line that starts with what.
    std::vector<std::vector<float>> Lines(const std::string& what) const
    {
        std::vector<std::vector<float>> rows;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
        {
            std::istringstream in(log.substr(at + what.size(), log.find('\n', at) - at - what.size()));
            std::vector<float> v;
            for (float f; in >> f;) v.push_back(f);
            rows.push_back(v);
        }
        return rows;
    }
    // What the script's "text" steps logged for the widget, in order; plain: colour codes left out.
    std::vector<std::string> Texts(const std::string& widget, bool plain = false) const
    {
        std::vector<std::string> texts;
        const std::string key = "GUI press: text " + widget + " ";
        for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
        {
            const std::string t = log.substr(at + key.size(), log.find('\n', at) - at - key.size());
            std::string out;
            for (size_t i = 0; i < t.size(); ++i)
                if (plain && t[i] == '#' && i + 7 <= t.size()) i += 6;
                else out += t[i];
            texts.push_back(out);
        }
        return texts;
    }
    std::filesystem::path trk;
};
