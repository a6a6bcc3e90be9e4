// Every track of the game's track list as the game and its tools find it: the
// track folder's files and preview images, and a reference ghost that is a lap
// of this track without jumps.
#include "GameRun.h"
#include "common/data/TracksIni.h"
#include "common/ghost/TrackGhost.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <string>
#include <vector>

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

// A data tool's run ends as every run does: the tool's last line, then the game's own
// teardown and OGRE's shutdown, and no race or menu in between.
void ExpectToolEndsTheProgram(const std::string& log, int code)
{
    const size_t done = log.find("@@@@ Data tool done, exit code " + std::to_string(code) + "\n");
    ASSERT_NE(done, std::string::npos) << gamerun::Tail(log);
    size_t at = done;
    for (const char* line : {"DD-- destroyScene ------DD", ">>>>>>>> Destroy VL done ----", "*-*-* OGRE Shutdown",
                             "Unregistering ResourceManager for type Material"})
    {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " after the tool\n" << gamerun::Tail(log);
    }
    EXPECT_EQ(log.find("Init VL done"), std::string::npos) << "no menu is made";
    EXPECT_EQ(log.find("Race started"), std::string::npos);
}

// The game's data folder seen through links, without the files named: the program reads
// it in place of its own (VELLORA3_DATA_ROOT).
fs::path DataWithout(const fs::path& home, const std::vector<std::string>& missing)
{
    const fs::path root = home / "data";
    fs::create_directories(root / "config");
    for (const fs::directory_entry& e : fs::directory_iterator(kData))
        if (e.path().filename() != "config") fs::create_directory_symlink(e.path(), root / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(kData) / "config"))
    {
        const std::string name = e.path().filename().string();
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
        if (e.is_directory()) fs::create_directory_symlink(e.path(), root / "config" / name);
        else fs::create_symlink(e.path(), root / "config" / name);
    }
    return root;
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
    ExpectToolEndsTheProgram(log, 0);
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
    ExpectToolEndsTheProgram(log, 0);
    fs::remove_all(home);
}

// A check that can't read the track list or the car table has checked nothing: the
// program says which file gave nothing and ends with a failure, torn down as always.
TEST(GameDataTracks, CheckToolFailsWithoutItsTables)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    for (const std::string missing : {"tracks.ini", "cars.xml", "challenges.xml"})
    {
        SCOPED_TRACE(missing);
        const fs::path home = gamerun::FreshHome("vl_check_no_" + missing + "_");
        const fs::path data = DataWithout(home, {missing});
        std::string out;
        EXPECT_EQ(gamerun::Run(home, {"check"}, out, {"CI=1", "VELLORA3_DATA_ROOT=" + data.string()}), 1) << out;
        const std::string log = gamerun::ReadText(home / "vellora3" / "Ogre.log");
        EXPECT_NE(log.find("!Error: data tools: nothing read from " + missing), std::string::npos) << gamerun::Tail(log);
        ExpectToolEndsTheProgram(log, 1);
        if (!::testing::Test::HasFailure()) fs::remove_all(home);
    }
}
