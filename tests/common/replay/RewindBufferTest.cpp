/*
 * Checks the rewind states kept per player and looked up by time. At makes x ten times the time,
 * so a result shows which state it came from.
 */
#include "common/replay/RewindBuffer.h"
#include <gtest/gtest.h>

using namespace vl;

namespace
{
RewindState At(double t)
{
    RewindState s;
    s.time = t;
    s.pos[0] = static_cast<float>(t * 10);
    return s;
}
} // namespace

TEST(RewindBuffer, StatesByTime)
{
    RewindBuffer b;
    for (double t : {1.0, 2.0, 3.0, 4.0}) b.Add(At(t), 2);
    // The last state is not returned even at its own time: 4.0 gives the one before it, x = 30.
    // Past the end Get fails but still fills out.
    struct Case
    {
        double t;
        bool ok;
        float x;
    } cases[] = {
        {0.5, true, 10.f}, {2.0, true, 20.f}, {2.5, true, 20.f}, {4.0, true, 30.f}, {9.0, false, 30.f}};
    // Asking in falling order too shows that earlier lookups do not matter.
    for (bool backwards : {false, true})
        for (int k = 0; k < 5; ++k)
        {
            const Case& c = cases[backwards ? 4 - k : k];
            RewindState out;
            EXPECT_EQ(b.Get(c.t, out, 2), c.ok) << c.t;
            EXPECT_EQ(out.pos[0], c.x) << c.t;
        }
}

TEST(RewindBuffer, AddingCutsTheFutureAndClearEmpties)
{
    RewindBuffer b;
    for (double t : {1.0, 2.0, 3.0}) b.Add(At(t), 0);
    b.Add(At(3.0), 0); // same time replaces
    EXPECT_EQ(b.Count(0), 3);
    // Removes 2.0 and 3.0, leaving 1.0 and 1.5.
    b.Add(At(1.5), 0);
    EXPECT_EQ(b.Count(0), 2);
    b.Add(At(0.5), 0); // older than all
    EXPECT_EQ(b.Count(0), 1);
    RewindState out;
    EXPECT_FALSE(b.Get(0.5, out, 0)); // one state
    b.Add(At(1.0), 5);
    b.Add(At(2.0), 5);
    b.Clear();
    for (int p = 0; p < RewindBuffer::Players; ++p) EXPECT_FALSE(b.Get(1.0, out, p));
}
