// The game started with "misc.autostart" loads the default track through every
// stage, puts the player's car on its road and runs the race.
#include "GameRun.h"
#include "Pictures.h"
#include "UserSettings.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
using gamerun::ReadText;

int RunGame(const fs::path& home, const gamerun::Words& args, std::string& out)
{
    return gamerun::Run(home, args, out);
}
} // namespace

TEST(RaceStart, AutostartLoadsTest1FlatAndDrawsTheCar)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_race_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "mesa");

    std::string out;
    ASSERT_TRUE(gamerun::PrepareAutostart(home, out)) << out;

    const std::string shot = (home / "race.png").string();
    out.clear();
    ASSERT_EQ(RunGame(home, {"--frames=90", "--screenshot=" + shot}, out), 0) << out;
    const std::string log = ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find(">>>>----  Loading track: Test1-Flat"), std::string::npos);
    EXPECT_NE(log.find("-==- Car loaded: HI"), std::string::npos);
    EXPECT_NE(log.find("C~~R Creating road 0 from: road.xml"), std::string::npos);
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos) << log;
    // The previews behind the loading screen shade only their middle; the race after them
    // draws whole (the car below the middle shows it).
    const size_t previews = log.find("Preview frames: ");
    ASSERT_NE(previews, std::string::npos) << log;
    EXPECT_GT(std::atoi(log.c_str() + previews + 16), 0) << log.substr(previews, 80);
    EXPECT_LT(previews, log.find("Race started: Test1-Flat"));

    // The red car sits in the lower middle of the picture.
    e2e::PngReader png;
    EXPECT_GT(png.Load(shot).RedPixels(), 2000);
    fs::remove_all(home);
}
