// Every track of the game's track list as the game and its tools find it: the
// track folder's files and preview images, and a reference ghost that is a lap
// of this track without jumps.
#include "GameRun.h"
#include "common/data/TracksIni.h"
#include "common/ghost/TrackGhost.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <iostream>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
const std::string kData = std::string(VL_SOURCE_DIR) + "/data";

vl::TracksIni GameTracks()
{
    vl::TracksIni ini;
    ini.LoadIni(kData + "/config/tracks.ini", false);
    return ini;
}
} // namespace

TEST(GameDataTracks, FoldersHoldTheirFilesAndPreviews)
{
    const vl::TracksIni ini = GameTracks();
    ASSERT_GE(ini.trks.size(), 5u);
    for (const vl::TrackInfo& t : ini.trks)
    {
        const fs::path dir = fs::path(kData) / "tracks" / t.name;
        for (const char* f : {"scene.xml", "road.xml", "heightmap.f32", "objects/roadDensity.png", "preview/view.jpg",
                              "preview/road.png", "preview/terrain.jpg"})
        {
            std::error_code ec;
            EXPECT_GT(fs::file_size(dir / f, ec), 100u) << t.name << ": " << f;
        }
    }
}

TEST(GameDataTracks, ReferenceGhostIsALapFromTheStart)
{
    const vl::TracksIni ini = GameTracks();
    for (const vl::TrackInfo& t : ini.trks)
    {
        vl::TrackGhost g;
        ASSERT_TRUE(g.LoadFile(kData + "/ghosts/" + t.name + ".gho", false)) << t.name;
        vl::Scene sc;
        ASSERT_TRUE(sc.LoadXml(kData + "/tracks/" + t.name + "/scene.xml")) << t.name;
        ASSERT_GT(g.GetNumFrames(), 200) << t.name;
        // the poses are those of the simulation: z up, starting at the track's start
        const vl::TrackGhostFrame& first = g.GetFrameAt(0);
        const Ogre::Vector3 start = sc.startPos[0];
        EXPECT_LT(Ogre::Vector3(first.pos[0], first.pos[1], first.pos[2]).distance(start), 8.f) << t.name;
        // a lap takes about the track's reference time
        const float ref = ini.times.at(t.name);
        EXPECT_GT(g.GetTimeLength(), 0.6f * ref) << t.name;
        EXPECT_LT(g.GetTimeLength(), 2.0f * ref) << t.name;
        // and goes round the track: far from the start on the way
        float far = 0.f;
        for (int i = 0; i < g.GetNumFrames(); ++i)
        {
            const float* p = g.GetFrameAt(i).pos;
            far = std::max(far, Ogre::Vector3(p[0], p[1], p[2]).distance(start));
        }
        EXPECT_GT(far, 100.f) << t.name;
    }
}

TEST(GameDataTracks, GhostToolFindsNoJumpsNorAFastStart)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_trkghosts_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "mesa");
    std::string out;
    ASSERT_EQ(gamerun::Run(home, {"trkghosts"}, out), 0) << out;
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find("))) ALL tracks ghosts Test ========="), std::string::npos) << log;
    for (const vl::TrackInfo& t : GameTracks().trks)
        EXPECT_NE(log.find("---------  " + t.name + "  ---------"), std::string::npos) << t.name;
    EXPECT_EQ(log.find("!Jump at"), std::string::npos) << log;
    EXPECT_EQ(log.find("  BAD"), std::string::npos) << log;
    // the list of jumpy tracks is empty: the end line follows at once
    const size_t list = log.find("!! Jumps on tracks:");
    ASSERT_NE(list, std::string::npos);
    const size_t end = log.find("))) ALL tracks ghosts Test --------- End", list);
    ASSERT_NE(end, std::string::npos);
    const std::string jumpy = log.substr(list, end - list);
    for (const vl::TrackInfo& t : GameTracks().trks) EXPECT_EQ(jumpy.find(t.name), std::string::npos) << jumpy;
    EXPECT_EQ(log.find("Race started"), std::string::npos) << "the tool ends the program";
    fs::remove_all(home);
}

// "vellora3 check" reads every reference ghost and compares its lap with the track list's
// time: a line for each ghost more than 20 s off, none for the others; and the fluids'
// surfaces are found among the simulation's.
TEST(GameDataTracks, CheckToolComparesGhostTimesWithTheTrackList)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_check_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "mesa");
    std::string out;
    ASSERT_EQ(gamerun::Run(home, {"check"}, out), 0) << out;
    const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
    EXPECT_NE(log.find("))) Checking for all tracks ghosts"), std::string::npos) << gamerun::Tail(log);
    EXPECT_EQ(log.find("Surface not found"), std::string::npos) << gamerun::Tail(log);

    vl::TracksIni ini = GameTracks();
    int off = 0;
    for (const vl::TrackInfo& t : ini.trks)
    {
        if (t.test || t.testC) continue;
        vl::TrackGhost g;
        ASSERT_TRUE(g.LoadFile(kData + "/ghosts/" + t.name + ".gho", false)) << t.name;
        const float diff = g.GetTimeLength() - ini.times.at(t.name) * 1.02f;
        const bool listed = log.find("time diff big: " + t.name + " ") != std::string::npos;
        EXPECT_EQ(listed, std::abs(diff) > 20.f) << t.name << ": ghost " << g.GetTimeLength() << " s, off by " << diff;
        off += listed;
    }
    std::cout << off << " reference ghosts far off their track's time\n";
    fs::remove_all(home);
}
