/*
 * Fits a square heightmap to another surface by asking a callback for the height at each cell's
 * world position. AlignToSurface samples into a copy, can smooth around the hits, then writes the
 * copy back, while AlignBelow edits the heights directly. Both do nothing when the side is under 2
 * cells or the vector holds fewer than n x n values.
 */
#include "terrain/TerrainAlign.h"
#include <algorithm>
#include <cstddef>
#include <cmath>

// Spans the map edge to edge: with n = 5 and w = 100, cells 0, 2 and 4 give -50, 0 and 50. n must
// be at least 2, because n - 1 divides.
float AlignCellX(int c, int n, float w) { return (float(c) / float(n - 1) - 0.5f) * w; }
float AlignCellZ(int r, int n, float w) { return (float(r) / float(n - 1) - 0.5f) * w; }

int AlignToSurface(std::vector<float>& heights, int n, float w, float smooth, const SurfaceAt& surfaceAt)
{
    if (n < 2 || heights.size() < size_t(n) * n) return 0;
    std::vector<float> C(heights.begin(), heights.begin() + ptrdiff_t(size_t(n) * n));
    std::vector<uint8_t> hit(size_t(n) * n, 0);
    int hits = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
        {
            float y;
            if (!surfaceAt(AlignCellX(c, n, w), AlignCellZ(r, n, w), y)) continue;
            C[size_t(r) * n + size_t(c)] = y;
            hit[size_t(r) * n + size_t(c)] = 1;
            ++hits;
        }
    // The threshold also keeps s above 0, which the weights divide by.
    if (smooth > 0.5f) AlignSmoothBorder(C, hit, n, smooth);
    std::copy(C.begin(), C.end(), heights.begin());
    return hits;
}

void AlignSmoothBorder(std::vector<float>& C, const std::vector<uint8_t>& hit, int n, float s)
{
    const int R = int(std::ceil(s));
    // With fewer than 2R + 1 cells a side, no full neighbourhood fits inside the map.
    if (n <= 2 * R) return;
    const int side = 2 * R + 1;
    std::vector<float> wt(size_t(side) * side);
    float S = 0.f;
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx)
        {
            // The weight is a cone reaching 0 at distance s: for s = 2 the centre weighs 1, a
            // direct neighbour 0.5 and a diagonal one about 0.29.
            const float v = std::max(1.f - std::sqrt(float(dx * dx + dy * dy)) / s, 0.f);
            wt[size_t(dy + R) * side + size_t(dx + R)] = v;
            S += v;
        }
    for (int r = R; r <= n - R - 1; ++r)
        for (int c = R; c <= n - R - 1; ++c)
        {
            float T = 0.f;
            int k = 0;
            for (int dy = -R; dy <= R; ++dy)
                for (int dx = -R; dx <= R; ++dx)
                {
                    const float v = wt[size_t(dy + R) * side + size_t(dx + R)];
                    const size_t i = size_t(r + dy) * n + size_t(c + dx);
                    T += v * C[i];
                    if (v > 0.1f && hit[i]) ++k;
                }
            if (k >= 1) C[size_t(r) * n + size_t(c)] = T / S;
        }
}

void AlignBelow(std::vector<float>& heights, int n, float w, float depth, const HeightAt& baseAt)
{
    if (n < 2 || heights.size() < size_t(n) * n) return;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            float hb;
            if (!baseAt(AlignCellX(j, n, w), AlignCellZ(i, n, w), hb)) continue;
            float& h = heights[size_t(i) * n + size_t(j)];
            h = std::min(h, hb - depth);
        }
}
