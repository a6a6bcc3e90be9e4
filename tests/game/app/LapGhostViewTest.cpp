// The lap ghost as the main thread sees it while the simulation thread saves laps: every
// read is one whole lap's values, never the length of one and the frames of another.
#include "game/app/LapGhostView.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace
{
vl::Replay2 Lap(float length, int frames)
{
    vl::Replay2 r;
    r.InitHeader("Test1-Flat", false, true);
    r.numPlayers = 1;
    r.ResizePlayerLists();
    r.Clear(true);
    for (int i = 0; i < frames; ++i)
    {
        vl::ReplayFrame f;
        f.time = length * float(i) / float(frames - 1);
        r.AddFrame(f, 0);
    }
    return r;
}
} // namespace

TEST(LapGhostView, ReadsAreWholeLaps)
{
    const vl::Replay2 shortLap = Lap(31.25f, 40), none = [] {
        vl::Replay2 r;
        r.InitHeader("", false, true);
        return r;
    }();
    LapGhostView view;
    EXPECT_FALSE(view.Read().hasFrames) << "nothing before a ghost is set";

    view.Set(shortLap, true);
    const LapGhostView::Values a = view.Read();
    EXPECT_TRUE(a.hasFrames);
    EXPECT_TRUE(a.otherCar);
    EXPECT_EQ(a.length, shortLap.GetTimeLength());
    view.Set(none, false);
    EXPECT_FALSE(view.Read().hasFrames);
    EXPECT_FALSE(view.Read().otherCar);
    EXPECT_EQ(view.Read().length, none.GetTimeLength()) << "an empty ghost's own length, kept as it is";

    // One thread saves laps in turn as the simulation does, another reads as a frame does.
    const vl::Replay2 longLap = Lap(88.5f, 120);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) view.Set(i % 2 ? longLap : shortLap, i % 2 == 1);
        done = true;
    });
    int reads = 0, torn = 0;
    while (!done || reads < 1000)
    {
        const LapGhostView::Values v = view.Read();
        const bool isShort = v.hasFrames && !v.otherCar && v.length == shortLap.GetTimeLength();
        const bool isLong = v.hasFrames && v.otherCar && v.length == longLap.GetTimeLength();
        const bool isNone = !v.hasFrames && !v.otherCar;
        torn += isShort || isLong || isNone ? 0 : 1;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}
