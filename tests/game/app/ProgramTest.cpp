// Runs the game program as a player would, in a throw-away user folder.
#include "EnvGuard.h"
#include "GameRun.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
struct RunResult
{
    int code = -1;
    std::string out;
};

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = fs::temp_directory_path() / ("vl_program_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home / "mesa");
    }
    void TearDown() override { fs::remove_all(home); }

    // Starts build/bin/vellora3 from its own folder; standard output and error together.
    RunResult Start(const gamerun::Words& args, const gamerun::Words& env = {}, const std::string& workDir = VL_BIN_DIR)
    {
        RunResult r;
        r.code = gamerun::Run(home, args, r.out, env, workDir);
        return r;
    }
    // As Start, with a shader cache of this test's own, which no other test's run writes to.
    RunResult StartOwnCache(const gamerun::Words& args)
    {
        RunResult r;
        r.code = gamerun::RunCommand(VL_BIN_DIR "/vellora3", args, r.out,
                                     {"CI=1", "XDG_CONFIG_HOME=" + home.string(),
                                      "MESA_SHADER_CACHE_DIR=" + (home / "mesa").string()},
                                     VL_BIN_DIR);
        return r;
    }
    // Entries in Mesa's shader cache: a file each, beside its index.
    size_t ShaderCacheEntries() const
    {
        size_t n = 0;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(home / "mesa", ec), end; it != end; it.increment(ec))
            if (it->is_regular_file() && it->path().filename() != "index") ++n;
        return n;
    }
    std::string UserFile(const std::string& name) const
    {
        std::ifstream f(home / "vellora3" / name);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path home;
};

// PNG reading through OGRE's own image codec; no render system needed.
struct PngReader
{
    PngReader() : root("", "", "") { root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI"); }
    Ogre::Image Load(const std::string& path)
    {
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(new std::ifstream(path, std::ios::binary)));
        Ogre::Image img;
        img.load(stream, "png");
        return img;
    }
    Ogre::Root root;
};
}  // namespace

TEST_F(ProgramTest, HelpPrintsAndEndsWithoutWindow)
{
    for (const gamerun::Words& words : {gamerun::Words{"?"}, gamerun::Words{"help"}, gamerun::Words{"check", "help"}})
    {
        const std::string word = words.size() > 1 ? words[0] + " " + words[1] : words[0];
        // No display: a window would fail, so reaching one would show here.
        RunResult r = Start(words, {"DISPLAY"});
        EXPECT_EQ(r.code, 0) << word << "\n" << r.out;
        EXPECT_NE(r.out.find("Vellora3  command line Arguments help  ----"), std::string::npos) << word;
        EXPECT_NE(r.out.find("  trkghosts - Test all tracks ghosts"), std::string::npos) << word;
        EXPECT_EQ(r.out.find("Init :: new App"), std::string::npos) << word;
    }
    EXPECT_FALSE(fs::exists(home / "vellora3" / "Ogre.log"));
}

TEST_F(ProgramTest, FailureReachesTheEntryPointAndEndsNonZero)
{
    // No display to open a window on: the error is printed, no box waits for an answer.
    RunResult r = Start({"--frames=2"}, {"DISPLAY", "CI=1", "SDL_VIDEODRIVER=dummy"});
    EXPECT_NE(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("An exception has occured!"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, AStalledRunIsStoppedWithItsLastLines)
{
    // Without a frame count the menu waits for a player for ever.
    EnvGuard bound("VL_GAME_RUN_SECONDS", "4");
    RunResult r = Start({});
    EXPECT_EQ(r.code, -1) << r.out;
    EXPECT_NE(r.out.find("Init :: new App"), std::string::npos) << r.out;
    const std::string note = "[vellora3 ran past 4 s and was stopped]\n";
    ASSERT_GE(r.out.size(), note.size());
    EXPECT_EQ(r.out.substr(r.out.size() - note.size()), note);
}

TEST_F(ProgramTest, RendersSceneAndGuiThenQuits)
{
    const std::string shot = (home / "shot.png").string();
    RunResult r = Start({"--frames=8", "--screenshot=" + shot}, {"CI=1"});
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_TRUE(fs::exists(shot)) << r.out;

    const std::string guiLog = UserFile("MyGUI.log");
    EXPECT_NE(guiLog.find("Gui successfully initialized"), std::string::npos);
    EXPECT_EQ(guiLog.find("|  Error  |"), std::string::npos) << guiLog;
    EXPECT_NE(UserFile("Ogre.log").find("Screenshot saved"), std::string::npos);
    // The start names the program and its first argument, so a log tells which build ran how.
    for (const std::string line : {"A--- Cmd Line Arguments: 3\n", "A--- exe path: " VL_BIN_DIR "/vellora3\n",
                                   "A--- Argument1: --frames=8\n"})
        EXPECT_NE(UserFile("Ogre.log").find(line), std::string::npos) << line;
    // Xvfb draws with Mesa's software rasterizer, whose anisotropic sampling stalls.
    EXPECT_NE(UserFile("Ogre.log").find("Anisotropic filtering off on llvmpipe"), std::string::npos);

    PngReader png;
    Ogre::Image img = png.Load(shot);
    ASSERT_EQ(img.getWidth(), 1280u);
    ASSERT_EQ(img.getHeight(), 720u);
    auto at = [&](int x, int y) { return img.getColourAt(x, y, 0); };
    auto lum = [](Ogre::ColourValue c) { return (c.r + c.g + c.b) / 3.f; };

    // At a first start the hint window lies over the main menu, placed as every menu window
    // (a 4:3 window with the 720 pixel screen's 5 % margin): its caption text is bright on a
    // dark panel, so the band has both; the sky above it is neither.
    float brightest = 0.f, darkest = 1.f;
    for (int x = 200; x < 700; ++x)
        for (int y = 22; y < 58; ++y)
        {
            brightest = std::max(brightest, lum(at(x, y)));
            darkest = std::min(darkest, lum(at(x, y)));
        }
    EXPECT_GT(brightest, 0.6f) << "no caption text";
    EXPECT_LT(darkest, 0.15f) << "no panel";

    // The lit ground fills the lower edge, with the tiles' contrast.
    float lo = 1.f, hi = 0.f;
    for (int x = 0; x < 1280; x += 3)
    {
        lo = std::min(lo, lum(at(x, 700)));
        hi = std::max(hi, lum(at(x, 700)));
    }
    EXPECT_GT(hi - lo, 0.05f) << "ground not textured";
    EXPECT_GT(hi, 0.2f) << "ground not lit";

    // The caches of this run are there for the next one.
    for (const char* f : {"textureData.json", "hlmsCache1.bin", "hlmsCache3.bin", "hlmsCache7.bin"})
        EXPECT_TRUE(fs::exists(home / "vellora3" / "cache" / f)) << f;

    // The user's track ratings are saved at exit, one row per shipped track.
    const std::string ratings = UserFile("tracks.xml");
    EXPECT_NE(ratings.find("<t n=\"Test1-Flat\" rate=\"0\" bokm=\"0\"/>"), std::string::npos) << ratings;
    EXPECT_NE(ratings.find("<t n=\"Isl6-Flooded\""), std::string::npos) << ratings;
}

// A player may start the game from any folder: plugins, resource lists and data are
// found beside the executable. Before, a start from elsewhere waited in OGRE's dialog.
// The shot's name, with a space and a quote, reaches the program as one argument.
TEST_F(ProgramTest, StartsFromAnotherWorkingFolder)
{
    const std::string shot = (home / "player's shot 1.png").string();
    RunResult r = Start({"--frames=4", "--screenshot=" + shot}, {"CI=1"}, home.string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(shot)) << r.out;
    EXPECT_EQ(UserFile("Ogre.log").find("Cannot open file"), std::string::npos) << UserFile("Ogre.log");
    EXPECT_EQ(UserFile("MyGUI.log").find("|  Error  |"), std::string::npos) << UserFile("MyGUI.log");
}

TEST_F(ProgramTest, CachesOfOneRunAreReadByTheNextAndBadOnesAreSkipped)
{
    ASSERT_EQ(StartOwnCache({"--frames=3"}).code, 0);
    const fs::path cache = home / "vellora3" / "cache";
    ASSERT_TRUE(fs::exists(cache / "textureData.json"));
    // Software GL (Xvfb's) holds a program linked from source otherwise than one a later
    // run restores, and rewrites its hold on one as it compiles draw code for it: the
    // renderer reaches the game's GL lookup, which restores each at once and again then.
    EXPECT_NE(UserFile("Ogre.log").find("Software GL: programs linked from source are restored from their own binary, "
                                        "and again after they compile draw code"),
              std::string::npos);
    const size_t compiled = ShaderCacheEntries();
    EXPECT_GT(compiled, 0u);

    // The menu's GUI draws one program with many textures: each variant the second start
    // asks for is in Mesa's cache, none is compiled (and stored) again.
    RunResult second = StartOwnCache({"--frames=3"});
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(ShaderCacheEntries(), compiled) << "the second start compiled draw code the first left uncached";
    const std::string log = UserFile("Ogre.log");
    const size_t at = log.find("Texture cache: ");
    ASSERT_NE(at, std::string::npos) << "texture cache not read back";
    EXPECT_GT(std::atoi(log.c_str() + at + 15), 0) << log.substr(at, 40);
    EXPECT_EQ(log.find("Error loading cache from"), std::string::npos);

    // Garbage in every cache file: each is reported and the game still runs.
    for (const char* f : {"textureData.json", "hlmsCache1.bin", "shaderCode.cache"})
        std::ofstream(cache / f, std::ios::trunc) << "not a cache \x01\x02";
    RunResult third = Start({"--frames=3"}, {"CI=1"});
    EXPECT_EQ(third.code, 0) << third.out;
    const std::string badLog = UserFile("Ogre.log");
    EXPECT_NE(badLog.find("texture cache is not readable"), std::string::npos);
    EXPECT_NE(badLog.find("Error loading cache from"), std::string::npos);
}
