// Lock-step: in input playback each played frame hands exactly its time to one
// simulation pass, so a recording drives the same race on every run.
#include "game/app/SimLoop.h"
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// Runs a lock-step loop on its own thread, with a pass hook that records the time it was given.
// Settings such as passLength are plain fields, so they are set before Start.
struct LockStepRun
{
    SimLoop loop;
    std::atomic<bool> quit{false};
    std::atomic<int> passes{0};
    std::mutex m;
    std::vector<double> times;
    std::chrono::milliseconds passLength{0};
    std::thread thread;

    void Start()
    {
        loop.SetLockStep(true);
        SimLoop::Hooks h;
        h.quit = [this] { return quit.load(); };
        h.hasSim = [] { return true; };
        h.pass = [this](double s)
        {
            // The sleep comes before the count, so passes rises only when a pass is at its end and
            // a step that returned early would still see the old number.
            if (passLength.count() > 0) std::this_thread::sleep_for(passLength);
            std::lock_guard<std::mutex> l(m);
            times.push_back(s);
            ++passes;
        };
        h.sleepMs = [] { return 1; };
        thread = std::thread([this, h] { loop.Run(h); });
    }
    ~LockStepRun()
    {
        quit = true;
        // A test may have joined the thread itself; destroying one that is still joinable would
        // end the program.
        if (thread.joinable()) thread.join();
    }
};

// StepOnce on another thread; false when it did not return in time.
bool StepReturns(SimLoop& loop, double seconds, std::chrono::milliseconds within)
{
    auto f = std::async(std::launch::async, [&loop, seconds] { loop.StepOnce(seconds); });
    return f.wait_for(within) == std::future_status::ready;
}
} // namespace

TEST(SimLoopLockStep, EachStepIsOnePassOfExactlyTheFrameTime)
{
    LockStepRun r;
    r.passLength = 5ms; // the main thread must wait for a slow pass, not run ahead
    r.Start();
    const std::vector<double> frames = {1.0 / 60.0, 1.0 / 20.0, 0.25, 1.0 / 60.0};
    for (size_t i = 0; i < frames.size(); ++i)
    {
        r.loop.StepOnce(frames[i]);
        // With the 5 ms pass, step 0 must leave 1 here; a StepOnce that did not wait would leave
        // 0.
        EXPECT_EQ(r.passes, int(i + 1)) << "step " << i << " returned before its pass ended";
    }
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(r.passes, int(frames.size())) << "no pass runs without a step";
    std::lock_guard<std::mutex> l(r.m);
    // Compared exactly: the 0.25 s frame must arrive whole, neither clamped nor split into smaller
    // passes.
    EXPECT_EQ(r.times, frames);
}

TEST(SimLoopLockStep, LoadingSkipsThePassButTheStepReturns)
{
    LockStepRun r;
    r.Start();
    r.loop.StepOnce(0.05);
    r.loop.BeginLoading(1);
    EXPECT_TRUE(StepReturns(r.loop, 0.05, 2s));
    EXPECT_EQ(r.passes, 1);
    r.loop.EndLoading();
    r.loop.StepOnce(0.05);
    // 2, not 3: the step taken while loading is dropped, not made up afterwards.
    EXPECT_EQ(r.passes, 2);
}

TEST(SimLoopLockStep, StepAfterTheLoopEndedDoesNotWait)
{
    LockStepRun r;
    r.Start();
    r.loop.StepOnce(0.01);
    r.quit = true;
    // Joined before the step, so Run has surely returned and no thread is left to take the time.
    r.thread.join();
    EXPECT_TRUE(StepReturns(r.loop, 0.01, 2s));
    EXPECT_EQ(r.passes, 1);
}

TEST(SimLoopLockStep, QuitWhileAStepWaitsReleasesIt)
{
    LockStepRun r;
    r.passLength = 300ms;
    r.Start();
    auto f = std::async(std::launch::async, [&r] { r.loop.StepOnce(0.01); });
    // 20 ms into a pass of 300 ms, so quit is set while the step is still waiting.
    std::this_thread::sleep_for(20ms);
    r.quit = true;
    EXPECT_EQ(f.wait_for(2s), std::future_status::ready);
    r.thread.join();
}

TEST(SimLoopLockStep, StepHandedOverBeforeTheThreadRunsIsKept)
{
    SimLoop loop;
    loop.SetLockStep(true);
    std::atomic<int> passes{0};
    std::atomic<bool> quit{false};
    auto step = std::async(std::launch::async, [&loop] { loop.StepOnce(0.02); });
    // Gives StepOnce time to hand over its 0.02 s before Run starts; the loop must then find it
    // waiting and run one pass.
    std::this_thread::sleep_for(30ms);
    SimLoop::Hooks h{[&] { return quit.load(); }, [] { return true; }, [&](double) { ++passes; }, [] { return 1; }};
    std::thread t([&] { loop.Run(h); });
    EXPECT_EQ(step.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(passes, 1);
    quit = true;
    t.join();
}
