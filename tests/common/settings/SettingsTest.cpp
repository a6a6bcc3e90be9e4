/*
 * Checks what Save puts on disk, what Load brings back, and how LoadSettings chooses between the
 * user's file and the defaults at program start. The first tests work on Settings objects
 * directly, with a temporary folder where files are needed. The LoadSettingsTest fixture instead
 * points environment variables at a temporary user folder and the game's data folder; its tests
 * prepare user files or arguments where needed, then call Run and look at the messages, the
 * settings and the files left behind.
 */
#include "EnvGuard.h"
#include "TempDir.h"
#include "common/config/CfgFile.h"
#include "common/CmdLineArgs.h"
#include "common/settings/LoadSettings.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace fs = std::filesystem;

TEST(Settings, SavedNewObject)
{
    TempDir dir("settings_save");
    Settings s;
    s.dev_tracks['B'] = "Bee";
    s.dev_tracks['1'] = "One";
    s.dev_tracks['x'] = "lower";
    s.Save(dir.str("game.cfg"));
    const std::string text = ReadAll(dir.str("game.cfg"));
    // The line breaks on both sides make a pattern match a whole line, so num_laps = 20 would not
    // pass for num_laps = 2.
    for (const char* line : {"\n[ car1 ]\n", "\ncar = HI\n", "\ncamera = 9\n", "\ntrack = Test1-Flat\n",
                             "\nnum_laps = 2\n", "\nsim_mode = normal\n", "\npre_time = 2.000000\n",
                             "\nversion = 3203\n", "\nssao = off\n", "\nmenu = 0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_LT(text.find("\n1 = One"), text.find("\nB = Bee"));
    EXPECT_TRUE(fs::exists(dir.str("paint.cfg")));

    Settings back;
    back.Load(dir.str("game.cfg"));
    // The entry under lower-case 'x' does not survive the trip; the digit and the capital do.
    EXPECT_EQ(back.dev_tracks, (std::map<char, std::string>{{'1', "One"}, {'B', "Bee"}}));
}

TEST(Settings, RoundTripKeepsValues)
{
    TempDir dir("settings_rt");
    Settings a;
    a.gui.track = "Isle";
    a.gui.car[2] = "V2";
    a.gui.paints[4].type = 2;
    a.gui.paints[4].clr3[2] = {0.25f, 0.5f, 0.75f};
    a.nickname = "#1 Racer";
    a.netGameName = "Fast # Furious 100%";
    a.sss_effect[2] = 0.42f;
    a.cam_view[5] = 3;
    a.game_fq = 120.f;
    a.Save(dir.str("game.cfg"));

    Settings b;
    // Load has to replace the map, not add to it, or this entry would remain.
    b.dev_tracks['Z'] = "stale";
    b.Load(dir.str("game.cfg"));
    EXPECT_EQ(b.gui.track, "Isle");
    EXPECT_EQ(b.gui.car[2], "V2");
    EXPECT_EQ(b.gui.paints[4].clr3[2], a.gui.paints[4].clr3[2]);
    EXPECT_EQ(b.gui.paints[4].clr_light, a.gui.paints[4].clr3[1]);
    EXPECT_EQ(b.nickname, "#1 Racer");
    EXPECT_EQ(b.netGameName, "Fast # Furious 100%");
    EXPECT_FLOAT_EQ(b.sss_effect[2], 0.42f);
    EXPECT_EQ(b.cam_view[5], 3);
    EXPECT_EQ(b.game_fq, 120.f);
    EXPECT_TRUE(b.dev_tracks.empty());
}

TEST(Settings, PaintFileBesideSettingsFile)
{
    // Just the file name changes: the "game" in the folder gamefiles stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"/u/gamefiles/game.cfg", "/u/gamefiles/paint.cfg"},
        {"/d/config/game-default.cfg", "/d/config/paint-default.cfg"},
        {"game.cfg", "paint.cfg"}};
    for (auto [in, out] : cases) EXPECT_EQ(Settings::PaintPath(in), out);
}

TEST(Settings, ExtraInstanceWritesNothing)
{
    TempDir dir("settings_inst");
    Settings s;
    s.instance = 2;
    s.Save(dir.str("game.cfg"));
    EXPECT_FALSE(fs::exists(dir.str("game.cfg")));
    EXPECT_FALSE(fs::exists(dir.str("paint.cfg")));
}

TEST(Settings, BoostDefaultTouchesOnlyBoost)
{
    GameSetup g;
    g.boost_power = g.boost_max = g.boost_min = g.boost_per_km = g.boost_add_sec = 9.f;
    g.damage_dec = 0.7f;
    g.BoostDefault();
    EXPECT_EQ(std::vector<float>({g.boost_power, g.boost_max, g.boost_min, g.boost_per_km, g.boost_add_sec}),
              std::vector<float>({1.f, 6.f, 2.f, 1.f, 0.1f}));
    EXPECT_EQ(g.damage_dec, 0.7f);
}

TEST(Settings, DefaultsFileHoldsEveryKey)
{
    CfgFile written;
    Settings s;
    s.Serialize(true, written);
    CfgFile defaults;
    ASSERT_TRUE(defaults.Load(VL_SOURCE_DIR "/data/config/game-default.cfg"));
    std::vector<std::string> keys, have;
    // An empty prefix lists full keys such as misc.version, which Get accepts as they are.
    written.ListKeys(keys, "");
    defaults.ListKeys(have, "");
    const std::set<std::string> present(have.begin(), have.end());
    for (const std::string& k : keys)
    {
        std::string text;
        written.Get(k.substr(0), text);
        if (text.empty()) continue; // empty texts cannot be stored; their lines are comments
        EXPECT_TRUE(present.count(k)) << k;
    }
    int version = 0;
    defaults.Get("misc.version", version);
    EXPECT_EQ(version, Settings::Version);
}

namespace
{
// LoadSettings with the game's data folder and a fresh user folder.
class LoadSettingsTest : public ::testing::Test
{
protected:
    // tmp stays ahead of xdg and user: members are initialised in declaration order and both read
    // its path.
    TempDir tmp{"loadsettings"};
    EnvGuard xdg{"XDG_CONFIG_HOME", tmp.c_str()};
    EnvGuard data{"VELLORA3_DATA_ROOT", VL_SOURCE_DIR "/data"};
    std::string user = tmp.str() + "/vellora3";
    Settings* settings = nullptr;

    // Clears the arguments so an instance number from one test can't reach the next.
    void TearDown() override
    {
        delete settings;
        SetCmdLineArgs(std::vector<std::string>{});
    }
    // Starts from a null pointer each time, so a test may call it in a loop. Both streams are
    // captured; stdout is thrown away and stderr returned.
    std::string Run()
    {
        delete settings;
        settings = nullptr;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        LoadSettings(settings);
        testing::internal::GetCapturedStdout();
        return testing::internal::GetCapturedStderr();
    }
    // Writes 9 laps where the defaults have 2, so a check can tell which file the value came from.
    // extra continues the [ game ] section unless it opens another.
    void WriteUser(int version, const std::string& extra = "")
    {
        fs::create_directories(user);
        WriteAll(user + "/game.cfg", "[ misc ]\nversion = " + std::to_string(version) +
                                         "\nlanguage = de\n[ game ]\nnum_laps = 9\n" + extra);
    }
};
} // namespace

TEST_F(LoadSettingsTest, FirstStartCopiesDefaults)
{
    EXPECT_EQ(Run(), "Settings not found - loading defaults.\n");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->version, 3203);
    EXPECT_FALSE(settings->ssao);
    CfgFile saved;
    ASSERT_TRUE(saved.Load(user + "/game.cfg"));
    int v = 0;
    EXPECT_TRUE(saved.Get("misc.version", v));
    EXPECT_EQ(v, 3203);
    EXPECT_TRUE(fs::exists(user + "/paint.cfg"));
    EXPECT_EQ(PathManager::GameConfigDir, VL_SOURCE_DIR "/data/config");
}

TEST_F(LoadSettingsTest, OutdatedFileMovesToOldName)
{
    // One below and one above 3203: a newer file is put aside too. The second pass also finds
    // game_old.cfg already there and has to replace it.
    for (int version : {3202, 3204})
    {
        WriteUser(version);
        fs::create_directories(user);
        WriteAll(user + "/keys.xml", "<keys/>");
        EXPECT_EQ(Run(), "Settings found, but older version - loading defaults.\n");
        EXPECT_NE(ReadAll(user + "/game_old.cfg").find("version = " + std::to_string(version)),
                  std::string::npos);
        EXPECT_EQ(settings->version, 3203);
        // The user's file is read before the defaults are laid over it, so 9 laps become 2 while
        // "de" stays.
        EXPECT_EQ(settings->gui.num_laps, 2); // the defaults hold this key
        EXPECT_EQ(settings->language, "de");  // ... but not this one
        EXPECT_TRUE(fs::exists(user + "/keys_old.xml"));
        EXPECT_FALSE(fs::exists(user + "/keys.xml"));
    }
}

TEST_F(LoadSettingsTest, CurrentFileIsKept)
{
    WriteUser(3203);
    WriteAll(user + "/keys.xml", "<keys/>");
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(settings->gui.num_laps, 9);
    EXPECT_TRUE(fs::exists(user + "/keys.xml"));
}

TEST_F(LoadSettingsTest, FailedRenameIsReportedAndStartGoesOn)
{
    WriteUser(3000);
    fs::create_directories(user + "/game_old.cfg/blocker"); // a folder with content can't be replaced
    std::string err = Run();
    // A failed rename costs a message, not the start: the settings still arrive with the current
    // version.
    EXPECT_NE(err.find("Could not rename"), std::string::npos);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->version, 3203);
}

TEST_F(LoadSettingsTest, ExtraInstanceFromFirstArgument)
{
    struct Case
    {
        const char* arg;
        int instance;
    };
    // A number above zero makes an extra instance; 0, a negative number or a word leaves -1.
    const Case cases[] = {{"1", 1}, {"2", 2}, {"0", -1}, {"-1", -1}, {"cfg", -1}};
    for (const auto& c : cases)
    {
        fs::remove_all(user);
        SetCmdLineArgs({"vellora3", c.arg});
        Run();
        EXPECT_TRUE(fs::exists(user + "/game.cfg")) << c.arg; // created before the number applies
        EXPECT_EQ(settings->instance, c.instance) << c.arg;
        const bool extra = c.instance > 0;
        // Argument 2 gives port 4243 + 2 = 4245 and the name Player2.
        EXPECT_EQ(settings->local_port, extra ? 4243 + c.instance : 4243) << c.arg;
        EXPECT_EQ(settings->nickname, extra ? "Player" + std::string(c.arg) : "Player") << c.arg;
        // With the file gone, its presence after Save shows whether this instance wrote it.
        fs::remove(user + "/game.cfg");
        settings->Save(GetSettingsPath(false, false));
        EXPECT_EQ(fs::exists(user + "/game.cfg"), !extra) << c.arg;
    }
}
