#pragma once

// Skew factors of two-dimensional simplex noise, (sqrt(3) - 1) / 2 and (3 - sqrt(3)) / 6.
extern const float SimplexF2;
extern const float SimplexG2;
