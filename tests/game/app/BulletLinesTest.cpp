// The physics debug lines in the running game: with "tweak.bulletLines" the
// world's shapes are drawn over the race while "tweak.bulletDebug" is on.
#include "GameRun.h"
#include "UserSettings.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
// Gives a test its own home folder with default settings, and Race, which runs the game once there
// and returns the picture it drew.
class BulletLines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_bulletlines_" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / "mesa");
        ASSERT_TRUE(usersettings::WriteGame(home)); // as a first start writes them
        // Kept unedited so that each Race starts from the same text and no switch carries over
        // from the run before.
        defaults = gamerun::ReadText(home / "vellora3" / "game.cfg");
    }
    // Also runs after a skipped SetUp, when home is still empty and there is nothing to remove.
    void TearDown() override { fs::remove_all(home); }

    // Lines are enabled in both cases and only bulletDebug follows the argument, so two pictures
    // differ by that one setting. The caller must keep an Ogre::Root with the image codec alive,
    // as the PNG is decoded here.
    Ogre::Image Race(bool debug, std::string& log)
    {
        std::string text = std::regex_replace(defaults, std::regex("\nautostart = off"), "\nautostart = on");
        text = std::regex_replace(text, std::regex("\nbulletLines = off"), "\nbulletLines = on");
        if (debug) text = std::regex_replace(text, std::regex("\nbulletDebug = off"), "\nbulletDebug = on");
        std::ofstream(home / "vellora3" / "game.cfg") << text;
        const std::string shot = (home / "race.png").string();
        std::string out;
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns an image.
        EXPECT_EQ(gamerun::Run(home, {"--frames=60", "--screenshot=" + shot}, out), 0) << out;
        log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
        // The picture is read into memory before returning, since the next Race writes to the same
        // path.
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(new std::ifstream(shot, std::ios::binary)));
        Ogre::Image img;
        img.load(stream, "png");
        return img;
    }
    // Bullet draws shapes white (awake), green (asleep) or red (never put to sleep: the cars).
    static bool LineColour(const Ogre::ColourValue& c)
    {
        // The limits leave out muted colours: (0.9, 0.9, 0.9) passes as white, (0.7, 0.7, 0.7)
        // matches nothing.
        const bool white = c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
        const bool green = c.g > 0.8f && c.r < 0.25f && c.b < 0.25f;
        const bool red = c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
        return white || green || red;
    }

    fs::path home;
    std::string defaults;
};
} // namespace

TEST_F(BulletLines, WorldShapesAreDrawnWhileTheDebugSettingIsOn)
{
    // Declared before the images so that it outlives them.
    Ogre::Root root("", "", "");
    root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    std::string log;
    const Ogre::Image off = Race(false, log);
    EXPECT_EQ(log.find("BtOgre21Log : Create manual object"), std::string::npos) << "no lines while off";
    const Ogre::Image on = Race(true, log);
    EXPECT_NE(log.find("BtOgre21Log : Create manual object"), std::string::npos);
    EXPECT_NE(log.find("BtOgre21Log : BtOgre's datablock not found, creating..."), std::string::npos);
    EXPECT_EQ(log.find("!Error: physics debug lines off"), std::string::npos);
    // The loop looks up the same x and y in both pictures, so a different width would end the test
    // here.
    ASSERT_EQ(on.getWidth(), off.getWidth());
    // Counts pixels that have a line colour only with debug on, so white or red things present in
    // both pictures, such as bright text, drop out.
    int lines = 0;
    for (uint32_t y = 0; y < on.getHeight(); ++y)
        for (uint32_t x = 0; x < on.getWidth(); ++x)
            lines += LineColour(on.getColourAt(x, y, 0)) && !LineColour(off.getColourAt(x, y, 0));
    // The car's shapes alone give some thousand pixels at 1280 x 720.
    EXPECT_GT(lines, int(on.getWidth() * on.getHeight()) / 1000) << "pixels of the line colours";
}
