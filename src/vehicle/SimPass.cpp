/*
 * Measures the time since the previous pass, skipped ones included, and steps the simulation by
 * it.
 */
#include "SimPass.h"
#include "GameSim.h"
#include <cassert>

SimPass::SimPass(Clock c) : clock(std::move(c))
{
    assert(clock);
    last = clock();
}

bool SimPass::Run(GameSim& sim)
{
    const double now = clock();
    const double dt = now - last;
    last = now;
    if (loading) return true;
    inStep = true;
    const bool ok = sim.oneLoop(dt);
    inStep = false;
    return ok;
}
