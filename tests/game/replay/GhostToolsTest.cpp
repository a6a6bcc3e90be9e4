// The ghost tools of the command line on small replays, ghosts and records made here.
#include "common/data/CarsXml.h"
#include "common/data/TracksIni.h"
#include "common/ghost/TrackGhost.h"
#include "common/replay/Replay2.h"
#include "game/replay/GhostTools.h"
#include <OgreLogManager.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// Collects the log lines of the tools.
struct LogCapture : Ogre::LogListener
{
    LogCapture()
    {
        // The log is made the default one, so lines the tools write through Ogre's log manager
        // arrive here; the last argument keeps it from writing a file.
        logs.createLog("ghosttools", true, false, true)->addListener(this);
    }
    void messageLogged(const Ogre::String& m, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        // The line break added to each message lets a test match text that runs over several log
        // lines.
        text += m + "\n";
    }
    bool Has(const std::string& s) const { return text.find(s) != std::string::npos; }
    // Ogre allows one LogManager at a time, so a test may hold only one LogCapture.
    Ogre::LogManager logs;
    std::string text;
};

// Gives each test its own data and user folders, three tracks and two cars. The tests write
// replays, ghosts or records there, run a tool on data and then look at the files and the log.
class GhostTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("vl_ghosttools_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "data" / "ghosts" / "original");
        fs::create_directories(root / "user" / "records" / "normal");
        for (const char* name : {"Jng1-Rain", "TestC1-Loop", "Test1-Flat"})
        {
            vl::TrackInfo t;
            t.name = name;
            tracks.trks.push_back(t);
        }
        for (const char* id : {"ES", "HI"})
        {
            vl::CarInfo c;
            c.id = id;
            c.n = 1.f;
            cars.cars.push_back(c);
        }
        // data points at the fixture's own lists, so a test can still change them after SetUp, as
        // the times table test does with tracks.times.
        data.tracks = &tracks;
        data.cars = &cars;
        data.gameDataDir = (root / "data").string();
        data.userDataDir = (root / "user").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // A replay of one car driving along x at 10 m per frame of 0.5 s, plus one jump of `jump` m at frame 40.
    void WriteReplay(const std::string& file, int frames, float jump)
    {
        vl::Replay2 r;
        r.InitHeader("x", false, true);
        // The player count has to be set before the lists are sized, and the lists sized before
        // entry 0 is filled.
        r.numPlayers = 1;
        r.ResizePlayerLists();
        r.cars[0] = "ES";
        r.numWheels[0] = 4;
        r.Clear(true);
        for (int k = 0; k < frames; ++k)
        {
            vl::ReplayFrame f;
            f.time = 0.1f * (k + 1);
            // Each frame is 0.5 m and 0.1 s after the one before. The jump is added to every frame
            // from 40 on, so it makes one gap and not a second one back.
            f.pos[0] = 0.5f * k + (k >= 40 ? jump : 0.f);
            // Odd frames brake and hit, even ones scrape, so the flags of a converted frame show
            // which frames were kept and what was stripped from them.
            f.flags = uint8_t(k % 2 ? vl::RF_Braking | vl::RF_Hit : vl::RF_Scrape);
            f.steer = int8_t(k % 100);
            f.wheels.resize(4);
            // The hit and scrape lists are filled only when their flag is set, so the frame's data
            // agrees with its flags.
            if (f.flags & vl::RF_Hit) f.hits.resize(1);
            if (f.flags & vl::RF_Scrape) f.scrape.resize(1);
            r.AddFrame(f, 0);
        }
        ASSERT_TRUE(r.SaveFile((root / "data" / "ghosts" / "original" / file).string()));
    }
    std::string Ghost(const std::string& name) const { return (root / "data" / "ghosts" / name).string(); }

    fs::path root;
    vl::TracksIni tracks;
    vl::CarsXml cars;
    GhostToolData data;
};
}  // namespace

TEST(GhostToolsTime, MinutesAndWholeSeconds)
{
    const std::pair<float, const char*> cases[] = {
        {0.f, "-:--"}, {59.9f, "0:59"}, {61.f, "1:01"}, {65.7f, "1:05"}, {3600.f, "60:00"}};
    // Seconds are cut, not rounded: 59.9 stays 0:59. Minutes run past 59 with no hours, and 0
    // counts as no time.
    for (auto [t, text] : cases) EXPECT_EQ(formatTimeMinSec(t), text) << t;
}

TEST_F(GhostTools, ConvertKeepsOddFramesAndReportsJumps)
{
    WriteReplay("Jng1-Rain_ES.rpl", 200, 4.6f);   // 5.1 m: a jump for the converter
    WriteReplay("TestC1-Loop_r_ES.rpl", 30, 0.f);  // test tracks starting "TestC" are converted
    WriteReplay("Test1-Flat_ES.rpl", 30, 0.f);     // other test tracks are not
    LogCapture log;
    ConvertGhosts(data);

    vl::TrackGhost g;
    ASSERT_TRUE(g.LoadFile(Ghost("Jng1-Rain.gho"), false)) << log.text;
    // Of 200 frames the odd ones stay, which makes 100. The first is frame 1, with time 0.2 and
    // steer 1, and its hit flag is gone.
    ASSERT_EQ(g.GetNumFrames(), 100);
    EXPECT_FLOAT_EQ(g.GetFrameAt(0).time, 0.2f);  // frame 1
    EXPECT_EQ(g.GetFrameAt(0).flags, vl::RF_Braking) << "braking alone";
    EXPECT_EQ(g.GetFrameAt(0).steer, 1);
    EXPECT_EQ(g.header, 1);
    EXPECT_TRUE(log.Has("\n))) Tool start\n))) ALL ghosts Convert ========="));
    EXPECT_TRUE(log.Has("---------  Jng1-Rain  ---------"));
    // Frame 40 is at 4.1 s and lies 0.5 + 4.6 = 5.1 m beyond frame 39; both numbers are logged
    // without their fraction.
    EXPECT_TRUE(log.Has("!Jump at 0:04  d    5m"));
    EXPECT_TRUE(log.Has("!Jumps: 1"));
    // The ghost's name drops the car but keeps the _r of the reversed track.
    EXPECT_TRUE(fs::exists(Ghost("TestC1-Loop_r.gho")));
    EXPECT_FALSE(fs::exists(Ghost("Test1-Flat.gho")));
    // Only a forward replay was written for this track, so its reversed ghost is reported.
    EXPECT_TRUE(log.Has("!Rev Missing for track: Jng1-Rain"));
    EXPECT_FALSE(log.Has("Missing for track: Test")) << "test tracks are never missing";
    EXPECT_TRUE(log.Has("))) ALL ghosts Convert --------- End"));
}

TEST_F(GhostTools, ConvertNeverReplacesAGhostByABrokenReplay)
{
    vl::TrackGhost old;
    vl::TrackGhostFrame f;
    f.time = 1.f;
    // One frame is enough to recognise the old ghost by its frame count after the conversion.
    old.AddFrame(f);
    ASSERT_TRUE(old.SaveFile(Ghost("Jng1-Rain.gho")));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // converter runs.
    std::ofstream(root / "data" / "ghosts" / "original" / "Jng1-Rain_ES.rpl") << "not a replay";
    LogCapture log;
    ConvertGhosts(data);
    vl::TrackGhost g;
    ASSERT_TRUE(g.LoadFile(Ghost("Jng1-Rain.gho"), false));
    EXPECT_EQ(g.GetNumFrames(), 1) << "the old ghost stays";
    EXPECT_TRUE(log.Has("ghost kept as it was"));
}

TEST_F(GhostTools, TrackGhostTestFindsJumpsAndAFastStart)
{
    vl::TrackGhost g;
    for (int k = 0; k < 40; ++k)
    {
        vl::TrackGhostFrame f;
        f.time = 0.05f * (k + 1);
        f.pos[0] = 0.5f * k + (k >= 30 ? 7.f : 0.f) + (k == 39 ? 50.f : 0.f);  // 7 m jump; the last is not looked at
        g.AddFrame(f);
    }
    ASSERT_TRUE(g.SaveFile(Ghost("Jng1-Rain.gho")));
    LogCapture log;
    TestTrackGhosts(data);
    // Frame 16 is at 0.05 * 17 = 0.85 s; 0.5 m in 0.05 s is 10 m/s, or 36 km/h.
    EXPECT_TRUE(log.Has("!Vel at 0:00.85 kmh   36  BAD")) << log.text;  // 0.5 m in 0.05 s at frame 16
    // Frame 30 lies 7.5 m beyond frame 29. The last frame lies 50.5 m beyond its neighbour, yet
    // the count stays 1.
    EXPECT_TRUE(log.Has("!Jumps: 1"));
    EXPECT_TRUE(log.Has("!! Jumps on tracks:\nJng1-Rain"));
    EXPECT_TRUE(log.Has("))) ALL tracks ghosts Test --------- End"));
}

TEST_F(GhostTools, TimesTablePlacesCarsAndOnlyReads)
{
    tracks.times["Jng1-Rain"] = 100.f;
    const fs::path rec = root / "user" / "records" / "normal" / "Jng1-Rain.txt";
    std::ofstream(rec) << "[ES]\nsector 0 = 99\n[HI]\nsector 0 = 150\n";
    // Taken after the record is written and compared after the check, so any rewriting of the file
    // by the tool would show.
    const auto before = fs::last_write_time(rec);
    LogCapture log;
    CheckGhostTimes(data);
    // 99 + 1 s is the reference: place 1; 151 s is 51 % slower: beyond 20th.
    EXPECT_TRUE(log.Has("\nJng1-Rain         ES  1 HI  . \n")) << log.text;
    // A track without records: blanks for both cars; no file is made for it.
    EXPECT_TRUE(log.Has("TestC1-Loop       ES    HI    \n"));
    // Test1-Flat gets no row, while TestC1-Loop does: the table draws the same line between test
    // tracks as the converter.
    EXPECT_FALSE(log.Has("Test1-Flat"));
    EXPECT_FALSE(fs::exists(root / "user" / "records" / "normal" / "TestC1-Loop.txt"));
    EXPECT_EQ(fs::last_write_time(rec), before);
    EXPECT_TRUE(log.Has("))) ALL ghosts --------- End"));
}

// The check's ghost reader: a ghost's lap is its last frame's time, a file that does not
// read gives -1.
TEST_F(GhostTools, CheckReadsAGhostsLap)
{
    WriteReplay("Jng1-Rain_ES.rpl", 200, 0.f);
    ConvertGhosts(data);
    // The last frame kept is 199, at 0.1 * 200 = 20 s. The tolerance is just over one replay
    // frame.
    EXPECT_NEAR(TrackGhostTime(Ghost("Jng1-Rain.gho")), 20.f, 0.11f);
    std::ofstream(Ghost("broken.gho")) << "no ghost";
    // A file with wrong content and a file that does not exist give the same -1, so a caller
    // cannot tell them apart.
    EXPECT_EQ(TrackGhostTime(Ghost("broken.gho")), -1.f);
    EXPECT_EQ(TrackGhostTime(Ghost("none.gho")), -1.f);
}
