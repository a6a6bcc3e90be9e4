/*
 * Computes both factors in double precision, rounding to float once.
 */
#include "SimplexConstants.h"
#include <cmath>

const float SimplexF2 = static_cast<float>((std::sqrt(3.0) - 1.0) / 2.0);
const float SimplexG2 = static_cast<float>((3.0 - std::sqrt(3.0)) / 6.0);
