/*
 * Computes smooth pseudo-random values for a 2D point, without state, so equal input gives equal
 * output. SimplexNoise finds the triangle around the point, hashes its three corners to gradients
 * and adds their faded shares; FractalNoise sums it at doubling scales.
 */
#include "terrain/SimplexNoise.h"
#include <cmath>

namespace
{
constexpr float F2 = 0.36602542f; // (sqrt(3) - 1) / 2
constexpr float G2 = 0.21132487f; // (3 - sqrt(3)) / 6

// Perlin's reference permutation, looked up twice in a row.
constexpr unsigned char P[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

constexpr int Grad[12][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0},
                             {1, 0}, {-1, 0}, {0, 1},  {0, -1},  {0, 1}, {0, -1}};

// The mask stands in for a doubled table: sums such as ii + Perm(jj) can pass 255 and wrap.
inline int Perm(int i) { return P[i & 255]; }
inline int Floor(float v) { return v > 0 ? int(v) : int(v - 1); } // 0 gives -1, as the reference does

float Corner(int g, float x, float y)
{
    // A corner reaches sqrt(0.5), about 0.707; the fourth power lets its share fade smoothly to 0
    // there.
    float t = 0.5f - x * x - y * y;
    if (t < 0) return 0.f;
    t *= t;
    return t * t * (float(Grad[g][0]) * x + float(Grad[g][1]) * y);
}
} // namespace

float SimplexNoise(float x, float y)
{
    // Mirrors the field at both axes, so x = -0.3 gives the value of 0.3.
    x = std::fabs(x), y = std::fabs(y);
    const float s = (x + y) * F2;
    // Skewing turns pairs of triangles into square cells: x = 1.5, y = 0.2 has s = 0.622, cell (2,
    // 0) and the unskewed offsets x0 = -0.077, y0 = 0.623. As x0 is smaller, the middle corner
    // lies one step along j.
    const int i = Floor(x + s), j = Floor(y + s);
    const float t = float(i + j) * G2;
    const float x0 = x - (float(i) - t), y0 = y - (float(j) - t);
    const int i1 = x0 > y0 ? 1 : 0, j1 = x0 > y0 ? 0 : 1;
    const float x1 = x0 - float(i1) + G2, y1 = y0 - float(j1) + G2;
    const float x2 = x0 - 1.f + 2.f * G2, y2 = y0 - 1.f + 2.f * G2;
    const int ii = i & 255, jj = j & 255;
    const int g0 = Perm(ii + Perm(jj)) % 12;
    const int g1 = Perm(ii + i1 + Perm(jj + j1)) % 12;
    const int g2 = Perm(ii + 1 + Perm(jj + 1)) % 12;
    const float n = 70.f * (Corner(g0, x0, y0) + Corner(g1, x1, y1) + Corner(g2, x2, y2));
    return n > 1.f ? 1.f : n < -1.f ? -1.f : n;
}

float FractalNoise(float x, float y, float freq, int octaves, float persistence)
{
    float sum = 0.f, amp = 1.f;
    for (int k = 0; k < octaves; ++k)
    {
        // The scale doubles per octave, 1, 2, 4, while freq divides, so a larger freq gives
        // broader features.
        const float f = float(int(std::pow(2.0, k)));
        sum += SimplexNoise(f * x / freq, f * y / freq) * amp;
        amp *= persistence;
    }
    // Not normalised: three octaves at persistence 0.5 are bounded by 1 + 0.5 + 0.25 = 1.75, not
    // by 1. Without octaves the sum is 0.
    return sum;
}
