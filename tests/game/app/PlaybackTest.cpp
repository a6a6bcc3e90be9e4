// Plays recordings through the game program, as the end-to-end tests do.
#include "GameRun.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
class PlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders; whatever an earlier run left under the same name is removed first.
        home = fs::temp_directory_path() / ("vl_playback_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home / "mesa");
    }
    void TearDown() override { fs::remove_all(home); }

    // Plays a recording of tests/game/recordings; the exit code.
    int Play(const std::string& recording, const std::string& extra = "")
    {
        out.clear();
        gamerun::Words args{"--ut_playback=" VL_TEST_DIR "/recordings/" + recording,
                            "--ut_output=" + (home / "shots").string()};
        // An empty extra is left out, since it would otherwise reach the program as an empty
        // argument.
        if (!extra.empty()) args.push_back(extra);
        return gamerun::Run(home, args, out);
    }
    std::string Log() const
    {
        // When the log was never written the stream stays closed and the result is an empty
        // string, so a search for an expected line fails the test rather than crashing it.
        std::ifstream f(home / "vellora3" / "Ogre.log");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path home;
    std::string out;
};

struct PngReader
{
    // The PNG codec is a plugin, so a Root has to exist and load it before an image can be
    // decoded. OGRE allows one Root at a time, hence one reader serves all pictures of a test.
    PngReader() : root("", "", "") { root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI"); }
    Ogre::Image Load(const fs::path& path)
    {
        Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(new std::ifstream(path, std::ios::binary)));
        Ogre::Image img;
        img.load(stream, "png");
        return img;
    }
    Ogre::Root root;
};

// Plain mean of the three channels, without weights for the eye: a colour of 0.9, 0.6, 0.3 gives
// 0.6.
float Luminance(const Ogre::Image& img, int x, int y)
{
    const Ogre::ColourValue c = img.getColourAt(x, y, 0);
    return (c.r + c.g + c.b) / 3.f;
}
}  // namespace

TEST_F(PlaybackTest, PlaysTheStartScreenAndSavesTheAskedFrames)
{
    ASSERT_EQ(Play("start_menu.json"), 0) << out;
    const fs::path first = home / "shots" / "5_RenderWindow_colour.png";
    const fs::path moved = home / "shots" / "12_RenderWindow_colour.png";
    ASSERT_TRUE(fs::exists(first)) << out;
    ASSERT_TRUE(fs::exists(moved)) << out;
    EXPECT_FALSE(fs::exists(home / "shots" / "2_RenderWindow_colour.png")) << "frame 2 asks for no image";

    const std::string log = Log();
    EXPECT_NE(log.find("Init VL done"), std::string::npos) << "the App starts as it always does";
    EXPECT_NE(log.find("Destroy VL done"), std::string::npos) << "and is torn down";

    PngReader png;
    const Ogre::Image a = png.Load(first), b = png.Load(moved);
    // The loops below read fixed coordinates up to 1280 by 720, so a picture of another size must
    // end the test here.
    ASSERT_EQ(a.getWidth(), 1280u);
    ASSERT_EQ(a.getHeight(), 720u);
    // Not blank: the menu window's caption and panel, the lit ground.
    float lo = 1.f, hi = 0.f;
    // Every seventh pixel each way gives 183 by 103 samples, enough to find the darkest and
    // brightest areas without reading the whole picture.
    for (int x = 0; x < 1280; x += 7)
        for (int y = 0; y < 720; y += 7)
        {
            lo = std::min(lo, Luminance(a, x, y));
            hi = std::max(hi, Luminance(a, x, y));
        }
    EXPECT_GT(hi - lo, 0.4f);
    // The recorded camera moved between the two frames; the GUI stayed.
    int differing = 0;
    // Only the strip from row 600 down is compared, 183 by 18 samples or 3294 in all. Each one
    // that differs by more than 0.02 adds one, so the limit of 100 asks for about 3 % of them and
    // small rendering noise does not count.
    for (int x = 0; x < 1280; x += 7)
        for (int y = 600; y < 720; y += 7) differing += std::abs(Luminance(a, x, y) - Luminance(b, x, y)) > 0.02f;
    EXPECT_GT(differing, 100) << "the camera did not follow the recording";
}

TEST_F(PlaybackTest, SkipDumpSavesNothing)
{
    ASSERT_EQ(Play("start_menu.json", "--ut_skip_dump"), 0) << out;
    // Both outcomes pass: the output folder was never made, or it was made and stayed empty.
    EXPECT_TRUE(!fs::exists(home / "shots") || fs::is_empty(home / "shots"));
}

TEST_F(PlaybackTest, TextureNamesStayInsideTheOutputFolder)
{
    EXPECT_NE(Play("bad_target.json"), 0) << out;
    EXPECT_FALSE(fs::exists(home / "escaped.png"));
    // A name beginning with "../" put behind the frame number would make a folder called "2_..",
    // so its absence shows that the name was refused before any folder was created.
    EXPECT_FALSE(fs::exists(home / "shots" / "2_..")) << out;
    // The exit code alone could come from another failure; the logged reason ties it to the name
    // check.
    EXPECT_NE(Log().find("not a plain file name"), std::string::npos);
}

TEST_F(PlaybackTest, MissingRecordingEndsNonZero)
{
    EXPECT_NE(Play("no_such_recording.json"), 0);
    // The message is looked for in the program's own output, again to tell this failure from any
    // other non-zero end.
    EXPECT_NE(out.find("Could not open file "), std::string::npos) << out;
}
