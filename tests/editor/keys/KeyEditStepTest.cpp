#include "keys/KeyEditStep.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(KeyEditStep, ScalesWithTheFrameAndTheModifiers)
{
    struct Case
    {
        float dt;
        bool shift, ctrl;
        float step;
    };
    const Case cases[] = {
        {0.05f, false, false, 1.f},   // 20 x 0.05
        {0.05f, true, false, 0.05f},  // Shift: 0.05 x
        {0.05f, false, true, 4.f},    // Ctrl: 4 x
        {0.05f, true, true, 0.05f},   // Shift wins
        {3.f, false, true, 8.f},      // a stall counts as 0.1 s
        {-0.5f, false, false, 0.f},   // a clock going back moves nothing
        {NAN, false, false, 0.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(KeyEditStep(c.dt, c.shift, c.ctrl), c.step) << c.dt;
}

TEST(KeyEditStep, SizesNeverReachZero)
{
    // The largest step there is, shrinking all the time: the size stays positive.
    float size = 20.f;
    for (int i = 0; i < 1000; ++i) size = ScaleByStep(size, KeyEditStep(10.f, false, true), 0.1f, -1);
    EXPECT_GT(size, 0.f);
    EXPECT_FLOAT_EQ(ScaleByStep(10.f, 1.f, 0.1f, 1), 11.f);
    EXPECT_FLOAT_EQ(ScaleByStep(10.f, 1.f, 0.1f, -1), 9.f);
}

TEST(KeyEditStep, WheelStepsThePickedItemAndWraps)
{
    struct Case
    {
        int picked, count, wheel, step, result;
    };
    const Case cases[] = {
        {0, 3, 1, 10, 2},  // away from the user with Alt: 0 + 3 - 10 = -7, wraps to 2
        {-1, 3, -1, 1, 0}, // towards the user from none picks the first
        {-1, 5, -1, 1, 0},
        {2, 3, -1, 1, 0},  // past the last to the first
        {0, 3, 1, 1, 2},   // back from the first to the last
        {1, 4, -2, 4, 1},  // two notches of 4 in a list of 4
        {1, 0, 1, 1, 1},   // an empty list keeps the pick
        {1, 3, 0, 1, 1},   // no turn, no change
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelPicked(c.picked, c.count, c.wheel, c.step), c.result)
            << c.picked << " " << c.count << " " << c.wheel << " " << c.step;
}
