#pragma once

// Smooth pseudo-random value of two coordinates in -1 .. 1, taken at |x|, |y|
// (so it is mirror-symmetric about both axes). Pure: any thread may call it.
float SimplexNoise(float x, float y);

// Octave sum of simplex noise: octave k samples at 2^k x / freq with weight
// persistence^k. freq divides, so a larger value gives broader features; no
// octaves give 0.
float FractalNoise(float x, float y, float freq, int octaves, float persistence);
