#pragma once
#include <atomic>
#include <functional>

// The simulation thread's loop, and the race loader's handshake with it: while
// `loading` is set no pass runs, so a load never tears down what a pass uses.
class SimLoop
{
public:
    struct Hooks
    {
        std::function<bool()> quit;       // the graphics system's quit flag
        std::function<bool()> hasSim;     // a simulation exists
        std::function<void(double)> pass; // one simulation pass (seconds of real time) and its post-step work
        std::function<int()> sleepMs;     // pause after each pass; 0 or less: none
    };

    // The thread's body: runs until quit() is true.
    void Run(const Hooks& hooks);

    // Main thread: stop passes from starting and wait for a running one to end.
    void BeginLoading(int sleepMs);
    void EndLoading() { loading = false; }

    std::atomic<bool> loading{false};
    std::atomic<bool> inSimStep{false};

    static constexpr int NoSettingsSleepMs = 100;

private:
    void RunPass(const Hooks& hooks, double seconds);
};
