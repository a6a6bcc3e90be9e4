/*
 * Checks the arithmetic behind a slider in two layers. The first turns pointer, wheel and track
 * pixels into a position, normally 0 to 1. SliderRange then maps that position to a value and back
 * from a minimum, a span and a power, where the second number is the span and not the maximum.
 */
#include "common/gui/SliderMath.h"
#include <gtest/gtest.h>

using namespace vl;

TEST(SliderMath, PointerMapsTheTrackCentreAndClamps)
{
    // parent at x 100, 220 wide, track 20 wide: travel 200 from x 110 to 310
    struct Case { int x; float v; };
    // The value is (x - 110) / 200, so x 160 gives 50 / 200 = 0.25; 50 and 900 lie outside the
    // travel and clamp.
    const Case cases[] = {{110, 0.f}, {310, 1.f}, {210, 0.5f}, {50, 0.f}, {900, 1.f}, {160, 0.25f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SliderValueAt(c.x, 100, 20, 220), c.v) << c.x;
    // odd track width: half of it truncates
    EXPECT_FLOAT_EQ(SliderValueAt(110, 100, 21, 221), 0.f);
    // no travel: the side of the pointer decides
    EXPECT_EQ(SliderValueAt(110, 100, 20, 20), 1.f);
    // With zero travel there is nothing to divide by: the centre at 110 and beyond counts as 1,
    // left of it as 0.
    EXPECT_EQ(SliderValueAt(109, 100, 20, 20), 0.f);
}

TEST(SliderMath, WheelStepsBySixteenthsAndClamps)
{
    // A wheel delta of 120 moves down by 1/16: 0.5 - 0.0625 = 0.4375. A negative delta moves up.
    EXPECT_FLOAT_EQ(SliderWheel(0.5f, 120), 0.4375f);
    EXPECT_FLOAT_EQ(SliderWheel(0.5f, -240), 0.625f);
    EXPECT_FLOAT_EQ(SliderWheel(0.03f, 120), 0.f);
    EXPECT_FLOAT_EQ(SliderWheel(1.5f, 120), 1.f);  // set beyond the travel by code
    EXPECT_FLOAT_EQ(SliderWheel(0.98f, -120), 1.f);
}

TEST(SliderMath, TrackPlaceTruncates)
{
    EXPECT_EQ(SliderTrackX(220, 20, 0.f), 0);
    EXPECT_EQ(SliderTrackX(220, 20, 1.f), 200);
    EXPECT_EQ(SliderTrackX(220, 20, 0.333f), 66);
    EXPECT_EQ(SliderTrackX(220, 20, 1.5f), 300);  // beyond the travel
}

TEST(SliderRange, IntRoundingTable)
{
    const SliderRange r{0.f, 10.f, 1.f};
    struct Case { float p; int v; };
    // ToInt adds 0.45 and truncates, so fractions round up from .55: 0.055 gives 0.55 + 0.45 = 1,
    // 0.054 gives 0.99 and thus 0.
    const Case cases[] = {{0.5f, 5}, {0.449f, 4}, {0.96f, 10}, {0.f, 0}, {1.f, 10}, {0.055f, 1}, {0.054f, 0}};
    for (const auto& c : cases) EXPECT_EQ(r.ToInt(c.p), c.v) << c.p;
    const SliderRange shifted{-5.f, 10.f, 1.f};
    EXPECT_EQ(shifted.ToInt(0.5f), 0);
    EXPECT_EQ(shifted.ToInt(0.f), -4);  // -5 + 0.45 truncates toward zero
    EXPECT_FLOAT_EQ(shifted.ToPos(0.f), 0.5f);
}

TEST(SliderRange, PowerCurveIsInvertible)
{
    const SliderRange r{0.f, 100.f, 2.f};
    // The position is the root of the share of the span: sqrt(25 / 100) = 0.5. Going back squares
    // it.
    EXPECT_FLOAT_EQ(r.ToPos(25.f), 0.5f);
    EXPECT_FLOAT_EQ(r.ToFloat(0.5f), 25.f);
    EXPECT_FLOAT_EQ(r.ToPos(100.f), 1.f);
    EXPECT_FLOAT_EQ(r.ToPos(-25.f), -0.5f);  // below the range: mirrored curve
    EXPECT_FLOAT_EQ(r.ToFloat(-0.5f), -25.f);
    for (float v = 0.f; v <= 100.f; v += 7.f) EXPECT_NEAR(r.ToFloat(r.ToPos(v)), v, 1e-3f) << v;
    const SliderRange linear{2.f, 4.f, 1.f};
    EXPECT_FLOAT_EQ(linear.ToPos(3.f), 0.25f);
    EXPECT_FLOAT_EQ(linear.ToFloat(0.75f), 5.f);
}

TEST(SliderRange, ClampKeepsTypedValuesInRange)
{
    const SliderRange r{10.f, 90.f, 1.f};
    EXPECT_EQ(r.Clamp(5.f), 10.f);
    // The upper end is 10 + 90 = 100.
    EXPECT_EQ(r.Clamp(150.f), 100.f);
    EXPECT_EQ(r.Clamp(42.f), 42.f);
    // The ends are 1 and 1 - 1 = 0, so they have to be put in order before clamping.
    const SliderRange reversed{1.f, -1.f, 1.f};  // max below min
    EXPECT_EQ(reversed.Clamp(2.f), 1.f);
    EXPECT_EQ(reversed.Clamp(-1.f), 0.f);
}
