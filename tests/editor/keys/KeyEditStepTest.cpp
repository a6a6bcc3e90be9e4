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
