#include "game/app/SimLoop.h"
#include <OgreTimer.h>
#include <cassert>
#include <chrono>
#include <thread>

void SimLoop::Run(const Hooks& hooks)
{
    assert(hooks.quit && hooks.hasSim && hooks.pass && hooks.sleepMs);
    if (lockStep)
        RunLockStep(hooks);
    else
        RunFree(hooks);
    {
        std::lock_guard<std::mutex> l(stepMutex);
        ended = true;
    }
    stepChanged.notify_all();
}

void SimLoop::RunFree(const Hooks& hooks)
{
    Ogre::Timer timer;
    timer.reset();
    while (!hooks.quit())
    {
        // Measured in every pass, also while loading, so load time never reaches the simulation.
        const unsigned long us = timer.getMicroseconds();
        timer.reset();
        RunPass(hooks, us * 0.000001);

        const int ms = hooks.sleepMs();
        if (ms > 0)
            std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
    }
}

void SimLoop::RunPass(const Hooks& hooks, double seconds)
{
    // Raised before loading is tested: either we see loading, or BeginLoading sees us in a pass.
    inSimStep = true;
    if (!loading && !hooks.quit() && hooks.hasSim()) hooks.pass(seconds);
    inSimStep = false;
}

void SimLoop::BeginLoading(int sleepMs)
{
    loading = true;
    const int ms = sleepMs > 0 ? sleepMs : 1;
    while (inSimStep) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SimLoop::RunLockStep(const Hooks& hooks)
{
    std::unique_lock<std::mutex> l(stepMutex);
    while (!hooks.quit())
    {
        // Woken now and then to see the quit flag, which nobody signals.
        if (!stepChanged.wait_for(l, std::chrono::milliseconds(5), [this] { return stepPending; })) continue;
        const double seconds = stepSeconds;
        l.unlock();
        RunPass(hooks, seconds);
        l.lock();
        stepPending = false;
        stepChanged.notify_all();
    }
}

void SimLoop::StepOnce(double seconds)
{
    assert(lockStep);
    std::unique_lock<std::mutex> l(stepMutex);
    if (ended) return;
    stepSeconds = seconds;
    stepPending = true;
    stepChanged.notify_all();
    stepChanged.wait(l, [this] { return !stepPending || ended; });
    stepPending = false;
}
