/*
 * Checks how CarInputMapper turns a player's raw channels and an Args block into the CarInputs
 * array. A test starts from centred channels or from all channels at 1, changes the few that
 * matter, calls MapPlayerInputs and compares the outputs. The mapper keeps state between calls,
 * such as the shift buttons last seen for each player, so tests either take a fresh mapper per
 * case or rely on the order of their calls.
 */
#include "vehicle/CarInputMapper.h"
#include <gtest/gtest.h>

using namespace CarInput;
namespace P = PlayerChannel;

namespace
{
// Steering and flip rest at 0.5, the middle of their range. A plain zeroed array would mean full
// left steering and a flip of -1.
PlayerChannels Centred()
{
    PlayerChannels c{};
    c[P::Steering] = 0.5f;
    c[P::Flip] = 0.5f;
    return c;
}
} // namespace

TEST(InputMapper, OneAxisThrottleBrakeSplitsTheFirstChannel)
{
    // The axis rests at 0.5 and each half is stretched to 0..1: 0.75 gives throttle (0.75 - 0.5) *
    // 2 = 0.5, and 0.25 gives brake 0.5.
    struct Case
    {
        float axis, throttle, brake;
    } cases[] = {{0.5f, 0, 0},     {1.f, 1, 0},      {0.f, 0, 1},
                 {0.75f, 0.5f, 0}, {0.25f, 0, 0.5f}, {0.49995f, 0, 0.0001f}};
    for (const auto& c : cases)
    {
        CarInputMapper m;
        PlayerChannels ch = Centred();
        ch[P::Throttle] = c.axis;
        ch[P::Brake] = 1.f; // ignored with one axis
        CarInputMapper::Args a;
        a.oneAxis = true;
        const CarInputs& out = m.MapPlayerInputs(ch, a);
        EXPECT_NEAR(out[Throttle], c.throttle, 1e-6) << c.axis;
        EXPECT_NEAR(out[Brake], c.brake, 1e-6) << c.axis;
        if (c.brake > 0) EXPECT_GT(out[Brake], 0.f) << "kept: " << c.axis;
    }
}

TEST(InputMapper, TinyBrakeBecomesZero)
{
    CarInputMapper m;
    PlayerChannels ch = Centred();
    // Half of the 0.0001 that the one-axis test expects to be kept, so the result must be exactly
    // 0 and not merely small.
    ch[P::Brake] = 0.00005f;
    EXPECT_EQ(m.MapPlayerInputs(ch, {})[Brake], 0.f);
}

TEST(InputMapper, SteeringIsReducedWithSpeed)
{
    EXPECT_FLOAT_EQ(SpeedSensitiveSteering(0.44f, 1.f, 1.f, 0.5f), 1.f); // below 1 mph
    EXPECT_FLOAT_EQ(SpeedSensitiveSteering(30.f, 1.f, 1.f, 0.5f), 0.5f); // max(0.4, 0.5)
    EXPECT_FLOAT_EQ(SpeedSensitiveSteering(10.f, 1.f, 1.f, 0.5f), 0.8f);
    EXPECT_FLOAT_EQ(SpeedSensitiveSteering(-30.f, 1.f, 1.f, 0.5f), 1.f); // not made absolute here

    // At rest the output is the doubled distance from the centre times steerRange. At 30 the
    // factor 0.5 from above joins in: steering 0.75 gives 0.5 * 0.8 * 0.5 = 0.2 to the right. The
    // row with -30 expects the same reduction, so the mapper has to drop the sign of the speed
    // before the helper sees it.
    struct Case
    {
        float steering, speed, left, right;
    } cases[] = {
        {0.f, 0.f, 0.8f, 0.f}, {1.f, 0.f, 0.f, 0.8f}, {0.f, -30.f, 0.4f, 0.f}, {0.75f, 30.f, 0.f, 0.2f}};
    for (const auto& c : cases)
    {
        CarInputMapper m;
        PlayerChannels ch = Centred();
        ch[P::Steering] = c.steering;
        CarInputMapper::Args a;
        a.speed = c.speed;
        a.steerRange = 0.8f;
        a.sssVelFactor = 1.f;
        a.sssEffect = 0.5f;
        const CarInputs& out = m.MapPlayerInputs(ch, a);
        EXPECT_NEAR(out[SteerLeft], c.left, 1e-6) << c.steering << " " << c.speed;
        EXPECT_NEAR(out[SteerRight], c.right, 1e-6) << c.steering << " " << c.speed;
    }
}

TEST(InputMapper, ShiftFiresOnThePressEdgeEvenWhileBlocked)
{
    CarInputMapper m;
    PlayerChannels ch = Centred();
    CarInputMapper::Args a;
    a.blocked = true;
    ch[P::ShiftUp] = 1.f;
    EXPECT_EQ(m.MapPlayerInputs(ch, a)[ShiftUp], 1.f);
    a.blocked = false;
    // The button is still held from the blocked call, which already used up this press. It has to
    // be released and pressed again to fire.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m.MapPlayerInputs(ch, a)[ShiftUp], 0.f);
    ch[P::ShiftUp] = 0.f;
    EXPECT_EQ(m.MapPlayerInputs(ch, a)[ShiftUp], 0.f);
    ch[P::ShiftUp] = 1.f;
    EXPECT_EQ(m.MapPlayerInputs(ch, a)[ShiftUp], 1.f);

    // edges are kept per player
    ch[P::ShiftDown] = 1.f;
    a.playerIndex = 1;
    EXPECT_EQ(m.MapPlayerInputs(ch, a)[ShiftDown], 1.f);
    a.playerIndex = 0;
    EXPECT_EQ(m.MapPlayerInputs(ch, a)[ShiftDown], 1.f);
    EXPECT_EQ(m.MapPlayerInputs(ch, a)[ShiftDown], 0.f);
    a.playerIndex = 40; // beyond the table: shares the last slot, never out of bounds
    EXPECT_EQ(m.MapPlayerInputs(ch, a)[ShiftDown], 1.f);
}

TEST(InputMapper, BlockedZeroesPedalsSteeringAndActionsButNotCameraOrLights)
{
    CarInputMapper m;
    PlayerChannels ch{};
    // Centred channels would leave the pedals, steering and flip at zero even without blocking.
    for (float& v : ch) v = 1.f;
    CarInputMapper::Args a;
    a.blocked = true;
    const CarInputs& out = m.MapPlayerInputs(ch, a);
    for (int i : {Throttle, Brake, SteerLeft, SteerRight, HandBrake, Boost, Flip, LastChk, Rewind})
        EXPECT_EQ(out[size_t(i)], 0.f) << i;
    for (int i : {PrevCamera, NextCamera, Lights}) EXPECT_EQ(out[size_t(i)], 1.f) << i;
    EXPECT_EQ(out[Clutch], 0.f);
}

TEST(InputMapper, FlipIsCentred)
{
    CarInputMapper m;
    PlayerChannels ch = Centred();
    ch[P::Flip] = 0.f;
    EXPECT_EQ(m.MapPlayerInputs(ch, {})[Flip], -1.f);
    ch[P::Flip] = 0.5f;
    EXPECT_EQ(m.MapPlayerInputs(ch, {})[Flip], 0.f);
}

TEST(InputMapper, PerformanceTestForcesThePedalsByStage)
{
    struct Case
    {
        int stage;
        float throttle, brake, handbrake;
    } cases[] = {{0, 0, 0, 1}, {1, 1, 0, 0}, {2, 0, 1, 0}};
    for (const auto& c : cases)
    {
        CarInputMapper m;
        PlayerChannels ch{};
        for (float& v : ch) v = 1.f;
        m.MapPlayerInputs(ch, {}); // Lights on, kept by the forced mapping
        CarInputMapper::Args a;
        a.forced = true;
        a.forcedStage = c.stage;
        // NextCamera was 1 after the first call, so a value left over from that call would show up
        // here.
        ch[P::NextCamera] = 0.f;
        const CarInputs& out = m.MapPlayerInputs(ch, a);
        EXPECT_EQ(out[Throttle], c.throttle) << c.stage;
        EXPECT_EQ(out[Brake], c.brake) << c.stage;
        EXPECT_EQ(out[HandBrake], c.handbrake) << c.stage;
        for (int i : {Boost, Flip, SteerLeft, SteerRight, ShiftUp, ShiftDown, LastChk, Rewind})
            EXPECT_EQ(out[size_t(i)], 0.f) << i;
        EXPECT_EQ(out[NextCamera], 0.f);
        EXPECT_EQ(out[Lights], 1.f);
    }
}
