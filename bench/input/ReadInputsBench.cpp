// The simulation's per-tick copy of all players' action values under the lock.
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace
{
// Owns the control systems and hands them out as raw pointers, so it has to outlive the
// PlayerInputState built on it; ReadInputs declares it first, and locals are destroyed in reverse
// order.
struct Owner : InputOwner
{
    std::unique_ptr<ICS::InputControlSystem> global =
        std::make_unique<ICS::InputControlSystem>("", nullptr, 100);
    std::unique_ptr<ICS::InputControlSystem> players[INPUT_PLAYERS];
    Owner()
    {
        for (auto& p : players)
        {
            p = std::make_unique<ICS::InputControlSystem>("", nullptr, 100);
            // Each player gets its own curve on every action channel, so no player is cheaper to
            // read than another.
            for (int n = 0; n < PLAYER_ACTIONS; ++n) // a bent curve of a few dozen points
                p->getChannel(n)->addFilterInterval(0.f, 0.f, 0.5f, 0.1f, 1.f, 1.f, 0.05f);
        }
    }
    ICS::InputControlSystem* GlobalInput() override { return global.get(); }
    ICS::InputControlSystem* PlayerInput(int p) override { return players[p].get(); }
    void onChannelChanged(ICS::Channel*, float, float) override {}
};
} // namespace

static void ReadInputs(benchmark::State& state)
{
    Owner owner;
    PlayerInputState input(owner);
    input.RebuildActions();
    // Values are set once, ahead of the loop, so the timing covers ReadInputs alone and not the
    // setting.
    for (auto& p : owner.players)
        for (int n = 0; n < PLAYER_ACTIONS; ++n) p->getChannel(n)->setValue(0.77f);
    for (auto _ : state) benchmark::DoNotOptimize(input.ReadInputs(0));
}
BENCHMARK(ReadInputs);
