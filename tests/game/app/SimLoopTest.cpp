#include "game/app/SimLoop.h"
#include <gtest/gtest.h>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
using Clock = std::chrono::steady_clock; // the clock the loop's timer reads

// A stand-in for the game simulation: records the real time of every pass, when each
// pass began and when each round of the loop asked for its sleep.
struct FakeSim
{
    std::atomic<bool> quit{false};
    std::atomic<bool> exists{true};
    std::atomic<bool> inPass{false};
    std::atomic<int> passes{0};
    std::atomic<int> sleepMs{1};
    std::atomic<int> rounds{0}; // sleeps asked for: one a round of the loop, with or without a pass
    std::chrono::milliseconds passLength{0};
    std::mutex m;
    std::vector<double> times;
    std::vector<Clock::time_point> passAt, sleepAt;

    SimLoop::Hooks Hooks()
    {
        return {[this] { return quit.load(); }, [this] { return exists.load(); },
                [this](double dt)
                {
                    const Clock::time_point at = Clock::now();
                    inPass = true;
                    if (passLength.count() > 0) std::this_thread::sleep_for(passLength);
                    {
                        std::lock_guard<std::mutex> l(m);
                        times.push_back(dt);
                        passAt.push_back(at);
                    }
                    ++passes;
                    inPass = false;
                },
                [this]
                {
                    {
                        std::lock_guard<std::mutex> l(m);
                        sleepAt.push_back(Clock::now());
                    }
                    ++rounds;
                    return sleepMs.load();
                }};
    }
    void WaitPasses(int n) { WaitFor(passes, n); }
    void WaitRounds(int n) { WaitFor(rounds, n); }
    static void WaitFor(const std::atomic<int>& count, int n)
    {
        const auto end = Clock::now() + 20s; // only a stalled loop takes this long
        while (count < n && Clock::now() < end) std::this_thread::sleep_for(1ms);
    }
};

struct Running
{
    SimLoop loop;
    FakeSim sim;
    std::thread thread;
    void Start()
    {
        thread = std::thread([this] { loop.Run(sim.Hooks()); });
    }
    ~Running()
    {
        sim.quit = true;
        if (thread.joinable()) thread.join();
    }
};
} // namespace

TEST(SimLoop, NoPassWhileLoadingAndLoadTimeIsNotHandedOver)
{
    Running r;
    r.Start();
    r.sim.WaitPasses(3);
    r.loop.BeginLoading(1);
    const int before = r.sim.passes, roundsBefore = r.sim.rounds;
    // Decided by the loop's own rounds, not by how long they take on a busy machine.
    constexpr int LoadingRounds = 50;
    r.sim.WaitRounds(roundsBefore + LoadingRounds);
    ASSERT_GE(r.sim.rounds, roundsBefore + LoadingRounds) << "the loop stalled while loading";
    EXPECT_EQ(r.sim.passes, before);
    EXPECT_FALSE(r.loop.inSimStep);

    r.loop.EndLoading();
    r.sim.WaitPasses(before + 1);
    std::lock_guard<std::mutex> l(r.sim.m);
    ASSERT_GT(r.sim.times.size(), size_t(before));
    // The first pass after loading gets the time since the round before it, which began
    // after the round before that asked for its sleep. Had the loop kept its timer from
    // the last pass, that time would reach back over all the loading rounds.
    const Clock::time_point passAt = r.sim.passAt[size_t(before)];
    std::vector<Clock::time_point> earlier;
    for (const Clock::time_point& t : r.sim.sleepAt)
        if (t < passAt) earlier.push_back(t);
    ASSERT_GE(earlier.size(), size_t(roundsBefore + LoadingRounds));
    const double bound = std::chrono::duration<double>(passAt - earlier[earlier.size() - 2]).count();
    const double loading = std::chrono::duration<double>(passAt - earlier[size_t(roundsBefore)]).count();
    EXPECT_LE(r.sim.times[before], bound) << "the loading rounds took " << loading << " s";
    EXPECT_GT(r.sim.times[before], 0.0);
}

TEST(SimLoop, BeginLoadingWaitsForTheRunningPass)
{
    Running r;
    r.sim.passLength = 20ms;
    r.sim.sleepMs = 0;
    r.Start();
    for (int i = 0; i < 10; ++i)
    {
        r.sim.WaitPasses(r.sim.passes + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(i * 3 % 20));
        r.loop.BeginLoading(1);
        EXPECT_FALSE(r.sim.inPass) << "round " << i;
        const int n = r.sim.passes;
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(r.sim.passes, n) << "round " << i;
        r.loop.EndLoading();
    }
}

TEST(SimLoop, ZeroSleepRunsPassesBackToBack)
{
    Running r;
    r.sim.sleepMs = 0;
    r.Start();
    std::this_thread::sleep_for(100ms);
    EXPECT_GT(r.sim.passes, 200); // sleeping 1 ms per pass would give fewer than 100
}

TEST(SimLoop, SleepsBetweenPasses)
{
    Running r;
    r.sim.sleepMs = 20;
    r.Start();
    std::this_thread::sleep_for(200ms);
    EXPECT_LE(r.sim.passes, 11);
    EXPECT_GE(r.sim.passes, 3);
}

TEST(SimLoop, NoSimulationNoPassAndQuitEndsTheThread)
{
    Running r;
    r.sim.exists = false;
    r.Start();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(r.sim.passes, 0);
    r.sim.quit = true;
    r.thread.join();
    EXPECT_FALSE(r.loop.inSimStep);
}
