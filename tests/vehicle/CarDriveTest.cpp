/*
 * Drives the simulated "HI" car on a test track and checks that settling, acceleration, braking,
 * cornering and rolling on a slope stay within plausible bands, then checks the published view and
 * the debug text. Each test builds its own track and car, so none depends on another's state. The
 * driving tests first hold the brake for a while, so the car rests on its springs before anything
 * is measured. Run takes seconds, throttle and brake; Tick does a single step and can also steer.
 */
#include "TestTrack.h"
#include <gtest/gtest.h>
#include <cmath>
#include <sstream>

TEST(CarDrive, DefaultCarSettlesOnItsSprings)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    // Two seconds to drop onto the springs; the next second then shows whether any movement is
    // left.
    t.Run(2.0, 0, 1);
    Vec3 p0 = t.car->GetPosition();
    t.Run(1.0, 0, 1);
    EXPECT_LT((t.car->GetPosition() - p0).Length(), 0.01);
    for (int i = 0; i < 4; ++i)
    {
        const auto& s = t.car->suspension[size_t(i)];
        // Each spring must be compressed, but stay well short of its full travel.
        EXPECT_GT(s.displacement, 0.02) << i;
        EXPECT_LT(s.displacement, 0.6 * s.travel) << i;
    }
    // The z axis points up, so a level car's down vector has z = -1.
    EXPECT_NEAR(t.car->GetDownVector().z, -1.0, 0.01);
    // the tires carry the car's weight (the dampers take a few percent: the
    // model and Bullet integrate the gravity step apart)
    double load = 0;
    // The tire load is in kilonewtons, hence the 1000 to compare it with the weight in newtons.
    for (const auto& w : t.car->wheels) load += w.tireState.load * 1000;
    const double weight = t.car->GetMass() * 9.81;
    EXPECT_GT(load, 0.9 * weight);
    EXPECT_LT(load, 1.02 * weight);
}

TEST(CarDrive, FullThrottleReachesHundredAndShiftsUp)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(1.0, 0, 1);
    double time = t.AccelerateTo(100, 15);
    // The lower bound catches an overpowered car, and also a run that missed 100 km/h, as the
    // other tests only take a time above 0 as reached.
    EXPECT_GT(time, 4.0);
    EXPECT_LT(time, 8.0);
    EXPECT_GE(t.car->GetGear(), 2);
    // Leaves 600 rpm for the engine to overshoot its limiter.
    EXPECT_LT(t.car->engine.Rpm(), t.car->engine.rpmLimit + 600);
}

TEST(CarDrive, TopSpeedIsThatOfARallyCar)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(0.5, 0, 1);
    // Forty seconds at full throttle is meant to be enough to run through the gears, so the car
    // must end in its highest one.
    t.Run(40.0, 1, 0);
    EXPECT_GT(t.SpeedKmh(), 150);
    EXPECT_LT(t.SpeedKmh(), 250);
    EXPECT_EQ(t.car->GetGear(), t.car->transmission.forwardGears);
}

namespace
{
// Brakes from 100 km/h; returns the distance, tracks whether a wheel locked.
double BrakingDistance(TestTrack& t, bool abs, bool& locked)
{
    t.car->SetAbsOn(abs);
    t.Run(0.5, 0, 1);
    // An EXPECT, because gtest's ASSERT macros return without a value and don't compile in a
    // function that returns a double.
    EXPECT_GT(t.AccelerateTo(100, 15), 0);
    Vec3 start = t.car->GetPosition();
    locked = false;
    // Ends close to standstill, or after 1600 ticks so that a car that doesn't stop can't hang the
    // test.
    for (int i = 0; i < 160 * 10 && t.SpeedKmh() > 0.5; ++i)
    {
        t.Tick(0, 1);
        // Slow wheels are normal near standstill, so locking counts only above 20 km/h. At that
        // speed, 5.6 m/s, a free-rolling wheel of 0.3 m radius turns at about 18.5 rad/s, so a
        // spin under 1 means it is sliding.
        if (t.SpeedKmh() > 20)
            for (const auto& w : t.car->wheels)
                if (std::abs(w.Spin()) < 1.0) locked = true;
    }
    Vec3 d = t.car->GetPosition() - start;
    // Height is left out, so the body rising or sinking on its springs doesn't add to the
    // distance.
    return std::sqrt(d.x * d.x + d.y * d.y);
}
} // namespace

TEST(CarDrive, AbsStopsShortWithoutLocking)
{
    TestTrack withAbs, without;
    ASSERT_TRUE(withAbs.LoadCar("HI"));
    ASSERT_TRUE(without.LoadCar("HI"));
    // BrakingDistance sets both before its braking loop, so they need no value here.
    bool lockedAbs, lockedPlain;
    double dAbs = BrakingDistance(withAbs, true, lockedAbs);
    double dPlain = BrakingDistance(without, false, lockedPlain);
    // By v² / 2s from 27.8 m/s, stopping in 50 m takes a mean of about 7.7 m/s², and in 30 m about
    // 12.9 m/s², more than tires holding about 1.05 g can give.
    EXPECT_LT(dAbs, 50.0);
    EXPECT_GT(dAbs, 30.0); // not better than the tires allow
    EXPECT_FALSE(lockedAbs);
    EXPECT_TRUE(lockedPlain);
    EXPECT_LT(dAbs, dPlain);
}

TEST(CarDrive, CorneringReachesTheTireLimit)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(0.5, 0, 1);
    ASSERT_GT(t.AccelerateTo(60, 15), 0);
    // hold about 60 km/h with a firm steering input
    double latMax = 0;
    for (int i = 0; i < 160 * 4; ++i)
    {
        // Half throttle below 60 km/h and none above keeps the speed near the target without a
        // real controller.
        float thr = t.SpeedKmh() < 60 ? 0.5f : 0.f;
        t.Tick(thr, 0, 0.35f);
        // The first 160 ticks hold the turn-in, whose short yaw peaks would pass for grip.
        if (i > 160)
        {
            Vec3 v = t.car->GetLinearVelocity(), w = t.car->GetAngVelocity();
            // In a steady curve, sideways acceleration is yaw rate times speed: 0.6 rad/s at 16.7
            // m/s gives about 10 m/s². Only horizontal speed counts, so bouncing adds nothing.
            double lat = std::abs(w.z) * std::sqrt(v.x * v.x + v.y * v.y);
            latMax = std::max(latMax, lat);
        }
    }
    // asphalt tires hold about 1.05 g; body roll and load transfer take a little
    EXPECT_GT(latMax, 0.75 * 9.81);
    EXPECT_LT(latMax, 1.2 * 9.81);
}

TEST(CarDrive, BrakesHoldOnASlopeAndTheCarRollsDownWhenReleased)
{
    TestTrack t(0.1); // 10 % up towards +x
    ASSERT_TRUE(t.LoadCar("HI"));
    // Automatic shifting could change the gear during the run, so it is switched off before gear 0
    // is set; the car must be free to roll once the brake is released.
    t.car->SetAutoShift(false);
    t.car->transmission.gear = 0;
    t.Run(2.0, 0, 1);
    Vec3 p0 = t.car->GetPosition();
    t.Run(1.0, 0, 1);
    EXPECT_LT((t.car->GetPosition() - p0).Length(), 0.05);
    t.Run(3.0, 0, 0);
    // The car faces uphill, so rolling down means a smaller x and a negative forward speed. A 10 %
    // slope pulls with about 0.98 m/s², which without drag gives 4.4 m and 2.9 m/s after three
    // seconds; the limits leave room for rolling losses.
    EXPECT_LT(t.car->GetPosition().x, p0.x - 2.0);
    EXPECT_LT(t.car->GetForwardSpeed(), -1.0);
}

TEST(CarDrive, ViewIsPublishedEachTick)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(0.5, 0, 1);
    t.Run(2.0, 1, 0);
    CarView v = t.car->GetView();
    EXPECT_EQ(v.wheelCount, 4);
    // The view must hold the position of the last tick, not that of an earlier one.
    EXPECT_NEAR(v.position.x, t.car->chassisPosition.x, 1e-9);
    EXPECT_GT(v.speed, 5);
    EXPECT_EQ(v.gear, t.car->GetGear());
    EXPECT_EQ(v.surfaceType[0], 1); // asphalt
}

// The step keeps each wheel's rotation until its angles change: steering in a tick
// and camber or toe changed by tuning reach the wheels and the published view at once.
TEST(CarDrive, WheelsTurnWithSteeringCamberAndToeAsTheyChange)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(0.5, 0, 1);
    // Recomputes each wheel's rotation from the car's current state and compares it with the one
    // the step kept and the one in the view. The comparison is exact, because a kept rotation that
    // is up to date comes from the same calculation; any difference means it is stale.
    auto expectFresh = [&](const char* when)
    {
        const CarView v = t.car->GetView();
        for (int i = 0; i < 4; ++i)
        {
            const Quat made = t.car->GetOrientation() * t.car->GetWheelLocalRotation(i);
            const Quat& used = t.car->wheelOrientation[size_t(i)];
            EXPECT_EQ(used.x, made.x) << when << " wheel " << i;
            EXPECT_EQ(used.z, made.z) << when << " wheel " << i;
            EXPECT_EQ(used.w, made.w) << when << " wheel " << i;
            const Quat shown = t.car->GetWheelRotation(i);
            EXPECT_EQ(v.wheelRotation[size_t(i)].x, shown.x) << when << " wheel " << i;
            EXPECT_EQ(v.wheelRotation[size_t(i)].w, shown.w) << when << " wheel " << i;
        }
    };
    const Quat straight = t.car->wheelOrientation[0];
    // The brake keeps the car still, so the change in wheel 0's rotation comes from steering and
    // not from the body turning.
    t.Tick(0, 1, 0.8f);
    expectFresh("steered");
    EXPECT_GT(std::abs(t.car->wheelOrientation[0].z - straight.z), 0.05);
    // Written straight to the fields with no call to announce it, so the step has to notice the
    // change by itself. Camber and toe are set on different wheels, so missing either one shows up
    // separately.
    t.car->suspension[0].camber = -4;
    t.car->suspension[1].toe = 1.5;
    t.Tick(0, 1, 0.8f);
    expectFresh("tuned");
    t.Tick(0, 1, -0.3f);
    expectFresh("steered back");
}

TEST(CarDrive, DebugTextSections)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    std::ostringstream o0, o1;
    // The count decides which blocks are printed: with 0 the aerodynamic block is missing, with 1
    // it appears.
    t.cfg.carDbgTxtCnt = 0;
    t.car->PrintDebugText(o0, true, true, true, true);
    EXPECT_NE(o0.str().find("com: W right+ "), std::string::npos);
    EXPECT_NE(o0.str().find("inertia: roll "), std::string::npos);
    EXPECT_EQ(o0.str().find("___Aerodynamic___"), std::string::npos);
    t.cfg.carDbgTxtCnt = 1;
    t.car->PrintDebugText(o1, false, false, false, true);
    EXPECT_NE(o1.str().find("___Aerodynamic___"), std::string::npos);
    EXPECT_NE(o1.str().find("--at 160 kmh--"), std::string::npos);
    // the front weight share comes from the axle positions
    std::string s = o0.str();
    // The 4 skips the label "fr% " itself; stod then reads the number and stops at the first
    // character that doesn't belong to it.
    double share = std::stod(s.substr(s.find("fr% ") + 4));
    double xf = t.car->wheels[0].position.x, xr = t.car->wheels[2].position.x;
    // With the centre of mass over the rear axle the share is 0, over the front axle 100. For
    // example, axles at 1.2 and -1.4 with the centre at 0 give 1.4 / 2.6, or 53.8 %. The tolerance
    // allows for rounding in the printed text.
    EXPECT_NEAR(share, (t.car->centerOfMass.x - xr) / (xf - xr) * 100, 0.06);
    EXPECT_GT(share, 50);
    EXPECT_LT(share, 60);

    // the fluid and differential blocks come with their counts; the AWD car names its
    // centre, front and rear differentials in that order
    struct Row
    {
        int count;
        const char* text;
        bool shown;
    };
    // Each block is tried one count below the one that shows it and at that count: 1 and 2 for
    // fluids, 5 and 6 for differentials.
    for (const Row r : {Row{1, "in fluids: ", false}, Row{2, "in fluids: 0 wh: 0 0 0 0\nwh fl H:", true},
                        Row{5, "___ Differential ___", false},
                        Row{6, "___ Differential ___\n center\n1 RPM", true}})
    {
        std::ostringstream o;
        t.cfg.carDbgTxtCnt = r.count;
        t.car->PrintDebugText(o, true, false, false, false);
        EXPECT_EQ(o.str().find(r.text) != std::string::npos, r.shown) << r.count << "\n" << o.str();
        if (r.count == 6)
        {
            const std::string& d = o.str();
            EXPECT_LT(d.find(" center\n"), d.find(" front\n"));
            EXPECT_LT(d.find(" front\n"), d.find(" rear\n"));
        }
    }
}
