/*
 * Derives repeatable noise from an integer hash, with no state between calls: equal coordinates
 * and seed give equal heights. ValueNoise blends the hashes at the four corners of a cell; Fbm and
 * Ridged add it up in octaves, shifting the seed so that octaves differ. Smooth is the eased step
 * used for blending.
 */
#pragma once
// Value noise and fractal sums for the track shapes (deterministic, no tiling).
#include <cmath>
#include <cstdint>

namespace gen
{
inline float Hash2(int32_t x, int32_t z, int32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

inline float ValueNoise(float x, float z, int32_t seed)
{
    // floor rather than a cast keeps cells even across zero: -0.5 lies in cell -1 with fraction
    // 0.5.
    const float fx = std::floor(x), fz = std::floor(z);
    const int32_t ix = int32_t(fx), iz = int32_t(fz);
    float tx = x - fx, tz = z - fz;
    tx = tx * tx * (3 - 2 * tx), tz = tz * tz * (3 - 2 * tz);
    const float a = Hash2(ix, iz, seed), b = Hash2(ix + 1, iz, seed);
    const float c = Hash2(ix, iz + 1, seed), d = Hash2(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

// Sum of octaves in [-1, 1]; wavelength in world units of the first octave.
inline float Fbm(float x, float z, float wavelength, int octaves, float persistence, int32_t seed)
{
    float sum = 0, amp = 1, norm = 0, f = 1.f / wavelength;
    for (int o = 0; o < octaves; ++o, amp *= persistence, f *= 2.f)
    {
        sum += amp * (ValueNoise(x * f, z * f, seed + o * 31) * 2.f - 1.f);
        norm += amp;
    }
    return sum / norm;
}

// Ridged octaves in [0, 1]: sharp crests, round valleys.
inline float Ridged(float x, float z, float wavelength, int octaves, int32_t seed)
{
    float sum = 0, amp = 1, norm = 0, f = 1.f / wavelength;
    for (int o = 0; o < octaves; ++o, amp *= 0.5f, f *= 2.f)
    {
        // Peaks at 1 where the noise crosses 0.5 and drops to 0 at both extremes. A noise of 0.75
        // gives 0.5, squared 0.25.
        const float n = 1.f - std::fabs(ValueNoise(x * f, z * f, seed + o * 17) * 2.f - 1.f);
        sum += amp * n * n;
        norm += amp;
    }
    return sum / norm;
}

inline float Smooth(float e0, float e1, float x)
{
    // e0 and e1 must differ. Smooth(400, 512, 456) is 0.5, the middle of the ramp.
    float t = (x - e0) / (e1 - e0);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return t * t * (3 - 2 * t);
}
}  // namespace gen
