#pragma once
#include <atomic>
#include <functional>

class GameSim;

// One pass of the simulation thread: hands the real time since the previous
// pass to the simulation. While a race loads the pass is skipped and that
// time is dropped, so a long load never turns into a burst of ticks.
class SimPass
{
public:
    using Clock = std::function<double()>; // seconds, monotonic

    explicit SimPass(Clock clock);
    bool Run(GameSim& sim); // false: the simulation failed

    std::atomic<bool> loading{false}; // set by NewGame, cleared by the last loading stage
    std::atomic<bool> inStep{false};  // NewGame waits until this is clear

private:
    Clock clock;
    double last;
};
