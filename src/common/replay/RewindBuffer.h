#pragma once
#include <vector>

namespace vl
{
// One physical state of a car, simulation axes.
struct RewindState
{
    double time = 0.0; // the car's rewind clock
    float pos[3] = {0.f, 0.f, 0.f};
    float vel[3] = {0.f, 0.f, 0.f};
    float angVel[3] = {0.f, 0.f, 0.f};
    float rot[4] = {0.f, 0.f, 0.f, 1.f}; // x, y, z, w
    float damage = 0.f;                  // percent
    float angle = 0.f;                   // sphere heading or bank angle
};

// Per player the states to drive back through, in rising time order.
class RewindBuffer
{
public:
    static const int Players = 6;

    void Clear();
    void Add(const RewindState& state, int player); // cuts the abandoned future first
    bool Get(double t, RewindState& out, int player);
    int Count(int player) const { return static_cast<int>(states[player].size()); }

private:
    std::vector<RewindState> states[Players];
    int cacheIndex[Players] = {}; // search start of Get
};
} // namespace vl
