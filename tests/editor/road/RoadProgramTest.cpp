// A track author builds a road with the mouse and the road keys in the editor; the game
// races the saved track.
#include "EditorPress.h"
#include "EditorRun.h"
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include "app/MinimapLayout.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// Red of the saved road density image at a world point: below 0.75 keeps the vegetation off.
float DensityAt(const e2e::Picture& dens, const Ogre::Vector3& p, float worldSize)
{
    const minimap::ImagePos i = minimap::WorldToImage(0, p.x, p.z, worldSize);
    const uint32_t n = uint32_t(dens.img.getWidth());
    return dens.img.getColourAt(std::min(uint32_t(i.u * float(n)), n - 1), std::min(uint32_t(i.v * float(n)), n - 1), 0).r;
}

// The least distance from p to the road's spline, sampled along each segment.
float DistanceToRoad(const SplineRoad& r, const Ogre::Vector3& p)
{
    float d = 1e9f;
    for (int s = 0; s < r.getNumPoints(); ++s)
        for (int k = 0; k <= 20; ++k) d = std::min(d, r.Interpolate(s, float(k) / 20.f).distance(p));
    return d;
}
} // namespace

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

    WriteEditorKeys({{"game.track", "EdTest1"}, {"game.track_user", "on"}});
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
    // The new road is in the saved density map where it stands apart from the first road,
    // so the game's vegetation keeps off it.
    e2e::PngReader png; // the image codecs, once per test
    ASSERT_NE(log.find("RTT saved: " + (trk / "objects/roadDensity.png").string()), std::string::npos) << Tail();
    Ogre::DataStreamPtr ds(new Ogre::FileStreamDataStream(new std::ifstream(trk / "objects/roadDensity.png", std::ios::binary)));
    e2e::Picture dens;
    dens.img.load(ds, "png");
    vl::Scene saved;
    ASSERT_TRUE(saved.LoadXml((trk / "scene.xml").string()));
    ASSERT_FALSE(saved.tds.empty());
    const float W = saved.tds[0].fTerWorldSize;
    int apart = 0;
    for (int i = 0; i < loop.getNumPoints(); ++i)
    {
        const Ogre::Vector3 p = loop.mP[size_t(i)].pos;
        if (DistanceToRoad(mainAfter, p) < 20.f) continue; // the first road's band there
        ++apart;
        EXPECT_LT(DensityAt(dens, p, W), 0.75f) << "the new road in the density map at point " << i;
        // beside the new road, away from both roads, the ground stays open for plants
        const Ogre::Vector3 off = p + Ogre::Vector3(40.f, 0.f, 0.f);
        if (DistanceToRoad(mainAfter, off) > 30.f && DistanceToRoad(loop, off) > 30.f)
            EXPECT_GT(DensityAt(dens, off, W), 0.75f) << "open ground beside point " << i;
    }
    EXPECT_GE(apart, 2) << "the loop stands apart from the first road";

    // Ctrl and the left button in start mode dropped the start onto the ground, 0.6 above it.
    vl::Scene before, after;
    ASSERT_TRUE(before.LoadXml((src / "scene.xml").string()));
    ASSERT_TRUE(after.LoadXml((trk / "scene.xml").string()));
    EXPECT_NEAR(after.startPos[0].z, 0.6f, 0.2f) << "simulation axes: z is up";
    EXPECT_GT(after.startPos[0].distance(before.startPos[0]), 1.f) << "the start moved";
    EXPECT_LT(after.startPos[0].length(), 400.f);
    ASSERT_TRUE(fs::exists(home / "shots" / "30_RenderWindow_colour.png"));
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

using RoadMouseProgramTest = EditorPressTest;

// Every point selected and dragged with the left button: the road slides to the screen's
// right as a whole; held Alt and the left button then turn it about its middle. The saved
// road is the same shape, moved and turned.
TEST_F(RoadMouseProgramTest, DraggedPointsAreSavedMovedAndTurned)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdRoadMouse", SmallWindow);
    Press("road_mouse.press");
    const auto cam = Lines("GUI press: camera ");
    ASSERT_EQ(cam.size(), 1u) << Tail();
    ASSERT_EQ(cam[0].size(), 6u);
    // The camera's right and forward along the ground.
    Ogre::Vector3 F(cam[0][3], 0.f, cam[0][5]);
    ASSERT_GT(F.length(), 0.1f) << "the camera looks not straight down";
    F.normalise();
    const Ogre::Vector3 R(-F.z, 0.f, F.x);

    SplineRoad before, after;
    ASSERT_TRUE(before.LoadFile((ShippedTrack("Test1-Flat") / "road.xml").string(), true));
    ASSERT_TRUE(after.LoadFile((trk / "road.xml").string(), true));
    const int n = before.getNumPoints();
    ASSERT_EQ(after.getNumPoints(), n);
    Ogre::Vector3 c0 = Ogre::Vector3::ZERO, c1 = Ogre::Vector3::ZERO;
    for (int i = 0; i < n; ++i) c0 += before.mP[size_t(i)].pos / float(n), c1 += after.mP[size_t(i)].pos / float(n);
    const Ogre::Vector3 moved = c1 - c0;
    EXPECT_GT(moved.dotProduct(R), 1.f) << "the road went to the screen's right";
    EXPECT_LT(std::abs(moved.dotProduct(F)), 0.3f * moved.dotProduct(R)) << "not towards or away from the camera";
    for (int i = 0; i < n; ++i)
    {
        const SplinePoint &a = before.mP[size_t(i)], &b = after.mP[size_t(i)];
        EXPECT_NEAR(a.pos.distance(before.mP[size_t((i + 1) % n)].pos), b.pos.distance(after.mP[size_t((i + 1) % n)].pos),
                    0.1f)
            << "the same shape at point " << i;
        EXPECT_NEAR(b.pos.y, a.pos.y, 0.3f) << "still on the flat ground";
    }
    // Turned about the middle: the first point's bearing from the middle changed.
    const Ogre::Vector3 v0 = (before.mP[0].pos - c0) * Ogre::Vector3(1, 0, 1), v1 = (after.mP[0].pos - c1) * Ogre::Vector3(1, 0, 1);
    EXPECT_GT(v0.angleBetween(v1).valueDegrees(), 1.f) << "Alt and the left button turned the road";
}
