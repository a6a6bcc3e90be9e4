#pragma once
#include "common/scene/SceneItems.h"
#include <cstdint>
#include <mutex>
#include <vector>

// The gems taken in a collection: counted on the simulation thread after each tick,
// with the lap time of the tick that took the last one, and handed to the main thread,
// which shows the result. The main thread never reads the gems' taken flags itself.
class CollectionTally
{
public:
    struct Result
    {
        bool reset = false;   // a restart put the gems back before the count below
        bool checked = false; // a tick counted the gems
        bool counted = false; // and the count changed
        int count = 0;
        std::vector<uint8_t> taken; // per gem index
        bool all = false;           // every gem taken
        float time = 0.f;           // then: the lap time of that tick, seconds
    };

    // Simulation thread, after a tick: the count, and the taken gems when it changed.
    void Count(const std::vector<vl::SceneCollectible>& gems, int total, double lapClock)
    {
        int n = 0;
        for (const auto& g : gems) n += g.collected ? 1 : 0;
        std::lock_guard<std::mutex> g(lock);
        waiting.checked = true;
        waiting.count = n;
        if (n == count) return;
        count = n;
        waiting.counted = true;
        waiting.taken.resize(gems.size());
        for (size_t i = 0; i < gems.size(); ++i) waiting.taken[i] = gems[i].collected ? 1 : 0;
        waiting.all = total > 0 && n >= total;
        waiting.time = waiting.all ? float(lapClock) : 0.f;
    }
    // Simulation thread, a restart: counting from none; a count not yet shown is stale.
    void Reset()
    {
        count = 0;
        std::lock_guard<std::mutex> g(lock);
        waiting = Result{};
        waiting.reset = true;
    }
    // Main thread: what waits, taken once.
    Result Take()
    {
        std::lock_guard<std::mutex> g(lock);
        Result r = std::move(waiting);
        waiting = Result{};
        return r;
    }

private:
    int count = 0; // simulation thread's
    std::mutex lock;
    Result waiting;
};
