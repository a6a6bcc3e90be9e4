// A player's way through the menus, played from a key recording through the game
// program: main menu, setup, games menu, single race, another track and another
// car, start; the race loads and the car drives.
#include "GameRun.h"
#include "GuiLog.h"
#include "common/config/CfgFile.h"
#include "Pictures.h"
#include "RaceHome.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
class MenuEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_menu_e2e_" + std::to_string(::getpid()));
        fs::remove_all(home);
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(home); // kept for a look when something failed
    }
    // The saved frames by frame number.
    std::vector<std::pair<int, fs::path>> Shots() const
    {
        std::vector<std::pair<int, fs::path>> found;
        for (const auto& e : fs::directory_iterator(home / "shots"))
            found.emplace_back(std::atoi(e.path().filename().c_str()), e.path());
        std::sort(found.begin(), found.end());
        return found;
    }
    fs::path home;
};

} // namespace

TEST_F(MenuEndToEnd, MenusChooseTrackAndCarThenTheCarDrives)
{
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "menu_single_race.cfg"));
    {
        // the menus are made for a desktop window, not the small one of the race runs
        std::ofstream ogre(home / "vellora3" / "ogre.cfg");
        ogre << "Render System=OpenGL 3+ Rendering Subsystem\n\n[OpenGL 3+ Rendering Subsystem]\nFSAA=0\n"
             << "Full Screen=No\nVSync=No\nVideo Mode=1280 x 720\nsRGB Gamma Conversion=No\n";
    }
    std::string out;
    const int code = gamerun::Run(home,
                                  {"--ut_playback=" + (e2e::RecordingsDir() / "menu_single_race.json").string(),
                                   "--ut_output=" + (home / "shots").string()},
                                  out);
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    ASSERT_EQ(code, 0) << out;
    const std::string guiLog = gamerun::ReadText(home / "vellora3" / "MyGUI.log");
    ASSERT_FALSE(guiLog.empty()) << "MyGUI wrote no log";
    for (const std::string& line : guilog::ErrorLines(guiLog)) ADD_FAILURE() << "MyGUI: " << line;

    // the track before the settings' one in the list, and a car other than the first
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos) << log;
    CfgFile saved;
    ASSERT_TRUE(saved.Load((home / "vellora3" / "game.cfg").string()));
    std::string track, car;
    saved.Get("game.track", track);
    saved.Get("car1.car", car);
    EXPECT_EQ(track, "Test1-Flat");
    EXPECT_NE(car, "HI") << "the car list's choice did not reach the setup";
    EXPECT_TRUE(fs::exists(fs::path(VL_SOURCE_DIR) / "data" / "cars" / car / "about.txt")) << car;

    // Seven menu pages, then two frames of the race.
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 9u) << out;
    e2e::PngReader png;
    std::vector<e2e::Picture> pics;
    for (const auto& s : shots) pics.push_back(png.Load(s.second));
    for (size_t i = 0; i < pics.size(); ++i) EXPECT_GT(pics[i].Contrast(), 0.3f) << shots[i].second;
    // every step of the way changed what the player sees
    for (size_t i = 1; i < 7; ++i) EXPECT_GT(pics[i].Differs(pics[i - 1]), 0.01f) << shots[i].second;
    // in the race: the car from behind, and the view moved on as it drove
    for (size_t i : {7u, 8u}) EXPECT_GT(pics[i].CarPixels(), 2000) << shots[i].second;
    EXPECT_GT(pics[8].Differs(pics[7]), 0.08f) << "the car did not drive";
}
