#pragma once
#include "vehicle/CarDynamics.h"
#include <algorithm>

// Between laps: boost fuel back to the start amount when it is given per lap
// (boost type 1), and the damage lowered by the per-lap decrease, not below 0.
// Simulation thread: the dynamics own both values.
inline void RefillAtLapEnd(CARDYNAMICS& d, int boostType, float damageDec)
{
    if (boostType == 1) d.boostFuel = d.boostFuelStart;
    if (damageDec > 0.f) d.damage = std::max(0.f, d.damage - damageDec);
}
