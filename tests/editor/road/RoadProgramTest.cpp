// A track author builds a road with the mouse and the road keys in the editor; the game
// races the saved track.
#include "EditorRun.h"
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

using RoadProgramTest = EditorRunTest;

// Road mode, a new road, five points inserted where the mouse meets the ground, the last
// one deleted again, the start dropped onto the ground, save: a looped road of four points on the ground in road2.xml.
TEST_F(RoadProgramTest, RecordedRoadLoopIsSavedAndTheGameRacesTheTrack)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path src = fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat";
    const fs::path trk = User() / "tracks" / "EdTest1";
    fs::create_directories(trk.parent_path());
    fs::copy(src, trk, fs::copy_options::recursive);
    ASSERT_FALSE(fs::exists(trk / "road2.xml"));

    ASSERT_EQ(Editor({"--frames=1"}), 0) << out << Tail();
    SetEditorKeys({{"game.track", "EdTest1"}, {"game.track_user", "on"}});
    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/build_road_loop.json",
                      "--ut_output=" + (home / "shots").string() + "/"}),
              0)
        << out << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();

    SplineRoad main, loop;
    ASSERT_TRUE(main.LoadFile((src / "road.xml").string(), true));
    SplineRoad mainAfter;
    ASSERT_TRUE(mainAfter.LoadFile((trk / "road.xml").string(), true));
    EXPECT_EQ(mainAfter.getNumPoints(), main.getNumPoints()) << "the first road is left as it was";
    ASSERT_TRUE(loop.LoadFile((trk / "road2.xml").string(), true)) << Tail();
    ASSERT_EQ(loop.getNumPoints(), 4);
    EXPECT_TRUE(loop.isLooped);
    // Where the mouse met the flat ground: on it, apart, within the track.
    for (const SplinePoint& p : loop.mP)
    {
        EXPECT_TRUE(p.onTer);
        EXPECT_NEAR(p.pos.y, 0.f, 0.5f) << "on the flat ground";
        EXPECT_LT(p.pos.length(), 400.f);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(loop.mP[size_t(i)].pos.distance(loop.mP[size_t((i + 1) % 4)].pos), 20.f) << "point " << i;
    // Ctrl and the left button in start mode dropped the start onto the ground, 0.6 above it.
    vl::Scene before, after;
    ASSERT_TRUE(before.LoadXml((src / "scene.xml").string()));
    ASSERT_TRUE(after.LoadXml((trk / "scene.xml").string()));
    EXPECT_NEAR(after.startPos[0].z, 0.6f, 0.2f) << "simulation axes: z is up";
    EXPECT_GT(after.startPos[0].distance(before.startPos[0]), 1.f) << "the start moved";
    EXPECT_LT(after.startPos[0].length(), 400.f);
    ASSERT_TRUE(fs::exists(home / "shots" / "30_RenderWindow_colour.png"));
    e2e::PngReader png;
    EXPECT_GT(png.Load(home / "shots" / "30_RenderWindow_colour.png").Contrast(), 0.1f);

    // The game races the saved track, with its second road.
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "race_edited_track.cfg"));
    std::string game;
    ASSERT_EQ(gamerun::RunProgram("vellora3", home, {"--frames=90"}, game, {"CI=1"}, VL_BIN_DIR, Seconds), 0) << game;
    const std::string glog = gamerun::ReadText(User() / "Ogre.log");
    EXPECT_NE(glog.find("Race started: EdTest1"), std::string::npos)
        << glog.substr(glog.size() > 3000 ? glog.size() - 3000 : 0);
    EXPECT_NE(glog.find("road2.xml"), std::string::npos) << "the game builds the new road too";
}
