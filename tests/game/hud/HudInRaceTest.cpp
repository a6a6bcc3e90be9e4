// The race HUD in the running game: started with "misc.autostart", the HUD is
// built at the end of loading and drawn over the race for each local player.
#include "GameRun.h"
#include "LowGraphics.h"
#include "UserSettings.h"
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

class HudInRace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_hudrace_" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / "mesa");
        ASSERT_TRUE(usersettings::WriteGame(home)); // as a first start writes them
        cfg = home / "vellora3" / "game.cfg";
        // the HUD's pictures are compared with the HUD on and off at the same graphics
        CfgFile settings;
        ASSERT_TRUE(settings.Load(cfg.string()));
        ASSERT_TRUE(lowgfx::Apply(settings));
        ASSERT_TRUE(settings.Write(cfg.string()));
        defaults = ReadText(cfg);
    }
    void TearDown() override { fs::remove_all(home); }

    int Run(const gamerun::Words& args, std::string& out)
    {
        return gamerun::Run(home, args, out);
    }
    // A race of n local players, with or without the HUD (and its gauge type when >= 0); its last frame.
    Ogre::Image Race(int players, bool hud, std::string& log, int gaugeType = -1)
    {
        std::string text = std::regex_replace(defaults, std::regex("\nautostart = off"), "\nautostart = on");
        if (gaugeType >= 0)
            text = std::regex_replace(text, std::regex("\ngauges_type = [0-9]+"), "\ngauges_type = " + std::to_string(gaugeType));
        text = std::regex_replace(text, std::regex("\nlocal_players = 1"), "\nlocal_players = " + std::to_string(players));
        if (!hud) text = std::regex_replace(text, std::regex("\nhud_on = on"), "\nhud_on = off");
        std::ofstream(cfg) << text;
        const std::string shot = (home / "race.png").string();
        std::string out;
        EXPECT_EQ(Run({"--frames=60", "--screenshot=" + shot}, out), 0) << out;
        log = ReadText(home / "vellora3" / "Ogre.log");
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(new std::ifstream(shot, std::ios::binary)));
        Ogre::Image img;
        img.load(stream, "png");
        return img;
    }
    // Pixels that differ clearly between two shots inside a rectangle of window fractions.
    static int Diff(const Ogre::Image& a, const Ogre::Image& b, float x0, float y0, float x1, float y1)
    {
        const auto W = float(a.getWidth()), H = float(a.getHeight());
        int n = 0;
        for (uint32_t y = uint32_t(y0 * H); y < uint32_t(y1 * H); ++y)
            for (uint32_t x = uint32_t(x0 * W); x < uint32_t(x1 * W); ++x)
            {
                const Ogre::ColourValue d = a.getColourAt(x, y, 0) - b.getColourAt(x, y, 0);
                n += std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 0.15f;
            }
        return n;
    }

    fs::path home, cfg;
    std::string defaults;
};
} // namespace

TEST_F(HudInRace, OnePlayerSeesGaugesMapAndTimes)
{
    Ogre::Root root("", "", "");
    root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    std::string log;
    const Ogre::Image off = Race(1, false, log);
    EXPECT_EQ(log.find("C--- Create Hud"), std::string::npos);
    const Ogre::Image on = Race(1, true, log);
    EXPECT_NE(log.find("C--- Create Hud  plrs= 1"), std::string::npos) << log;
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos);
    const int area = int(on.getWidth() * on.getHeight());
    EXPECT_GT(Diff(off, on, 0.78f, 0.6f, 1.f, 1.f), area / 100) << "speed and rpm gauges, bottom right";
    EXPECT_GT(Diff(off, on, 0.f, 0.55f, 0.25f, 0.98f), area / 100) << "track map, bottom left";
    EXPECT_GT(Diff(off, on, 0.f, 0.05f, 0.3f, 0.4f), area / 200) << "times box, top left";
}

TEST_F(HudInRace, FourLocalPlayersGetAHudEach)
{
    Ogre::Root root("", "", "");
    root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    std::string log;
    const Ogre::Image off = Race(4, false, log);
    const Ogre::Image on = Race(4, true, log);
    EXPECT_NE(log.find("C--- Create Hud  plrs= 4"), std::string::npos) << log;
    const int quarter = int(on.getWidth() * on.getHeight()) / 4;
    for (int i = 0; i < 4; ++i)
    {
        const float x = (i % 2) * 0.5f, y = (i / 2) * 0.5f;
        // each view's gauges in its own bottom right corner
        EXPECT_GT(Diff(off, on, x + 0.38f, y + 0.25f, x + 0.5f, y + 0.5f), quarter / 100) << "player " << i;
    }
}

// A gauge type chosen in the options is drawn in the race with its own shipped picture.
TEST_F(HudInRace, TheChosenGaugeTypeDrawsItsOwnPicture)
{
    ASSERT_NE(defaults.find("\ngauges_type = "), std::string::npos) << defaults;
    Ogre::Root root("", "", "");
    root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    std::string log;
    const Ogre::Image first = Race(1, true, log, 1);
    EXPECT_NE(log.find("HudR New  material: hud_1 "), std::string::npos) << log;
    const Ogre::Image chosen = Race(1, true, log, 4);
    EXPECT_NE(log.find("HudR New  material: hud_4 "), std::string::npos) << log;
    EXPECT_EQ(log.find("HudR New  material: hud_1 "), std::string::npos) << "the first type's picture instead";
    EXPECT_NE(log.find("Texture 'gauges_4.png': Loading"), std::string::npos) << log;
    const int area = int(chosen.getWidth() * chosen.getHeight());
    EXPECT_GT(Diff(first, chosen, 0.78f, 0.6f, 1.f, 1.f), area / 200) << "the gauges look as before";
}
