#include "game/app/SimLoop.h"
#include <gtest/gtest.h>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// A stand-in for the game simulation: records the real time of every pass.
struct FakeSim
{
    std::atomic<bool> quit{false};
    std::atomic<bool> exists{true};
    std::atomic<bool> inPass{false};
    std::atomic<int> passes{0};
    std::atomic<int> sleepMs{1};
    std::chrono::milliseconds passLength{0};
    std::mutex m;
    std::vector<double> times;

    SimLoop::Hooks Hooks()
    {
        return {[this] { return quit.load(); }, [this] { return exists.load(); },
                [this](double dt)
                {
                    inPass = true;
                    if (passLength.count() > 0) std::this_thread::sleep_for(passLength);
                    {
                        std::lock_guard<std::mutex> l(m);
                        times.push_back(dt);
                    }
                    ++passes;
                    inPass = false;
                },
                [this] { return sleepMs.load(); }};
    }
    void WaitPasses(int n)
    {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (passes < n && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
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
    const int before = r.sim.passes;
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(r.sim.passes, before);
    EXPECT_FALSE(r.loop.inSimStep);

    r.loop.EndLoading();
    r.sim.WaitPasses(before + 1);
    std::lock_guard<std::mutex> l(r.sim.m);
    ASSERT_GT(r.sim.times.size(), size_t(before));
    EXPECT_LT(r.sim.times[before], 0.1); // one pass, not the 0.3 s of loading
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
