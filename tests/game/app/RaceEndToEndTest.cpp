// Whole races played from key recordings through the game program, as a player
// drives them: the race starts, the car goes round, the screenshots show it.
#include "GameRun.h"
#include "common/config/CfgFile.h"
#include "common/data/TracksIni.h"
#include "common/replay/Replay2.h"
#include "RaceHome.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
using gamerun::ReadText;

class RaceEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_e2e_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(home); // kept for a look when something failed
    }

    // Plays a recording with its settings file and player 1's controller file, when
    // given; the exit code.
    int Play(const std::string& recording, const std::string& settings, const std::string& controls = "")
    {
        if (!e2e::PrepareRaceHome(home, settings)) return -2;
        std::error_code ec;
        if (!controls.empty() && !fs::copy_file(e2e::RecordingsDir() / controls, User() / "input_p0.xml", ec))
            return -3;
        out.clear();
        // Without a window manager the window may never get the focus: joystick events come anyway.
        const int code = gamerun::Run(home,
                                      {"--ut_playback=" + (e2e::RecordingsDir() / recording).string(),
                                       "--ut_output=" + Shots().string()},
                                      out, {"CI=1", "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1"});
        log = ReadText(home / "vellora3" / "Ogre.log");
        return code;
    }
    fs::path Shots() const { return home / "shots"; }
    fs::path User() const { return home / "vellora3"; }

    // The saved frames in frame order.
    std::vector<fs::path> ShotFiles() const
    {
        std::vector<std::pair<int, fs::path>> found;
        for (const auto& e : fs::directory_iterator(Shots()))
            found.emplace_back(std::atoi(e.path().filename().c_str()), e.path());
        std::sort(found.begin(), found.end());
        std::vector<fs::path> files;
        for (auto& f : found) files.push_back(f.second);
        return files;
    }

    // The race replays saved in the user folder.
    std::vector<fs::path> ReplayFiles() const
    {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(User() / "replays", ec))
            if (e.path().extension() == ".rpl") files.push_back(e.path());
        return files;
    }

    fs::path home;
    std::string out, log;
};

struct Picture
{
    Ogre::Image img;
    float Lum(uint32_t x, uint32_t y) const
    {
        const Ogre::ColourValue c = img.getColourAt(x, y, 0);
        return (c.r + c.g + c.b) / 3.f;
    }
    // Strongly coloured pixels of the lower middle of a view spanning the window's
    // width from x0 to x1 (shares): the painted car seen from behind (the road, the
    // ground and the HUD's texts there are grey or pale).
    int CarPixels(float x0 = 0.f, float x1 = 1.f) const
    {
        int n = 0;
        const float w = float(img.getWidth()) * (x1 - x0), left = float(img.getWidth()) * x0;
        for (uint32_t y = img.getHeight() / 2; y < img.getHeight() * 19 / 20; ++y)
            for (uint32_t x = uint32_t(left + w * 0.35f); x < uint32_t(left + w * 0.65f); ++x)
            {
                const Ogre::ColourValue c = img.getColourAt(x, y, 0);
                const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                n += hi > 0.3f && hi - lo > 0.35f;
            }
        return n;
    }
    // Share of sampled pixels that differ between two pictures, over the columns
    // from x0 to x1 (shares of the width) of this one and those shifted by dx of the other.
    float Differs(const Picture& o, float x0 = 0.f, float x1 = 1.f, float dx = 0.f) const
    {
        int n = 0, d = 0;
        const uint32_t w = img.getWidth(), a = uint32_t(float(w) * x0), b = uint32_t(float(w) * x1);
        const int shift = int(float(w) * dx);
        for (uint32_t y = 0; y < img.getHeight(); y += 5)
            for (uint32_t x = a; x < b; x += 5, ++n)
                d += std::abs(Lum(x, y) - o.Lum(uint32_t(int(x) + shift), y)) > 0.05f;
        return float(d) / float(n);
    }
};

class PngReader
{
public:
    PngReader() : root("", "", "") { root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI"); }
    Picture Load(const fs::path& path)
    {
        Ogre::DataStreamPtr s(new Ogre::FileStreamDataStream(new std::ifstream(path, std::ios::binary)));
        Picture p;
        p.img.load(s, "png");
        return p;
    }

private:
    Ogre::Root root;
};
} // namespace

// Throttle on a rebound key, the first bends steered by a joystick that is
// plugged in during the race, pulled and plugged in again.
TEST_F(RaceEndToEnd, OneLapOnTest1Flat)
{
    ASSERT_EQ(Play("race_test1.json", "race_test1.cfg", "race_test1_input_p0.xml"), 0) << out;
    EXPECT_NE(log.find(">>>>----  Loading track: Test1-Flat"), std::string::npos);
    EXPECT_NE(log.find("Race started: Test1-Flat"), std::string::npos) << log;
    EXPECT_EQ(log.find("UnitTest: the program quit at frame"), std::string::npos) << "the whole recording played";
    // Software GL times the draws for the load and the race's first frames only: once those
    // after the last program or texture made have compiled nothing for a while, the draws of
    // the rest of the lap call straight through.
    EXPECT_NE(log.find("draws are no longer timed", log.find("Race started: Test1-Flat")), std::string::npos)
        << gamerun::Tail(log);

    // The track's reference lap drives as the track ghost and lays the ghost trail.
    EXPECT_TRUE(std::regex_search(log, std::regex(">--- Load trk ghost --  file: [^\n]*/ghosts/Test1-Flat\\.gho")))
        << log;
    EXPECT_NE(log.find("C==C ----- Creating Vehicle: ES -----"), std::string::npos) << "the ghost's car";
    EXPECT_EQ(log.find("trk gho not found"), std::string::npos);

    // The lap went into the records, as the car's best and as the last lap.
    CfgFile records;
    ASSERT_TRUE(records.Load((User() / "records" / "normal" / "Test1-Flat.txt").string())) << log;
    float best = 0.f, last = 0.f;
    std::string lastCar;
    ASSERT_TRUE(records.Get("HI.sector 0", best));
    ASSERT_TRUE(records.Get("last.sector 0", last));
    ASSERT_TRUE(records.Get("last.car", lastCar));
    EXPECT_EQ(lastCar, "HI");
    EXPECT_FLOAT_EQ(best, last);
    EXPECT_GT(best, 20.f) << "a whole lap of the oval, not a short cut";
    EXPECT_LT(best, 90.f);

    // The joystick was opened when plugged in, closed when pulled, known again by
    // its GUID when it came back, and closed at exit.
    EXPECT_NE(log.find("C::J Init open joysticks ----"), std::string::npos);
    const size_t firstOpen = log.find("<Joystick> name: ");
    ASSERT_NE(firstOpen, std::string::npos) << log;
    EXPECT_NE(log.find("<Joystick> name: ", firstOpen + 1), std::string::npos) << "opened again";
    EXPECT_NE(log.find("<Joystick> removed: "), std::string::npos);
    EXPECT_TRUE(std::regex_search(log, std::regex("Input: joystick [0-9a-f]+ is back as device id 0"))) << log;
    EXPECT_NE(log.find("D::J Close joysticks"), std::string::npos);
    EXPECT_EQ(log.find("!Warning: UnitTest: joystick axis"), std::string::npos) << "every axis value was set";

    // The rebound key and the joystick's axis are written back; the default key stays away.
    const std::string controls = ReadText(User() / "input_p0.xml");
    EXPECT_NE(controls.find("<KeyBinder key=\"E\" direction=\"INCREASE\"/>"), std::string::npos) << controls;
    EXPECT_NE(controls.find("<JoystickAxisBinder axis=\"0\" direction=\"INCREASE\" deviceId=\"0\"/>"),
              std::string::npos)
        << controls;
    EXPECT_EQ(controls.find("key=\"Up\""), std::string::npos) << controls;

    // The second view was restored at the start; the previous-camera key after the
    // finish chose the first, which the settings keep (as view + 1).
    CfgFile saved;
    ASSERT_TRUE(saved.Load((User() / "game.cfg").string()));
    int camera = -1;
    ASSERT_TRUE(saved.Get("car1.camera", camera));
    EXPECT_EQ(camera, 1);

    // The HUD showed that lap time.
    EXPECT_NE(log.find("Hud 0 last lap: " + vl::TimeToStr(best)), std::string::npos) << log;

    // The race replay was saved once, at the finish, and reads back.
    const std::vector<fs::path> replays = ReplayFiles();
    ASSERT_EQ(replays.size(), 1u) << log;
    vl::Replay2 rpl;
    ASSERT_TRUE(rpl.LoadFile(replays[0].string()));
    EXPECT_EQ(rpl.track, "Test1-Flat");
    EXPECT_EQ(rpl.trackUser, 0);
    ASSERT_EQ(rpl.numPlayers, 1);
    EXPECT_EQ(rpl.cars[0], "HI");
    EXPECT_EQ(rpl.numWheels[0], 4);
    EXPECT_EQ(rpl.simMode, "normal");
    // From the start to the finish line: the lap and the countdown before it.
    EXPECT_GE(rpl.GetTimeLength(), best - 0.1f);
    EXPECT_LT(rpl.GetTimeLength(), best + 10.f);
    // Every second tick of the simulation is a frame.
    const float perSecond = float(rpl.GetNumFrames()) / rpl.GetTimeLength();
    EXPECT_GT(perSecond, 60.f) << rpl.GetNumFrames() << " frames";
    EXPECT_LT(perSecond, 100.f) << rpl.GetNumFrames() << " frames";
    // The car moved round the track: the frames far from one another.
    ASSERT_GT(rpl.GetNumFrames(), 10);
    const auto& f = rpl.frames[0];
    float far = 0.f;
    for (const auto& fr : f)
        far = std::max(far, std::hypot(fr.pos[0] - f[0].pos[0], fr.pos[1] - f[0].pos[1]));
    EXPECT_GT(far, 50.f);

    // Shots: early in the race, half way round, after the finish.
    const std::vector<fs::path> shots = ShotFiles();
    ASSERT_EQ(shots.size(), 3u) << out;
    PngReader png;
    std::vector<Picture> pics;
    for (const auto& s : shots) pics.push_back(png.Load(s));
    for (size_t i = 0; i < pics.size(); ++i)
    {
        EXPECT_EQ(pics[i].img.getWidth(), uint32_t(e2e::ShotWidth)) << shots[i];
        EXPECT_GT(pics[i].CarPixels(), 800) << "the car is seen from behind in " << shots[i];
    }
    // Half way round the oval the view looks along the other straight, past the far bend.
    EXPECT_GT(pics[0].Differs(pics[1]), 0.1f);
}

TEST_F(RaceEndToEnd, SplitScreenOnIsl6Flooded)
{
    ASSERT_EQ(Play("race_split_isl6.json", "race_split_isl6.cfg"), 0) << out;
    EXPECT_NE(log.find(">>>>----  Loading track: Isl6-Flooded"), std::string::npos);
    EXPECT_NE(log.find("Race started: Isl6-Flooded"), std::string::npos) << log;
    EXPECT_NE(log.find("C--- Create Hud  plrs= 2"), std::string::npos) << "one HUD for each player";
    EXPECT_EQ(log.find("UnitTest: the program quit at frame"), std::string::npos) << "the whole recording played";

    // Shots: just after the start, on the way, at the end of the drive; the
    // window is split side by side, each half follows its own car.
    const std::vector<fs::path> shots = ShotFiles();
    ASSERT_EQ(shots.size(), 3u) << out;
    PngReader png;
    std::vector<Picture> pics;
    for (const auto& s : shots) pics.push_back(png.Load(s));
    for (size_t i = 0; i < pics.size(); ++i)
    {
        EXPECT_GT(pics[i].CarPixels(0.f, 0.5f), 400) << "player 1's car in the left view of " << shots[i];
        EXPECT_GT(pics[i].CarPixels(0.5f, 1.f), 400) << "player 2's car in the right view of " << shots[i];
        // Two cameras: the views are not copies of one another.
        EXPECT_GT(pics[i].Differs(pics[i], 0.f, 0.5f, 0.5f), 0.05f) << shots[i];
    }
    // Both cars drove on: each view changed along the way.
    EXPECT_GT(pics[0].Differs(pics[2], 0.f, 0.5f), 0.1f);
    EXPECT_GT(pics[0].Differs(pics[2], 0.5f, 1.f), 0.1f);
}
