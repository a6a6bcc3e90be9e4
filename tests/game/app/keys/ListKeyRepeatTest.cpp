#include "game/app/keys/ListKeyRepeat.h"
#include <gtest/gtest.h>

namespace
{
using K = ListKeyRepeat;
constexpr float Frame = 0.02f; // 50 frames a second

// Rows moved over `frames` frames with the same keys held.
std::vector<int> Hold(ListKeyRepeat& r, std::initializer_list<K::Key> keys, int frames, bool ctrl = false,
                      bool alt = false)
{
    bool held[K::KeyCount] = {};
    for (K::Key k : keys) held[k] = true;
    std::vector<int> all;
    for (int i = 0; i < frames; ++i)
        for (int s : r.Update(held, ctrl, alt, Frame)) all.push_back(s);
    return all;
}
} // namespace

TEST(ListKeyRepeat, StepsByKeyAndModifier)
{
    struct Case
    {
        K::Key key;
        bool ctrl, alt;
        int step;
    } cases[] = {
        {K::Down, false, false, 1},    {K::Up, false, false, -1},      {K::PageDown, false, false, 8},
        {K::PageUp, false, false, -8}, {K::Down, true, false, 4},      {K::PageDown, true, false, 32},
        {K::Up, false, true, -16},     {K::PageUp, false, true, -64},  {K::Down, true, true, 16}, // Alt wins
    };
    for (const Case& c : cases) EXPECT_EQ(K::Step(c.key, c.ctrl, c.alt), c.step) << int(c.key);
}

TEST(ListKeyRepeat, MovesAtOnceThenEveryDelay)
{
    ListKeyRepeat r;
    EXPECT_EQ(Hold(r, {K::Down}, 1), (std::vector<int>{1})); // the first held frame
    // The next move waits the delay: 0.15 s is 7.5 frames, so it comes on the 8th.
    EXPECT_TRUE(Hold(r, {K::Down}, 7).empty());
    EXPECT_EQ(Hold(r, {K::Down}, 1), (std::vector<int>{1}));
    // Held on: one move every 8 frames.
    EXPECT_EQ(Hold(r, {K::Down}, 80).size(), 10u);
}

TEST(ListKeyRepeat, OnlyTheFirstHeldKeyMovesAndReleaseStartsAfresh)
{
    ListKeyRepeat r;
    // Down comes before Up in the order: holding both moves down only.
    EXPECT_EQ(Hold(r, {K::Up, K::Down}, 1), (std::vector<int>{1}));
    // Released: the next press moves at once again, with no wait left over.
    EXPECT_TRUE(Hold(r, {}, 1).empty());
    EXPECT_EQ(Hold(r, {K::PageUp}, 1, true), (std::vector<int>{-32}));
    EXPECT_TRUE(Hold(r, {}, 1).empty());
    EXPECT_EQ(Hold(r, {K::Down}, 1), (std::vector<int>{1}));
}
