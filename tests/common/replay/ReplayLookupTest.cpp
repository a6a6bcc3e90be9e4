#include "ReplayTestData.h"
#include "common/replay/Replay2.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace vl;

namespace
{
// One player, frames at 1, 2, 3, 4 moving 10 m along x per second, turning about z.
Replay2 Line(int count = 4)
{
    Replay2 r;
    r.numPlayers = 1;
    r.Clear(true);
    for (int j = 0; j < count; ++j)
    {
        ReplayFrame f = MakeFrame(1.f + j, 4, 0, 0.f);
        f.pos[0] = 10.f * j;
        f.pos[1] = f.pos[2] = 0.f;
        const float a = 0.2f * j;
        f.rot[0] = f.rot[1] = 0.f;
        f.rot[2] = std::sin(a / 2);
        f.rot[3] = std::cos(a / 2);
        f.wheels[0].pos[0] = 10.f * j + 1.f;
        f.boost = static_cast<uint8_t>(10 + j);
        r.AddFrame(f, 0);
    }
    return r;
}
} // namespace

TEST(ReplayLookup, TimesAtBetweenAndPastFrames)
{
    struct Case
    {
        float t;
        bool result;
        float x;     // body x
        float angle; // turn about z
        int boost;
        float squeal;
    } cases[] = {
        {0.5f, true, 0.f, 0.f, 10, 0.25f},   // before the first frame: frame 0
        {1.f, true, 0.f, 0.f, 10, 0.25f},    // at frame 0
        {2.f, true, 10.f, 0.2f, 11, 0.25f},  // at frame 1
        {2.5f, true, 15.f, 0.3f, 11, 0.25f}, // carried forward along the stretch 0..1
        {3.25f, true, 22.5f, 0.45f, 12, 0.25f}, {4.f, true, 30.f, 0.6f, 0, 0.f}, // the end: length reached
        {5.f, false, 30.f, 0.6f, 0, 0.f}, // past the end: held at the length, zeroed
    };
    for (bool backwards : {false, true})
    {
        Replay2 r = Line();
        for (int k = 0; k < 7; ++k)
        {
            const Case& c = cases[backwards ? 6 - k : k];
            ReplayFrame out;
            EXPECT_EQ(r.GetFrame(c.t, out, 0), c.result) << c.t;
            EXPECT_NEAR(out.pos[0], c.x, 1e-4) << c.t;
            EXPECT_NEAR(2 * std::atan2(out.rot[2], out.rot[3]), c.angle, 1e-4) << c.t;
            EXPECT_EQ(out.boost, c.boost) << c.t;
            EXPECT_EQ(static_cast<float>(out.wheels[1].squeal), c.squeal) << c.t;
            EXPECT_NEAR(out.wheels[0].pos[0], c.x + 1.f, 1e-4) << c.t;
        }
    }
}

TEST(ReplayLookup, ShortListsAndEqualTimes)
{
    Replay2 one = Line(1);
    ReplayFrame out;
    out.boost = 77;
    EXPECT_FALSE(one.GetFrame(1.f, out, 0));
    EXPECT_EQ(out.boost, 77);

    Replay2 empty;
    EXPECT_FALSE(empty.GetFrame(1.f, out, 0));

    // Equal times can only come from a second player, which AddFrame never checks.
    Replay2 r;
    r.numPlayers = 2;
    r.Clear(true);
    for (float t : {1.f, 2.f, 2.f, 3.f})
    {
        ReplayFrame f = MakeFrame(t, 4, 0, t * 10.f);
        r.AddFrame(f, 1);
    }
    r.time = 3.f;
    EXPECT_TRUE(r.GetFrame(2.5f, out, 1));
    EXPECT_EQ(out.pos[0], 20.f); // frame 2 as it is, not stretched over a zero interval
}

TEST(ReplayLookup, AddDeleteAndCopy)
{
    Replay2 r;
    r.numPlayers = 2;
    r.Clear(true);
    r.AddFrame(MakeFrame(1.f, 4, 0, 0.f), 0);
    r.AddFrame(MakeFrame(1.f, 4, 0, 0.f), 0); // not after the length: dropped
    EXPECT_EQ(r.GetNumFrames(), 1);
    r.AddFrame(MakeFrame(0.5f, 4, 0, 0.f), 1); // other players: always, and set the length
    EXPECT_EQ(r.frames[1].size(), 1u);
    EXPECT_EQ(r.GetTimeLength(), 0.5f);

    Replay2 d = Line();
    d.DeleteFrames(0, 3.f);
    EXPECT_EQ(d.GetNumFrames(), 2);
    EXPECT_EQ(d.GetTimeLength(), 3.f);
    d.DeleteFrames(0, 0.f);
    EXPECT_EQ(d.GetNumFrames(), 0);
    EXPECT_EQ(d.GetTimeLength(), 0.f);
    d.DeleteFrames(0, 9.f); // empty list: nothing happens
    EXPECT_EQ(d.GetTimeLength(), 0.f);

    Replay2 c;
    c.CopyFrom(Line());
    EXPECT_EQ(c.numPlayers, 1);
    EXPECT_EQ(c.GetNumFrames(), 4);
    EXPECT_EQ(c.GetTimeLength(), 4.f);
}

TEST(ReplayLookup, LastHitIntensityNeedsTwoFrames)
{
    Replay2 r;
    r.numPlayers = 1;
    r.Clear(true);
    EXPECT_EQ(static_cast<float>(r.GetLastHitIntensity(0)), 0.f);
    r.AddFrame(MakeFrame(1.f, 4, 0, 0.f), 0);
    EXPECT_EQ(static_cast<float>(r.GetLastHitIntensity(0)), 0.f);
    r.AddFrame(MakeFrame(2.f, 4, 0, 0.f), 0);
    EXPECT_EQ(static_cast<float>(r.GetLastHitIntensity(0)), 2.5f);
}
