/*
 * Keeps a strictly rising list of states per player, from which Get, walking on from that player's
 * last index, copies out a stored state without blending.
 */
#include "common/replay/RewindBuffer.h"
#include <cassert>

namespace vl
{
void RewindBuffer::Clear()
{
    for (int p = 0; p < Players; ++p)
    {
        states[p].clear();
        cacheIndex[p] = 0;
    }
}

void RewindBuffer::Add(const RewindState& state, int player)
{
    assert(player >= 0 && player < Players);
    auto& list = states[player];
    while (!list.empty() && list.back().time >= state.time) list.pop_back();
    list.push_back(state);
}

bool RewindBuffer::Get(double t, RewindState& out, int player)
{
    assert(player >= 0 && player < Players);
    const auto& list = states[player];
    const int n = static_cast<int>(list.size());
    int& c = cacheIndex[player];
    if (c > n - 1) c = n - 1;
    if (n < 2) return false;
    if (c < 0) c = 0;
    while (c + 1 < n - 1 && t >= list[c + 1].time) ++c;
    while (c > 0 && list[c].time > t) --c;
    // With states at 1, 2 and 3 and a search from index 0, t 2.5 gives the state at 2.
    out = list[c];
    return t <= list[n - 1].time;
}
} // namespace vl
