#include "FakeHost.h"
#include "TrailPoints.h"
#include "common/AxisConvert.h"
#include "common/ghost/TrackGhost.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include <gtest/gtest.h>

namespace
{
// A ghost frame at render x (simulation x), t seconds.
vl::TrackGhostFrame Frame(float x, float t, float simY = 0.f, float z = 0.f)
{
    vl::TrackGhostFrame f;
    f.time = t + 0.5f; // ghosts start after 0
    f.pos[0] = x;
    f.pos[1] = simY;
    f.pos[2] = z;
    return f;
}

struct TrailTest : ::testing::Test
{
    void SetUp() override { axes::InitFixedRotations(); }
    vl::Scene scene;
    vl::TrackGhost ghost;
};
} // namespace

TEST_F(TrailTest, PointsAreFiveMetresApart)
{
    ghost.AddFrame(Frame(0.f, 0.f));
    ghost.AddFrame(Frame(4.9f, 1.f));  // too near the first
    ghost.AddFrame(Frame(5.1f, 2.f));  // first point
    ghost.AddFrame(Frame(9.0f, 3.f));  // 3.9 m on: none
    ghost.AddFrame(Frame(10.2f, 4.f)); // 5.1 m on: second
    auto pts = TrailPoints(ghost, scene, nullptr, false);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_FLOAT_EQ(pts[0].pos.x, 5.1f);
    EXPECT_FLOAT_EQ(pts[0].pos.y, -0.5f); // lowered under the car
    EXPECT_FLOAT_EQ(pts[1].pos.x, 10.2f);
    EXPECT_FALSE(pts[0].onTer);
}

TEST_F(TrailTest, FramesInsideFluidAreRaised)
{
    vl::FluidBox f;
    f.pos = {50.f, 2.f, 0.f};
    f.size = {200.f, 5.f, 200.f};
    scene.fluids.push_back(f);
    ghost.AddFrame(Frame(0.f, 0.f));
    ghost.AddFrame(Frame(10.f, 1.f));
    auto pts = TrailPoints(ghost, scene, nullptr, false);
    ASSERT_EQ(pts.size(), 1u);
    // at -0.5 the depth is 2.5: raised by depth + 0.2
    EXPECT_NEAR(pts[0].pos.y, -0.5f + 2.5f + 0.2f, 1e-5f);
}

TEST_F(TrailTest, TooFastFramesAreSkippedAndColourFollowsAcceleration)
{
    ghost.AddFrame(Frame(0.f, 0.f));
    ghost.AddFrame(Frame(10.f, 1.f));    // 36 km/h, accelerating
    ghost.AddFrame(Frame(500.f, 2.f));   // 1764 km/h: skipped
    ghost.AddFrame(Frame(1000.f, 20.f)); // slower than before: braking
    auto pts = TrailPoints(ghost, scene, nullptr, false);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_FLOAT_EQ(pts[0].clr.g, 1.f); // a1 > 0: green
    EXPECT_LT(pts[0].clr.r, 1.f);
    EXPECT_GE(pts[1].clr.r, 1.f); // braking: red
    EXPECT_LT(pts[1].clr.g, 1.f);
}

TEST_F(TrailTest, CheckpointCounterFollowsTheRoadChecks)
{
    SplineRoad road;
    CheckSphere c0, c1;
    c0.pos = {10.f, -0.5f, 0.f};
    c1.pos = {30.f, -0.5f, 0.f};
    c0.r2 = c1.r2 = 4.f;
    road.mChks = {c0, c1};
    road.iChkId1 = 0;
    road.iDir = 1;
    for (int i = 0; i <= 8; ++i) ghost.AddFrame(Frame(i * 5.5f, float(i)));
    // x 11 is within 2 m of check 0, x 27.5 is not within 2 m of check 1, x 33 not either
    auto pts = TrailPoints(ghost, scene, &road, false);
    ASSERT_FALSE(pts.empty());
    EXPECT_EQ(pts.front().nCk, 1);
    EXPECT_EQ(pts[1].nCk, 2); // frame at 11 passed check 0
}

TEST_F(TrailTest, DestroyTrailsAndPaceTwiceIsHarmless)
{
    FakeHost host;
    SceneContainer sc(&host, {});
    sc.trail[2] = new SplineRoad();
    sc.DestroyTrails();
    sc.DestroyTrails();
    sc.DestroyPace();
    sc.DestroyPace();
    EXPECT_EQ(sc.trail[2], nullptr);
}

TEST_F(TrailTest, CreateTrailKeepsTheOldTrailWithHudOff)
{
    FakeHost host;
    host.com.hud_on = false;
    SceneContainer sc(&host, {});
    auto* old = new SplineRoad();
    sc.trail[0] = old;
    sc.CreateTrail(nullptr, 0, false);
    EXPECT_EQ(sc.trail[0], old);
}
