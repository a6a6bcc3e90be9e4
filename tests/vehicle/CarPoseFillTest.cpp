// Poses and replay frames filled from a simulated car, and poses from frames.
#include "TestTrack.h"
#include "common/AxisConvert.h"
#include "common/replay/CarPose.h"
#include "common/replay/ReplayFrame.h"
#include "vehicle/Car.h"
#include <gtest/gtest.h>

namespace
{
// The default car standing on the test track, inside a CAR as the game has it.
struct SimCar
{
    // Shared by both objects below and by BuildBody, which takes the track's settings, environment
    // and world by address, so the track has to live as long as the car.
    TestTrack t;
    CAR car;
    // Reads the named car from the normal mode folder, builds its body at the start height the
    // file yields, and then runs 160 ticks so that the wheels rest on the ground before a pose is
    // taken. It returns false, with no body built, when the file can't be loaded or ReadCarFile
    // rejects it, so callers must assert on the result.
    bool Load(const std::string& name)
    {
        CfgFile c;
        if (!c.Load(std::string(VL_SOURCE_DIR) + "/data/carsim/normal/cars/" + name + ".car")) return false;
        CARDYNAMICS& d = car.dynamics;
        int wheels = 4;
        c.Get("wheels", wheels);
        // The dynamics and the CAR around them each get the wheel count, and both get it before
        // the car file is read into the dynamics.
        d.SetWheelCount(wheels);
        car.SetWheelCount(wheels);
        double raise = 0;
        if (!ReadCarFile(d, &t.sim, c, raise)) return false;
        d.BuildBody(&t.cfg, &t.env, &t.world, Vec3(0, 0, raise), Quat());
        d.SetAutoShift(false);
        for (int i = 0; i < 160; ++i)
        {
            t.world.Update(TestTrack::kTick);
            d.UpdateBody();
        }
        return true;
    }
};
} // namespace

TEST(CarPoseFill, FromCarPlacesBodyAndWheelsInRenderAxes)
{
    // Fills the global fixed turns used to convert rotations, so it comes before the first pose
    // fill in every test here.
    axes::InitFixedRotations();
    SimCar s;
    ASSERT_TRUE(s.Load("HI"));
    vl::CarPose p;
    // Set before the fill so that the checks at the end can tell a kept value from a written one.
    p.steer = 0.5f;
    p.percent = 42.f;
    p.FromCar(s.car);
    const Vec3 b = s.car.dynamics.GetPosition();
    // Simulation has z up and the renderer y up: (x, y, z) becomes (x, z, -y), so (1, 2, 3) turns
    // into (1, 3, -2).
    EXPECT_NEAR(p.pos.x, b.x, 1e-4);
    EXPECT_NEAR(p.pos.y, b.z, 1e-4); // up
    EXPECT_NEAR(p.pos.z, -b.y, 1e-4);
    EXPECT_NEAR(p.carY.dotProduct(Ogre::Vector3::NEGATIVE_UNIT_Y), 1.f, 1e-3f); // upright: the meshes' up is -Y
    for (int w = 0; w < 4; ++w)
    {
        EXPECT_LT(p.whPos[w].y, p.pos.y) << w; // wheels below the body
        EXPECT_GE(p.whSquealPitch[w], 0.f) << w; // on the ground
    }
    EXPECT_GT(p.whPos[0].x, p.whPos[2].x + 2.f); // front wheels ahead: forward is +x
    for (int w = 4; w < 8; ++w)
    {
        EXPECT_EQ(p.whPos[w], Ogre::Vector3::ZERO);
        EXPECT_EQ(p.whSqueal[w], 0.f);
    }
    EXPECT_EQ(p.steer, 0.5f); // left for the caller
    EXPECT_EQ(p.percent, 42.f);
    EXPECT_FALSE(p.isNew);
}

TEST(CarPoseFill, ReverseGearAndWreckedLamps)
{
    axes::InitFixedRotations();
    SimCar s;
    ASSERT_TRUE(s.Load("HI"));
    CARDYNAMICS& d = s.car.dynamics;
    // Written straight into the transmission with no tick afterwards, so the flag can come from
    // the gear alone.
    d.transmission.gear = -1;
    vl::CarPose p;
    p.FromCar(s.car);
    EXPECT_TRUE(p.reverse); // by the gear, whatever the speed
    // The gear is still -1 and the boost value is 1, so the false and zero results below come from
    // the damage of 100.
    d.boostValue = 1.f;
    d.damage = 100.f;
    p.FromCar(s.car);
    EXPECT_FALSE(p.reverse);
    EXPECT_FALSE(p.braking);
    EXPECT_EQ(p.boost, 0.f);
    EXPECT_EQ(p.thrust, 0.f);
}

TEST(CarPoseFill, FrameFromCarGivesTheSamePose)
{
    axes::InitFixedRotations();
    SimCar s;
    ASSERT_TRUE(s.Load("HI"));
    vl::CarPose live, played;
    live.FromCar(s.car);
    vl::ReplayFrame f;
    f.FromCar(s.car, vl::Half(0.f));
    ASSERT_EQ(f.wheels.size(), 4u);
    EXPECT_EQ(f.flags & vl::RF_Angle, 0); // a car has no angle
    played.FromReplayFrame(f, nullptr);
    EXPECT_LT(played.pos.distance(live.pos), 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared; 1 means equal.
    EXPECT_LT(1.f - std::fabs(played.rot.Dot(live.rot)), 1e-5f);
    for (int w = 0; w < 4; ++w)
    {
        EXPECT_LT(played.whPos[w].distance(live.whPos[w]), 1e-4f) << w;
        EXPECT_LT(1.f - std::fabs(played.whRot[w].Dot(live.whRot[w])), 2e-3f) << w; // halves
        EXPECT_NEAR(played.whSquealPitch[w], live.whSquealPitch[w], 1e-2f);
    }
}

TEST(CarPoseFill, FrameFieldsAndWhatAFrameLeavesAlone)
{
    axes::InitFixedRotations();
    vl::ReplayFrame f;
    f.pos[0] = 1.f, f.pos[1] = 2.f, f.pos[2] = 3.f;
    f.flags = vl::RF_Braking;
    f.gear = -1;
    // Full-scale integers: percent 255 reads as 100, boost 255 as 1, steer -127 as -1, and
    // throttle 51 as 51 / 255 = 0.2.
    f.percent = 255;
    f.boost = 255;
    f.steer = -127;
    f.throttle = 51;
    f.hitIntensity = 0.25f;
    f.wheels.resize(2);
    // The type of -1 must arrive with its sign, and the depth is taken over beside it.
    f.wheels[1].fluidType = -1;
    f.wheels[1].fluidDepth = 2;
    vl::CarPose p;
    p.whPos[3] = Ogre::Vector3(9, 9, 9);
    p.FromReplayFrame(f, nullptr);
    EXPECT_EQ(p.pos, Ogre::Vector3(1, 3, -2));
    EXPECT_TRUE(p.braking);
    EXPECT_TRUE(p.reverse);
    EXPECT_FLOAT_EQ(p.percent, 100.f);
    EXPECT_FLOAT_EQ(p.boost, 1.f);
    EXPECT_FLOAT_EQ(p.steer, -1.f);
    EXPECT_FLOAT_EQ(p.thrust, 0.2f);
    EXPECT_EQ(p.hitIntensity, 0.25f);
    EXPECT_EQ(p.hitPos, Ogre::Vector3::UNIT_Y); // no hit record: kept
    EXPECT_EQ(p.hitSpeed, 0.f);
    EXPECT_EQ(p.whFluidType[1], -1);
    EXPECT_EQ(p.whH[1], 2.f);
    EXPECT_EQ(p.whPos[3], Ogre::Vector3(9, 9, 9)); // beyond the frame's wheels
    // The same pose is filled again, so the second fill has to clear the flag that the first one
    // set.
    f.gear = 0;
    p.FromReplayFrame(f, nullptr);
    EXPECT_FALSE(p.reverse);
}

TEST(CarPoseFill, SphereHeadingInRadiansFromEverySource)
{
    axes::InitFixedRotations();
    CARDYNAMICS d;
    d.vehicleType = VT_Sphere;
    vl::ReplayFrame f;
    f.hovAngle = 1.2f;
    vl::CarPose p;
    // With the dynamics passed in, the fill also writes to them: the frame's heading ends up in
    // sphereYaw.
    p.FromReplayFrame(f, &d);
    EXPECT_NEAR(d.sphereYaw, 1.2f, 1e-3f);
    EXPECT_EQ(p.carY, Ogre::Vector3::UNIT_Y);
    // Built from the stored angle and not from 1.2, so rounding in the frame's field doesn't count
    // against the tight tolerance.
    const Ogre::Quaternion want(Ogre::Radian(-float(f.hovAngle)), Ogre::Vector3::UNIT_Y);
    EXPECT_LT(1.f - std::fabs(p.rot.Dot(want)), 1e-6f);
}
