/*
 * Checks engine, differential, gearbox, steering, suspension and hit handling, largely against
 * numbers worked out by hand. The earlier tests set fields on a bare part or a bare CARDYNAMICS
 * and call its methods directly, with no track. The last three load a car on a TestTrack and step
 * the simulation with Run and Tick. Several tests keep one object through a series of calls, so
 * the limiter flag, a gear change in progress or the previous wheel angles carry over and the
 * order of the calls matters.
 */
#include "TestTrack.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// SetTorqueCurve also derives the friction factor and the idle throttle, so it is called last,
// once the start speed and friction are in place.
CarEngine TestEngine()
{
    CarEngine e;
    e.startRpm = 1000;
    e.friction = 230;
    e.SetTorqueCurve(7000, {{1000, 100}, {4000, 200}, {7000, 150}});
    return e;
}
} // namespace

TEST(Engine, CurveCalibratesFrictionAndIdle)
{
    CarEngine e = TestEngine();
    EXPECT_EQ(e.torqueCurve.Points().front().first, 0); // (0, 0) added
    // The curve is extended beyond the limit, with its last point at 7000 + 10000 rpm.
    EXPECT_EQ(e.torqueCurve.Points().back().first, 17000);
    // The limit is about 733 rad/s and the curve gives 150 there; torque over speed squared makes
    // a friction factor of about 2.79e-4.
    double wL = 7000 * M_PI / 30;
    EXPECT_NEAR(e.frictionFactor, 150 / (wL * wL), 1e-9);
    EXPECT_GT(e.idle, 0);
    EXPECT_LT(e.idle, 1);
    CarEngine z;
    z.SetTorqueCurve(7000, {{0, 50}, {7000, 150}});
    EXPECT_EQ(z.torqueCurve.Points().size(), 3u); // first point at 0: nothing added
}

TEST(Engine, LimiterHysteresisAndStall)
{
    CarEngine e = TestEngine();
    e.throttle = 1;
    // The steps share one engine, so each result depends on the one before: 7400 doesn't trip the
    // limiter on the way up, but at 7200 on the way down it still holds, and by 7050 it has let
    // go.
    struct
    {
        double rpm;
        bool limited;
    } steps[] = {{7400, false}, {7600, true}, {7200, true}, {7050, false}};
    for (auto s : steps)
    {
        e.SetAngularVelocity(s.rpm * M_PI / 30);
        e.ComputeForces();
        EXPECT_EQ(e.revLimited, s.limited) << s.rpm;
        if (s.limited) EXPECT_EQ(e.combustionTorque, 0);
    }
    // Far below the 1000 rpm start speed the engine stalls, leaving friction alone, which opposes
    // the turning: about 230 * 2.79e-4 * -31.4 * 100 = -202.
    e.SetAngularVelocity(300 * M_PI / 30);
    e.ComputeForces();
    EXPECT_TRUE(e.stalled);
    EXPECT_EQ(e.combustionTorque, 0);
    EXPECT_NEAR(e.frictionTorque, 230 * e.frictionFactor * -(300 * M_PI / 30) * 100, 1e-6);
}

TEST(Differential, OpenLockedAndDecelerating)
{
    CarDifferential open;
    // Without anti-slip the unequal side speeds don't matter: 100 * 4 = 400 is split into two
    // halves of 200.
    open.antiSlip = 0;
    open.finalDrive = 4;
    open.side1Speed = 10;
    open.side2Speed = 50;
    open.ComputeWheelTorques(100);
    EXPECT_EQ(open.side1Torque, 200);
    EXPECT_EQ(open.side2Torque, 200);

    CarDifferential lsd;
    lsd.finalDrive = 1;
    lsd.antiSlip = 300;
    lsd.antiSlipTorque = 2;
    lsd.antiSlipTorqueDecelFactor = 0;
    // Side 1 is the faster one, so the drag is taken from it: half of 100 less the cap of 300
    // leaves -250.
    lsd.side1Speed = 20;
    lsd.side2Speed = 10;
    lsd.ComputeWheelTorques(100); // k = 200, drag clamped to 300
    EXPECT_EQ(lsd.side1Torque, 50 - 300);
    lsd.ComputeWheelTorques(-100); // decelerating with factor 0: open
    EXPECT_EQ(lsd.side1Torque, -50);
}

TEST(Gearbox, DownshiftPointAndShiftRules)
{
    CARDYNAMICS c;
    c.engine.rpmLimit = 7000;
    c.transmission.SetGearRatio(1, 3.0);
    c.transmission.SetGearRatio(2, 2.0);
    c.transmission.SetGearRatio(3, 1.5);
    c.engine.throttle = 0.3;
    // The limit of 7000 in second gear matches 5250 in third, and the factor 0.9 makes that 4725.
    // A downshift there lands at 4725 / 1.5 * 2 = 6300 rpm, still under the limit.
    EXPECT_NEAR(c.CalcDownshiftRpm(3, 0), 7000 / 2.0 * 1.5 * 0.9, 1e-9);
    EXPECT_EQ(c.CalcDownshiftRpm(1, 0), 0);
    c.ShiftGear(5); // no such gear
    EXPECT_TRUE(c.shifted);
    // With a delay set and no step taken in between, the change to second is still under way when
    // third is asked for.
    c.shiftDelay = 0.2;
    c.ShiftGear(2);
    EXPECT_FALSE(c.shifted);
    c.ShiftGear(3); // ignored during a change
    EXPECT_EQ(c.gearTo, 2);
}

TEST(Damage, InputsScaleWithDamage)
{
    struct
    {
        // Each row holds what is left of a full input. Steering loses a tenth of the damage share,
        // so 50 gives 0.95 and 75 gives 0.925, but it drops to 0 at 100, where the brake still
        // keeps 0.1.
        float damage, throttle, brake, steerShare;
    } cases[] = {{0, 1, 1, 1}, {50, 1, 1, 0.95f}, {75, 0.7f, 0.7f, 0.925f}, {100, 0, 0.1f, 0}};
    for (auto k : cases)
    {
        CARDYNAMICS c;
        c.damage = k.damage;
        c.SetThrottle(1);
        c.SetBrake(1);
        c.SetSteering(1, 1);
        EXPECT_NEAR(c.engine.throttle, k.throttle, 1e-6) << k.damage;
        EXPECT_NEAR(c.brakes[0].brakeFactor, k.brake, 1e-6) << k.damage;
        EXPECT_NEAR(c.steerValue, k.steerShare, 1e-6) << k.damage;
        // At 100 damage the remaining brake factor of 0.1 no longer counts as braking.
        EXPECT_EQ(c.IsBraking(), k.damage < 100);
    }
}

TEST(Steering, AckermannAndPlainSteering)
{
    CARDYNAMICS c;
    c.maxSteerAngle = 30;
    // Wheels 0 and 1 are front left and front right, 2.5 ahead of the rear pair and 1.5 apart. The
    // rear wheels get a steer factor of 0 and so stay straight.
    const double x[4] = {1.25, 1.25, -1.25, -1.25}, y[4] = {0.75, -0.75, 0.75, -0.75};
    for (int i = 0; i < 4; ++i)
    {
        c.wheels[size_t(i)].position = Vec3(x[i], y[i], 0);
        c.wheels[size_t(i)].steer = i < 2 ? 1 : 0;
    }
    // Half of the 30 degree maximum is 15, which the outer wheel takes exactly.
    c.SetSteering(0.5, 1);
    // turning right (positive): the right wheel is inside and steers more
    EXPECT_NEAR(c.wheels[0].steerAngle, 15, 1e-9);
    EXPECT_GT(c.wheels[1].steerAngle, 15.5);
    EXPECT_EQ(c.wheels[2].steerAngle, 0);
    c.SetSteering(-0.5, 1);
    EXPECT_NEAR(c.wheels[1].steerAngle, -15, 1e-9);
    EXPECT_LT(c.wheels[0].steerAngle, -15.5);
    // no wheelbase: both wheels take the plain angle
    for (int i = 2; i < 4; ++i) c.wheels[size_t(i)].position.x = 1.25;
    c.SetSteering(0.5, 1);
    EXPECT_NEAR(c.wheels[1].steerAngle, 15, 1e-9);
    // a small steering factor leaves the axle alone
    c.wheels[0].steer = 0.05;
    c.wheels[0].steerAngle = 3;
    c.SetSteering(1, 1);
    EXPECT_EQ(c.wheels[0].steerAngle, 3);
}

TEST(Suspension, SpringDamperAndClamp)
{
    CarSuspension s;
    s.travel = 0.2;
    // Moving 0.05 in 0.01 s is a speed of exactly 5, right at the cap: 2500 from the spring plus
    // 12940 from the damper gives 15440.
    EXPECT_NEAR(s.Update(0.01, 0.05), 0.05 * 50000 + 5.0 * 2588, 1e-6); // compression speed capped at 5
    EXPECT_EQ(s.velocity, 5);
    // Only 0.2 of the 0.5 fits in the travel; the remaining 0.3 is kept as overtravel.
    s.Update(0.01, 0.5);
    EXPECT_EQ(s.displacement, 0.2);
    EXPECT_NEAR(s.overtravel, 0.3, 1e-12);
}

TEST(Assists, AbsWaitsForSpeedAndTcsForSpin)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    t.car->SetAbsOn(true);
    t.car->SetTcsOn(true);
    t.Run(0.5, 0, 1);
    // standing still with full brakes and locked wheels: ABS stays off
    EXPECT_FALSE(t.car->IsAbsActive());
    EXPECT_FALSE(t.car->IsTcsActive());
    t.car->transmission.gear = 1;
    t.car->SetThrottle(1);
    t.car->UpdateTcs(0, 4000); // all wheels turn alike: nothing to do
    EXPECT_EQ(t.car->tcsActive[0], 0);
}

TEST(Hits, DrivingIntoAWallRecordsAHit)
{
    TestTrack t;
    // Bullet boxes take half extents, so this wall is 2 thick with its near face at x = 29. The
    // mass of 0 below makes it static, so the car can't push it away.
    auto* wall = new btBoxShape(btVector3(1, 20, 2));
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, wall);
    auto* body = new btRigidBody(info);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(30, 0, 2)));
    t.world.GetWorld()->addRigidBody(body);
    t.world.AddShape(wall);
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(0.5, 0, 1);
    float maxA = 0;
    double approach = 0; // m/s as the hitting tick began
    for (int i = 0; i < 160 * 6 && t.car->hitTime <= 0; ++i)
    {
        // Read before the tick, because the tick that records the hit also slows the car.
        approach = t.car->GetLinearVelocity().Length();
        t.Tick(1, 0);
    }
    EXPECT_GT(t.car->hitTime, 0);
    // The hit is measured with that speed, not with what the wall left of it.
    EXPECT_GT(approach, 3.0);
    // The stored value is 3 + 0.4 * speed, so a hit at 10 m/s is kept as 7; the check turns it
    // back into m/s.
    EXPECT_NEAR((t.car->hitSpeed - 3.f) / 0.4f, approach, 0.2 * approach);
    EXPECT_EQ(t.world.lastHitCar, t.car.get());
    EXPECT_GT(t.car->hitFront, t.car->hitSide);
    maxA = t.car->hitMaxA;
    EXPECT_GT(maxA, 0);
    EXPECT_LT(t.car->GetPosition().x, 30);
}

TEST(Body, FieldsAndHitDampingApplyOnce)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(0.5, 0, 1);
    ForceField tele;
    tele.type = 2;
    tele.target = Vec3(50, 5, 3);
    // The list holds the address of a local, so the update that empties it must run while tele is
    // alive.
    t.car->fieldEvents.push_back(&tele);
    t.car->UpdateBody();
    EXPECT_TRUE(t.car->fieldEvents.empty());
    t.Tick(0, 0);
    EXPECT_NEAR(t.car->GetPosition().x, 50, 0.1);
    t.car->hitDamping = 2;
    t.car->UpdateBody();
    // One update uses the damping up, so a single hit isn't damped again by later updates.
    EXPECT_EQ(t.car->hitDamping, 0);
}
