// The game started with "misc.autostart" loads the default track through every
// stage, puts the player's car on its road and runs the race.
#include "GameRun.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
using gamerun::ReadText;

int RunGame(const fs::path& home, const std::string& args, std::string& out)
{
    return gamerun::Run(home, args, out);
}
} // namespace

// Takes two runs of the game: the first writes the settings file, the second reads it back with
// autostart switched on.
TEST(RaceStart, AutostartLoadsTest1FlatAndDrawsTheCar)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_race_" + std::to_string(::getpid()));
    // A failed ASSERT leaves before the clean-up at the end, so a folder from an earlier process
    // with the same id may still be here.
    fs::remove_all(home);
    fs::create_directories(home / "mesa");

    std::string out;
    ASSERT_EQ(RunGame(home, "--frames=1", out), 0) << out; // writes the user settings
    const fs::path cfg = home / "vellora3" / "game.cfg";
    std::string text = ReadText(cfg);
    // The leading newline ties the match to the start of a line, so a longer key that ends in
    // autostart is left alone.
    text = std::regex_replace(text, std::regex("\nautostart = off"), "\nautostart = on");
    // regex_replace returns the text unchanged when nothing matches, which would otherwise show up
    // only as a race that never starts.
    ASSERT_NE(text.find("\nautostart = on"), std::string::npos);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next run.
    std::ofstream(cfg) << text;

    const std::string shot = (home / "race.png").string();
    out.clear();
    ASSERT_EQ(RunGame(home, "--frames=90 --screenshot='" + shot + "'", out), 0) << out;
    const std::string log = ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find(">>>>----  Loading track: Test1-Flat"), std::string::npos);
    EXPECT_NE(log.find("-==- Car loaded: HI"), std::string::npos);
    EXPECT_NE(log.find("C~~R Creating road 0 from: road.xml"), std::string::npos);
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos) << log;

    // The red car sits in the lower middle of the picture.
    Ogre::Root root("", "", "");
    root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    // The data stream takes over the raw ifstream and frees it.
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(new std::ifstream(shot, std::ios::binary)));
    Ogre::Image img;
    img.load(stream, "png");
    int red = 0;
    // Scans the lower two thirds and the middle half; a 1280 x 720 picture gives y from 240 and x
    // from 320 to 959.
    for (uint32_t y = img.getHeight() / 3; y < img.getHeight(); ++y)
        for (uint32_t x = img.getWidth() / 4; x < img.getWidth() * 3 / 4; ++x)
        {
            const Ogre::ColourValue c = img.getColourAt(x, y, 0);
            // Adds 1 for a clearly red pixel: (0.6, 0.2, 0.1) counts, (0.6, 0.4, 0.1) doesn't, as
            // 0.6 is below 2 * 0.4.
            red += c.r > 0.4f && c.r > 2.f * c.g && c.r > 2.f * c.b;
        }
    EXPECT_GT(red, 2000);
    fs::remove_all(home);
}
