#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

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

    // Lock-step, for input playback: a pass runs only when the main thread hands
    // one over with the played frame's time, and the main thread waits for it, so
    // a recording drives the race the same way on every run. Set before Run.
    void SetLockStep(bool on) { lockStep = on; }
    bool LockStep() const { return lockStep; }
    // Main thread, lock-step only, while Run runs or has ended: one pass of
    // exactly `seconds`; returns when it is done or the loop has ended.
    void StepOnce(double seconds);

    std::atomic<bool> loading{false};
    std::atomic<bool> inSimStep{false};

    static constexpr int NoSettingsSleepMs = 100;

private:
    void RunPass(const Hooks& hooks, double seconds);
    void RunFree(const Hooks& hooks);     // passes as fast as the sleep allows, real time
    void RunLockStep(const Hooks& hooks); // passes handed over by StepOnce

    std::atomic<bool> lockStep{false};
    std::mutex stepMutex;
    std::condition_variable stepChanged;
    bool stepPending = false; // a handed-over pass not yet done
    double stepSeconds = 0;
    bool ended = false;       // Run has returned
};
