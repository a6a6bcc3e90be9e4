/*
 * Steps single controls through time and checks where their value lands. A direction that is set
 * leaves a pending entry, which the next update spends even if the key is already up; later
 * updates follow the directions still held, and with none held the value runs back to its initial
 * value. All movement is speed times elapsed time, limited to 0 to 1. The last test also watches a
 * channel to see which changes are passed on.
 */
#include "input/Channel.h"
#include "input/Control.h"
#include <gtest/gtest.h>

using namespace ICS;

namespace
{
// Moves 0.1 * 30 = 3 units per second and returns to its initial value when let go.
Control axis(float initial)
{
    return Control("axis", false, true, initial, 0.1f, 30.f, true, false);
}
// Uses MAX_STEP for both step size and rate, so one frame of nonzero length takes it from end to
// end.
Control button()
{
    return Control("button", false, true, 0.f, MAX_STEP, MAX_STEP, false, false);
}
} // namespace

TEST(Control, HeldIncreaseRampsThreePerSecondAndStopsAtOne)
{
    Control c = axis(0.5f);
    c.setChangingDirection(INCREASE);
    // 3 units per second over a twelfth of a second is 0.25, so 0.5 becomes 0.75.
    c.update(1.f / 12); // pending entry: a twelfth of a second
    EXPECT_NEAR(c.getValue(), 0.75f, 1e-5);
    c.update(1.f / 12); // held
    EXPECT_NEAR(c.getValue(), 1.f, 1e-5);
    c.update(1.f);
    EXPECT_EQ(c.getValue(), 1.f);
}

TEST(Control, PressAndReleaseInOneFrameStillMoveThatFrame)
{
    Control c = axis(0.f);
    c.setChangingDirection(INCREASE);
    // Clearing the direction before any update must not drop the pending entry, or a tap shorter
    // than a frame would be lost. The frame of 0.1 s then moves 3 * 0.1 = 0.3.
    c.clearChangingDirection(INCREASE);
    c.update(0.1f);
    EXPECT_NEAR(c.getValue(), 0.3f, 1e-5);
    EXPECT_TRUE(c.getPendingDirections().empty());
    // Nothing is held or pending now, so the value falls back by 3 * 0.05 = 0.15.
    c.update(0.05f); // auto-reverse
    EXPECT_NEAR(c.getValue(), 0.15f, 1e-5);
    c.update(1.f);
    EXPECT_EQ(c.getValue(), 0.f);
}

TEST(Control, BothDirectionsHeldStayPutWithoutAutoReverse)
{
    Control c = axis(0.5f);
    // Starting away from the initial 0.5 makes a wrong auto-reverse visible: it would pull 0.7
    // down.
    c.setValue(0.7f);
    c.setChangingDirection(INCREASE);
    c.setChangingDirection(DECREASE);
    // Half of 0.01 s each way is +0.015 and -0.015, which cancel.
    c.update(0.01f); // each pending entry gets half the frame
    EXPECT_NEAR(c.getValue(), 0.7f, 1e-5);
    c.update(0.5f); // held: factor of 5 is 0
    EXPECT_NEAR(c.getValue(), 0.7f, 1e-5);
}

TEST(Control, AutoReverseStopsAtTheInitialValueFromEitherSide)
{
    Control c = axis(0.5f);
    c.setValue(0.6f);
    // A whole second allows a move of 3 units, so the value has to be stopped at 0.5 instead of
    // swinging past it.
    c.update(1.f);
    EXPECT_EQ(c.getValue(), 0.5f);
    c.setValue(0.45f);
    // From below it climbs 0.03 a frame: 0.45, 0.48, then 0.51 is cut to exactly 0.5.
    c.update(0.01f);
    EXPECT_NEAR(c.getValue(), 0.48f, 1e-5);
    c.update(0.01f);
    EXPECT_EQ(c.getValue(), 0.5f);
    c.setIgnoreAutoReverse(true); // an axis holds it
    c.setValue(0.9f);
    c.update(1.f);
    EXPECT_FLOAT_EQ(c.getValue(), 0.9f);
}

TEST(Control, MaxSpeedJumpsToTheLimits)
{
    Control c = button();
    c.setChangingDirection(INCREASE);
    c.update(0.016f);
    EXPECT_EQ(c.getValue(), 1.f);
    c.update(0.f); // unbounded speed for no time moves nothing
    EXPECT_EQ(c.getValue(), 1.f);
    // The return to the initial value runs at the same unbounded speed, so release takes one frame
    // too.
    c.clearChangingDirection(INCREASE);
    c.update(0.016f);
    EXPECT_EQ(c.getValue(), 0.f);

    Control half("h", false, true, 0.f, MAX_STEP, 0.f, false, false); // MAX with 0: no speed
    half.setChangingDirection(INCREASE);
    half.update(1.f);
    EXPECT_EQ(half.getValue(), 0.f);
}

TEST(Control, ValuesClampAndUnchangedValuesTellNoChannel)
{
    struct CountingListener : ChannelListener
    {
        int calls = 0;
        void onChannelChanged(Channel*, float, float) override { ++calls; }
    } l;
    Control c = axis(0.f);
    Channel ch(0);
    c.attachToChannel(&ch, DIRECT, 1.f);
    ch.listeners().push_back(&l);
    // Clamping comes before the comparison with the current value: 2 becomes 1, a real change and
    // one call, while 5 also becomes 1 and is no change.
    c.setValue(2.f);
    EXPECT_EQ(c.getValue(), 1.f);
    EXPECT_EQ(l.calls, 1);
    c.setValue(5.f); // clamps to the value it has
    EXPECT_EQ(l.calls, 1);
    c.setValue(-1.f);
    EXPECT_EQ(c.getValue(), 0.f);
    // NaN must not be stored; the control stays at the 0 it already had.
    c.setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(c.getValue(), 0.f);
}
