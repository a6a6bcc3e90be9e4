#pragma once

// Sets both log-space blurs of the exponential shadow maps to the game's kernel
// (radius 8, deviation factor 0.5, K 80); before the shadow maps are made.
void SetupEsmFilters();
