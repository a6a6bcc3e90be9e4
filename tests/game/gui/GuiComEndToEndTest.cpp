// The game program with its common GUI, played from key recordings: the single race's
// track list shows the game data's tracks with details and previews, a key picks another
// track and another frame-rate mode, and both are in the settings file written at exit;
// the options page opens on the graphics options.
#include "GameRun.h"
#include "common/config/CfgFile.h"
#include "Pictures.h"
#include "RaceHome.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
class GuiComEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_guicom_e2e_" + std::to_string(::getpid()));
        fs::remove_all(home);
        shots = fs::current_path() / "gui_com_end_to_end"; // kept for a look
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(home);
    }
    // Plays a recording on a 1280 x 720 window; the screenshots are copied to `shots` under `prefix`.
    std::vector<fs::path> Play(const std::string& name, const std::string& prefix)
    {
        EXPECT_TRUE(e2e::PrepareRaceHome(home, name + ".cfg"));
        {
            std::ofstream ogre(home / "vellora3" / "ogre.cfg");
            ogre << "Render System=OpenGL 3+ Rendering Subsystem\n\n[OpenGL 3+ Rendering Subsystem]\nFSAA=0\n"
                 << "Full Screen=No\nVSync=No\nVideo Mode=1280 x 720\nsRGB Gamma Conversion=No\n";
        }
        fs::remove_all(home / "shots");
        std::string out;
        const int code = gamerun::Run(home,
                                      {"--ut_playback=" + (e2e::RecordingsDir() / (name + ".json")).string(),
                                       "--ut_output=" + (home / "shots").string()},
                                      out);
        EXPECT_EQ(code, 0) << out;
        log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
        const std::string guiLog = gamerun::ReadText(home / "vellora3" / "MyGUI.log");
        std::istringstream in(guiLog);
        for (std::string line; std::getline(in, line);)
            if (line.find("|  Error") != std::string::npos || line.find("|  Critical") != std::string::npos)
                ADD_FAILURE() << "MyGUI: " << line;
        std::vector<std::pair<int, fs::path>> found;
        if (fs::exists(home / "shots"))
            for (const auto& e : fs::directory_iterator(home / "shots"))
                found.emplace_back(std::atoi(e.path().filename().c_str()), e.path());
        std::sort(found.begin(), found.end());
        fs::create_directories(shots);
        std::vector<fs::path> kept;
        for (size_t i = 0; i < found.size(); ++i)
        {
            kept.push_back(shots / (prefix + std::to_string(i) + found[i].second.extension().string()));
            fs::copy_file(found[i].second, kept.back(), fs::copy_options::overwrite_existing);
        }
        return kept;
    }
    CfgFile Saved()
    {
        CfgFile saved;
        EXPECT_TRUE(saved.Load((home / "vellora3" / "game.cfg").string()));
        return saved;
    }
    fs::path home, shots;
    std::string log;
};
} // namespace

TEST_F(GuiComEndToEnd, TrackListPicksATrackAndAKeyChangesAGraphicsOptionThatIsSaved)
{
    const std::vector<fs::path> pics = Play("gui_tracks_options", "tracks_");
    ASSERT_EQ(pics.size(), 3u) << log;
    EXPECT_NE(log.find("C--# Created Font: font.normal"), std::string::npos) << log;

    // The list's row above the scenic track is another scenic one, read with its details.
    const CfgFile saved = Saved();
    std::string track;
    int fps = -1;
    saved.Get("game.track", track);
    saved.Get("tweak.fps", fps);
    EXPECT_EQ(track, "For2-Hills");
    EXPECT_EQ(fps, 1) << "the frame-rate key went from mode 0 to 1";

    e2e::PngReader png;
    std::vector<e2e::Picture> p;
    for (const fs::path& f : pics) p.push_back(png.Load(f));
    for (size_t i = 0; i < p.size(); ++i) EXPECT_GT(p[i].Contrast(), 0.3f) << pics[i];
    EXPECT_GT(p[1].Differs(p[0]), 0.005f) << "another track shows other details and previews";
    std::cout << "screenshots: " << shots << "\n";
}

TEST_F(GuiComEndToEnd, OptionsPageOpensOnTheGraphicsOptions)
{
    const std::vector<fs::path> pics = Play("gui_options_page", "options_");
    ASSERT_EQ(pics.size(), 2u) << log;
    int fps = -1;
    Saved().Get("tweak.fps", fps);
    EXPECT_EQ(fps, 4);
    e2e::PngReader png;
    for (const fs::path& f : pics) EXPECT_GT(png.Load(f).Contrast(), 0.3f) << f;
}
