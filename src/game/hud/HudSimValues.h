#pragma once
#include <array>
#include <mutex>

class GameSim;

// The race clocks the HUD shows, copied by the simulation thread after each
// pass and read by the main thread: the HUD never reads the simulation itself.
class HudSimValues
{
public:
    static constexpr int MaxCars = 16;
    struct Car
    {
        float lapTime = 0, lastLap = 0, bestLap = 0; // seconds, 0: none
        int lapsDone = 0;
        float lapsTotal = 0; // of the laps done: the finish time once all are done
    };
    struct Values
    {
        std::array<Car, MaxCars> cars{};
        int count = 0;
        float countdown = 0; // before the start, seconds
    };

    void Publish(const GameSim& sim, bool reversed); // simulation thread
    Values Read() const;                             // main thread

private:
    mutable std::mutex lock;
    Values values;
};
