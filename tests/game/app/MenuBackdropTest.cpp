// The menu opens over a scene of the game: the menu's own track and car, loaded
// through the race loading at start, light (no preload views, no grass) and with
// the menu still shown. With VL_SHOT_DIR set the first look is saved there.
#include "GameRun.h"
#include "UserSettings.h"
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
class MenuBackdropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = fs::temp_directory_path() / ("vl_backdrop_" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / "mesa");
    }
    void TearDown() override { fs::remove_all(home); }
    std::string Log() const { return gamerun::ReadText(home / "vellora3" / "Ogre.log"); }

    fs::path home;
};

// Where `line` is in `log`, npos when missing.
size_t At(const std::string& log, const std::string& line) { return log.find(line); }
} // namespace

TEST_F(MenuBackdropTest, TheMenusTrackAndCarLoadBehindTheShownMenu)
{
    const char* dir = std::getenv("VL_SHOT_DIR");
    const std::string shot = dir ? std::string(dir) + "/menu_backdrop.png" : (home / "shot.png").string();
    std::string out;
    ASSERT_EQ(gamerun::Run(home, {"--frames=6", "--screenshot=" + shot}, out), 0) << gamerun::Tail(out);
    const std::string log = Log();
    const size_t named = At(log, "Menu backdrop: Test1-Flat, car HI");
    const size_t loads = At(log, ">>>>----  Loading track: Test1-Flat");
    const size_t terrain = At(log, "Terrain created");
    const size_t done = At(log, "Menu backdrop loaded: Test1-Flat in ");
    ASSERT_NE(named, std::string::npos) << gamerun::Tail(log);
    ASSERT_NE(loads, std::string::npos) << gamerun::Tail(log);
    ASSERT_NE(done, std::string::npos) << gamerun::Tail(log);
    EXPECT_LT(named, loads);
    EXPECT_LT(loads, done);
    if (terrain != std::string::npos) EXPECT_LT(terrain, done) << "the track's terrain is part of it";
    EXPECT_EQ(At(log, "Preload cam:"), std::string::npos) << "nothing is drawn from the preload views";
    EXPECT_EQ(At(log, "TRACK doesn't exist"), std::string::npos);
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_EQ(gamerun::ReadText(home / "vellora3" / "MyGUI.log").find("|  Error  |"), std::string::npos);
}

TEST_F(MenuBackdropTest, AMissingTrackGivesTheMenusFirstListedOne)
{
    // the settings of a first start, as a track since removed left them
    ASSERT_TRUE(usersettings::WriteGame(home, [](Settings& s) { s.gui.track = "Gone-Track"; }));
    std::string out;
    ASSERT_EQ(gamerun::Run(home, {"--frames=3"}, out), 0) << gamerun::Tail(out);
    const std::string log = Log();
    // the menu shows its first listed track instead, and the backdrop is that one
    EXPECT_EQ(At(log, "Menu backdrop: Gone-Track"), std::string::npos) << gamerun::Tail(log);
    EXPECT_NE(At(log, "Menu backdrop loaded: "), std::string::npos) << gamerun::Tail(log);
    EXPECT_EQ(At(log, "TRACK doesn't exist"), std::string::npos) << gamerun::Tail(log);
}
