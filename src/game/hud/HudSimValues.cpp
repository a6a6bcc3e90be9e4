/*
 * Copies lap times and the start countdown out of the simulation into one block of values that the
 * HUD reads as a whole.
 */
#include "game/hud/HudSimValues.h"
#include "vehicle/GameSim.h"
#include <algorithm>

void HudSimValues::Publish(const GameSim& sim, bool reversed)
{
    Values v;
    const LapTimer& t = sim.lapTimer;
    v.count = std::min(int(t.Count()), MaxCars);
    for (int i = 0; i < v.count; ++i)
    {
        const LapTimerEntry& e = t.Entry(i);
        Car& c = v.cars[size_t(i)];
        c.lapTime = float(e.lapTime);
        c.lastLap = e.hasLastLap ? float(e.lastLap) : 0.f;
        c.bestLap = t.GetBestLap(i, reversed);
        c.lapsDone = e.lapCount;
        c.lapsTotal = float(e.lapsTotal);
    }
    v.countdown = std::max(t.preStartTime, 0.f);
    // The values are gathered in a local first, so the lock covers just the assignment and a
    // reader never gets half a pass.
    std::lock_guard<std::mutex> g(lock);
    values = v;
}

HudSimValues::Values HudSimValues::Read() const
{
    std::lock_guard<std::mutex> g(lock);
    return values;
}
