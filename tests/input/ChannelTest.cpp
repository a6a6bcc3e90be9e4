/*
 * Exercises the channel side of the input model: attached controls add up to a raw value, a curve
 * of points turns that into the filtered value, and listeners are told when the filtered value
 * changes. Controls push into the channel through setValue on the control, while some tests drive
 * the channel directly. A channel begins at 0.5 with one straight interval from (0, 0) to (1, 1),
 * and accepted filter intervals reshape that curve.
 */
#include "input/Channel.h"
#include "input/Control.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace ICS;

namespace
{
// The default step of 0.1 at 30 steps per second gives 3 units per second; these tests set values
// directly, so mainly the initial value matters here.
Control makeControl(float initial, float stepSize = 0.1f, float steps = 30.f, bool autoReverse = true)
{
    return Control("c", false, autoReverse, initial, stepSize, steps, true, false);
}

// Stores the channel's number rather than its pointer, so a test can compare plain values after
// the call has returned.
struct RecordingListener : ChannelListener
{
    void onChannelChanged(Channel* c, float current, float previous) override
    {
        calls.push_back({c->getNumber(), current, previous});
    }
    struct Call
    {
        int channel;
        float current, previous;
    };
    std::vector<Call> calls;
};
} // namespace

TEST(Channel, FreshChannelReadsHalfAndEndsReadThemselves)
{
    Channel ch(3);
    EXPECT_EQ(ch.getNumber(), 3);
    EXPECT_FLOAT_EQ(ch.getValue(), 0.5f);
    // With a curve in place the ends are still compared exactly, not within a tolerance: 0 must
    // give 0 and 1 must give 1.
    ch.addFilterInterval(0.f, 0.f, 0.25f, 0.1f, 0.5f, 0.5f, 0.1f);
    ch.setValue(0.f);
    EXPECT_EQ(ch.getValue(), 0.f);
    ch.setValue(1.f);
    EXPECT_EQ(ch.getValue(), 1.f);
}

TEST(Channel, ValuesOutsideTheCurveReadMinusOne)
{
    // With an initial value of 0, a control at 1 adds -1 through an inverse attachment and 1
    // through a direct one. Two direct controls therefore sum to 2, which shows that the raw value
    // is not clamped.
    Control c = makeControl(0.f);
    Control d = makeControl(0.f);
    Channel inverse(0), twice(1);
    c.attachToChannel(&inverse, INVERSE, 1.f);
    c.attachToChannel(&twice, DIRECT, 1.f);
    d.attachToChannel(&twice, DIRECT, 1.f);
    c.setValue(1.f);
    d.setValue(1.f);
    EXPECT_FLOAT_EQ(inverse.getRawValue(), -1.f);
    EXPECT_EQ(inverse.getValue(), -1.f);
    EXPECT_FLOAT_EQ(twice.getRawValue(), 2.f);
    // The raw 2 is what proves the -1 marker for a value off the curve; the inverse channel would
    // read -1 even if its raw value were passed straight through.
    EXPECT_EQ(twice.getValue(), -1.f);
}

TEST(Channel, BezierIntervalBendsOnlyItsStretch)
{
    Channel ch(0);
    ASSERT_TRUE(ch.addFilterInterval(0.f, 0.f, 0.25f, 0.1f, 0.5f, 0.5f, 0.1f));
    const auto& pts = ch.getPoints();
    ASSERT_GT(pts.size(), 3u);
    EXPECT_EQ(pts.front(), std::make_pair(0.f, 0.f));
    EXPECT_EQ(pts.back(), std::make_pair(1.f, 1.f));
    bool hasHalf = false;
    for (size_t i = 1; i < pts.size(); ++i)
    {
        // The x values must rise strictly, since two points with the same x would leave a segment
        // of no width to interpolate over.
        EXPECT_LT(pts[i - 1].first, pts[i].first);
        hasHalf |= pts[i] == std::make_pair(0.5f, 0.5f);
        // No point but the last lies beyond 0.5, so the rest of the curve is one straight segment
        // to (1, 1).
        if (i + 1 < pts.size()) EXPECT_LE(pts[i].first, 0.5f);
    }
    EXPECT_TRUE(hasHalf);
    // The added bezier interval and the straight remainder make two.
    EXPECT_EQ(ch.getIntervals().size(), 2u);

    ch.setValue(0.75f); // linear from (0.5, 0.5) to (1, 1)
    EXPECT_FLOAT_EQ(ch.getValue(), 0.75f);
    ch.setValue(0.25f); // bent below the diagonal
    // A quadratic curve over these three points gives 0.5 * 0.1 + 0.25 * 0.5 = 0.175 at x = 0.25,
    // hence the bound of 0.2.
    EXPECT_LT(ch.getValue(), 0.2f);
    EXPECT_GT(ch.getValue(), 0.f);
}

TEST(Channel, IntervalsThatWouldNeverEndAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case would keep a loop that adds the step until it reaches the end from finishing or
    // making sense. The step of 1e-12 is positive, yet a float sum stops growing long before 1
    // because the addition rounds away.
    struct Case
    {
        const char* what;
        float startX, endX, step;
    } cases[] = {
        {"zero step", 0.f, 1.f, 0.f},      {"negative step", 0.f, 1.f, -0.1f},
        {"reversed ends", 1.f, 0.f, 0.1f}, {"NaN step", 0.f, 1.f, nan},
        {"NaN end", 0.f, nan, 0.1f},       {"vanishing step", 0.f, 1.f, 1e-12f},
    };
    for (const Case& c : cases)
    {
        Channel ch(0);
        EXPECT_FALSE(ch.addFilterInterval(c.startX, 0.f, 0.5f, 0.5f, c.endX, 1.f, c.step)) << c.what;
        // A refused interval must leave the curve as it was: one interval and its two end points.
        EXPECT_EQ(ch.getIntervals().size(), 1u) << c.what;
        EXPECT_EQ(ch.getPoints().size(), 2u) << c.what;
    }
    Channel same(0); // equal ends: one sample, then done
    EXPECT_TRUE(same.addFilterInterval(0.5f, 0.f, 0.5f, 0.5f, 0.5f, 1.f, 0.1f));
}

TEST(Channel, ListenersHearFilteredChangesOnly)
{
    Channel ch(7);
    RecordingListener l;
    ch.listeners().push_back(&l);
    ch.setValue(0.5f); // unchanged
    EXPECT_TRUE(l.calls.empty());
    // The previous value reported is 0.5, where the channel began, although no earlier call was
    // made to this listener.
    ch.setValue(1.f);
    ASSERT_EQ(l.calls.size(), 1u);
    EXPECT_EQ(l.calls[0].channel, 7);
    EXPECT_EQ(l.calls[0].current, 1.f);
    EXPECT_EQ(l.calls[0].previous, 0.5f);
}

TEST(Channel, AttachmentLookup)
{
    Control a = makeControl(0.f), b = makeControl(0.f);
    Channel ch(0);
    a.attachToChannel(&ch, INVERSE, 0.5f);
    ChannelAttachment found = ch.getControlAttachment(&a);
    EXPECT_EQ(found.control, &a);
    EXPECT_EQ(found.direction, INVERSE);
    EXPECT_EQ(found.percentage, 0.5f);
    // A control that is not attached yields a filler record, so callers must test the control
    // pointer; DIRECT alone says nothing.
    ChannelAttachment none = ch.getControlAttachment(&b);
    EXPECT_EQ(none.control, nullptr);
    EXPECT_EQ(none.direction, DIRECT);
    EXPECT_EQ(none.percentage, 0.f);
}

TEST(Channel, PercentageScalesAroundTheInitialValue)
{
    Control c = makeControl(0.5f);
    Channel ch(0);
    c.attachToChannel(&ch, DIRECT, 0.5f);
    // The percentage scales the distance from the initial value: 0.5 + 0.5 * (1 - 0.5) = 0.75.
    // Scaling the value itself would give 0.5.
    c.setValue(1.f);
    EXPECT_FLOAT_EQ(ch.getRawValue(), 0.75f);
}
