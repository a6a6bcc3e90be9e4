/*
 * Drives whole cars over a TestTrack, some with water on it, and judges them by position, speed,
 * heading and wheel depth. Water is added before the car is loaded, and a run without throttle
 * lets the car settle before it is driven. Run takes the seconds, the throttle, the brake and,
 * where given, the steering. The hover force test needs no track: it calls HoverStep on a bare
 * CARDYNAMICS and reads the resulting force.
 */
#include "TestTrack.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(CarFluids, CarInDeepWaterFloats)
{
    TestTrack t;
    t.AddWater(-50, 50, 2.5f);
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(6.0, 0, 0);
    // afloat: the wheels hang free above the bottom, the car is level-ish
    EXPECT_GT(t.car->GetPosition().z, 1.0);
    for (const auto& s : t.car->suspension) EXPECT_LT(s.displacement, 0.01);
    EXPECT_FALSE(t.car->inFluids.empty());
    EXPECT_GT(t.car->wheelFluidDepth[0], 0.9f);
}

TEST(CarFluids, DrivingIntoWaterSlowsTheCar)
{
    TestTrack dry, wet;
    // The water starts at x = 40, beyond the start, so the car enters it under way. Both cars get
    // the same inputs, which leaves the water as the cause of the speed difference.
    wet.AddWater(40, 300, 0.6f);
    for (TestTrack* t : {&dry, &wet})
    {
        ASSERT_TRUE(t->LoadCar("HI"));
        t->Run(0.5, 0, 1);
        ASSERT_GT(t->AccelerateTo(60, 10), 0);
        t->Run(3.0, 0, 0); // coast
    }
    EXPECT_LT(wet.SpeedKmh(), 0.7 * dry.SpeedKmh());
    EXPECT_GT(wet.car->GetPosition().x, 40);
    EXPECT_GT(wet.car->wheelFluidDepth[0], 0.1f);
}

TEST(SpecialVehicles, SphereRollsAlongItsHeading)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("SX"));
    EXPECT_EQ(t.car->vehicleType, VT_Sphere);
    t.Run(1.0, 0, 0);
    Vec3 p0 = t.car->GetPosition();
    t.Run(3.0, 1, 0);
    Vec3 d = t.car->GetPosition() - p0;
    double dist = std::sqrt(d.x * d.x + d.y * d.y);
    EXPECT_GT(dist, 10.0);
    // it moves along (-cos yaw, sin yaw)
    double yaw = t.car->sphereYaw;
    // The dot product of the heading and the normalized path is the cosine of the angle between
    // them; 0.95 allows about 18 degrees.
    EXPECT_GT((-std::cos(yaw) * d.x + std::sin(yaw) * d.y) / dist, 0.95);
    // steering turns the heading even without moving
    float before = t.car->sphereYaw;
    t.Run(1.0, 0, 0, 1);
    // One second of full steering is worth 90 degrees, with no throttle given.
    EXPECT_NEAR(t.car->sphereYaw - before, 90.0 * M_PI / 180.0, 0.05);
}

TEST(SpecialVehicles, HovercraftCrossesWater)
{
    TestTrack t;
    t.AddWater(10, 300, 1.5f);
    ASSERT_TRUE(t.LoadCar("HV"));
    EXPECT_EQ(t.car->vehicleType, VT_Hovercraft);
    t.Run(1.0, 0, 0);
    t.Run(8.0, 1, 0);
    EXPECT_GT(t.car->GetPosition().x, 40);
    // rides on the water surface, cushions over it
    EXPECT_GT(t.car->GetPosition().z, 1.5);
    EXPECT_LT(t.car->GetPosition().z, 3.5);
    EXPECT_EQ(t.car->GetGear(), 1);
}

TEST(SpecialVehicles, SpaceshipHoversAndFlies)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("SH"));
    t.Run(3.0, 0, 0);
    double z = t.car->GetPosition().z;
    EXPECT_GT(z, 1.0);
    EXPECT_LT(z, 2.5);
    t.Run(4.0, 1, 0);
    EXPECT_GT(t.car->GetPosition().x, 30);
    // Flying forward must keep the height found while hovering at rest, to within 0.5.
    EXPECT_NEAR(t.car->GetPosition().z, z, 0.5);
}

TEST(Cars, EveryShippedCarLoadsInBothModes)
{
    for (const char* mode : {"normal", "easy"})
        for (const char* name : {"HI", "ES", "V2", "SX", "HV", "SH"})
        {
            // The mode goes to the track as well as to the car, so both are set up for the same
            // one.
            TestTrack t(0.0, mode);
            EXPECT_TRUE(t.LoadCar(name, Vec3(), Quat(), mode)) << mode << " " << name;
        }
}

TEST(Cars, RoadCarsAccelerateAsTheirFilesSay)
{
    struct Case
    {
        const char* name;
        // Bounds in seconds for reaching 100 km/h from rest.
        double lo, hi;
        int drive;
    } cases[] = {{"ES", 5.0, 8.0, 12}, {"V2", 8.0, 13.0, 3}};
    for (const auto& c : cases)
    {
        TestTrack t;
        ASSERT_TRUE(t.LoadCar(c.name));
        EXPECT_EQ(t.car->drive, c.drive);
        t.car->SetTcsOn(true); // as a driver would, these spin their wheels in first
        t.Run(0.5, 0, 1);
        double time = t.AccelerateTo(100, 20);
        EXPECT_GT(time, c.lo) << c.name;
        EXPECT_LT(time, c.hi) << c.name;
    }
}

TEST(SpecialVehicles, HoverForcesScaleWithDamageAndHandbrake)
{
    struct Case
    {
        float damage, hb;
        // Expected downward force per unit of mass: 12 without the handbrake and 64 with it, times
        // 0.8 for an undamaged car or 1.0 for a wrecked one. The rows come to 9.6, 12 and 51.2.
        double weightPerMass;
    } cases[] = {{0, 0, 12 * 0.8}, {100, 0, 12 * 1.0}, {0, 1, 64 * 0.8}};
    for (const auto& k : cases)
    {
        CARDYNAMICS c;
        c.vehicleType = VT_Hovercraft;
        // No car file is read here, so the mass has to be worked out before forces are compared
        // with it.
        c.UpdateMass();
        c.damage = k.damage;
        for (auto& b : c.brakes) b.handbrakeFactor = k.hb;
        c.HoverStep(0.001);
        double m = c.GetMass();
        EXPECT_NEAR(c.bodyLinear.force.z, -m * k.weightPerMass, 1e-6 * m) << k.damage << " " << k.hb;
    }
    SimConfig preview;
    preview.carPreview = 1;
    CARDYNAMICS held;
    held.vehicleType = VT_Drone;
    held.UpdateMass();
    // The settings are held by pointer; preview is declared before held and so outlives it.
    held.pSettings = &preview;
    held.hoverThrottle = 1;
    // Momentum for a speed of 10 along x. The hold pulls back with about 10000 per unit of speed,
    // so roughly -100000 is expected, less 1% of slack.
    held.bodyLinear.momentum = Vec3(10, 0, 0) * held.GetMass();
    held.HoverStep(0.001);
    // no thrust while previewed, and the hold brakes the motion
    EXPECT_LT(held.bodyLinear.force.x, -10000 * 10 * 0.99);
}

TEST(Dynamics, NoSubstepsStillRunTheGearbox)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(0.5, 0, 1);
    // With no substeps the model adds no drive force, but the shift delay must still run down or
    // the change to second would never finish.
    t.cfg.dynamicsIter = 0;
    t.car->SetAutoShift(false);
    t.car->ShiftGear(2);
    Vec3 v = t.car->GetLinearVelocity();
    t.Run(0.2, 1, 0); // longer than the shift delay
    EXPECT_TRUE(t.car->shifted);
    EXPECT_EQ(t.car->GetGear(), 2);
    // Bullet still moves the body (gravity), the model adds nothing of its own
    EXPECT_NEAR(t.car->GetLinearVelocity().x, v.x, 0.05);
}
