// Ghost poses: the track ghost's body, brake lamps and wheels at a time, from a
// fixture ".gho"; the best-lap ghost from its replay frames.
#include "game/replay/GhostPoses.h"
#include "common/AxisConvert.h"
#include "common/ghost/TrackGhost.h"
#include "common/replay/Replay2.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// The fixture: 1 to 5 s along x at 10 m/s, 5 m to the side and 1 m up; a quarter turn
// left from 3 s on; braking at 2 s and 4 s, full left lock at 4 s.
const char* const Fixture = VL_TEST_DIR "/fixtures/straight.gho";

class GhostPosesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        axes::InitFixedRotations();
        ASSERT_TRUE(ghost.LoadFile(Fixture, false));
        ASSERT_EQ(ghost.GetNumFrames(), 5);
    }
    vl::TrackGhost ghost;
    std::vector<Ogre::Vector3> wheelPos{{1.2f, 0.8f, -0.3f}, {1.2f, -0.8f, -0.3f}, {-1.3f, 0.8f, -0.3f}, {-1.3f, -0.8f, -0.3f}};
};

float Angle(const Ogre::Quaternion& a, const Ogre::Quaternion& b)
{
    const float d = std::min(1.f, std::fabs(a.Dot(b)));
    return 2.f * std::acos(d) * 180.f / Ogre::Math::PI;
}
} // namespace

TEST_F(GhostPosesTest, BodyAndLampsFollowTheGhostInRendererAxes)
{
    struct Case
    {
        float t;
        float x; // along the run
        bool braking;
    } cases[] = {
        {1.f, 10.f, false}, {1.5f, 10.f, false}, // the first frame holds until the second
        {2.f, 20.f, true},  {2.5f, 25.f, true},  // then each stretch is carried on
        {9.f, 50.f, true},                       // past the end: the last time, from the last stretch
    };
    GhostWheels w;
    w.pos = &wheelPos;
    for (const Case& c : cases)
    {
        const vl::CarPose p = TrackGhostPose(ghost, c.t, w);
        EXPECT_NEAR(p.pos.x, c.x, 1e-3f) << c.t;
        EXPECT_NEAR(p.pos.y, 1.f, 1e-4f) << c.t;  // simulation z is up
        EXPECT_NEAR(p.pos.z, -5.f, 1e-4f) << c.t; // simulation y is renderer -z
        EXPECT_EQ(p.braking, c.braking) << c.t;
        EXPECT_FALSE(p.reverse);
    }
}

TEST_F(GhostPosesTest, WheelsSitOnTheTurnedBodyAndTheFrontOnesSteer)
{
    GhostWheels w;
    w.pos = &wheelPos;
    w.maxSteerAngle = 30.f;
    // at 4 s the body is turned a quarter left: the car's x is the world's y
    const vl::CarPose p = TrackGhostPose(ghost, 4.f, w);
    EXPECT_NEAR(p.steer, 1.f, 1e-6f);
    for (int i = 0; i < 4; ++i)
    {
        const Ogre::Vector3& r = wheelPos[size_t(i)];
        const float sim[3] = {40.f - r.y, 5.f + r.x, 1.f + r.z + 0.05f};
        const Ogre::Vector3 want = axes::ToOgreVec(sim);
        EXPECT_LT(p.whPos[i].distance(want), 1e-3f) << "wheel " << i;
    }
    EXPECT_NEAR(Angle(p.whRot[0], p.whRot[2]), 30.f, 0.05f) << "front wheels at full lock";
    EXPECT_NEAR(Angle(p.whRot[2], p.whRot[3]), 180.f, 0.05f) << "right wheels turned round";
    EXPECT_NEAR(Angle(p.whRot[1], p.whRot[3]), 30.f, 0.05f);
    for (int i = 4; i < vl::CarPose::MaxWheels; ++i) EXPECT_EQ(p.whPos[i], Ogre::Vector3::ZERO) << i;

    // straight on at 2 s: every wheel has the body's turn
    const vl::CarPose s = TrackGhostPose(ghost, 2.f, w);
    EXPECT_NEAR(Angle(s.whRot[0], s.whRot[2]), 0.f, 0.05f);
}

TEST_F(GhostPosesTest, AnEmptyGhostGivesTheNewFramesPose)
{
    vl::TrackGhost empty;
    GhostWheels w; // no wheel places: the wheels sit at the body's centre
    const vl::CarPose p = TrackGhostPose(empty, 3.f, w);
    EXPECT_EQ(p.pos, Ogre::Vector3::ZERO);
    EXPECT_FALSE(p.braking);
    const float id[4] = {0, 0, 0, 1};
    EXPECT_LT(Angle(p.rot, axes::ToOgreQuat180(id)), 0.01f);
    EXPECT_LT(p.whPos[0].distance(Ogre::Vector3(0.f, 0.05f, 0.f)), 1e-5f);
}

TEST(LapGhostPoses, FramesOfTheBestLapAndTheSphereHeading)
{
    axes::InitFixedRotations();
    vl::Replay2 lap;
    lap.numPlayers = 1;
    lap.Clear(true);
    lap.ResizePlayerLists();
    vl::CarPose none;
    EXPECT_FALSE(LapGhostPose(lap, 1.f, false, none)) << "no frames";
    for (int k = 1; k <= 4; ++k)
    {
        vl::ReplayFrame f;
        f.time = float(k);
        f.pos[0] = 10.f * k;
        f.pos[2] = 2.f;
        f.flags = k == 2 ? vl::RF_Braking : 0;
        f.hovAngle = vl::Half(0.5f);
        f.wheels.resize(4);
        lap.AddFrame(f, 0);
    }
    struct Case
    {
        float t, x;
        bool braking;
    } cases[] = {{1.f, 10.f, false}, {2.f, 20.f, true}, {2.5f, 25.f, true}, {30.f, 40.f, false}};
    for (const Case& c : cases)
    {
        vl::CarPose p;
        ASSERT_TRUE(LapGhostPose(lap, c.t, false, p)) << c.t << ": later than the lap shows its end";
        EXPECT_NEAR(p.pos.x, c.x, 1e-3f) << c.t;
        EXPECT_NEAR(p.pos.y, 2.f, 1e-4f) << c.t;
        EXPECT_EQ(p.braking, c.braking) << c.t;
    }
    vl::CarPose car, sphere;
    ASSERT_TRUE(LapGhostPose(lap, 2.f, false, car));
    ASSERT_TRUE(LapGhostPose(lap, 2.f, true, sphere));
    EXPECT_FLOAT_EQ(car.hovAngle, 0.5f);
    EXPECT_FLOAT_EQ(sphere.hovAngle, -0.5f) << "a sphere carries its negated heading, in radians";
    EXPECT_EQ(sphere.carY, Ogre::Vector3::UNIT_Y);
    EXPECT_LT(Angle(sphere.rot, Ogre::Quaternion(Ogre::Radian(-0.5f), Ogre::Vector3::UNIT_Y)), 0.01f);
}
