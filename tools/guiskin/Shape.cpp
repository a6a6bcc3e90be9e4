/*
 * Clamps values and measures the distances from which drawn shapes get their smooth edges;
 * PolyDist builds on SegDist, and SegDist on Clamp01.
 */
#include "Shape.h"
#include <algorithm>
#include <cmath>

float Clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

float SegDist(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float t = Clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    const float ex = px - ax - t * dx, ey = py - ay - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

float PolyDist(const float (*poly)[2], int n, float px, float py)
{
    bool inside = false;
    float edge = 1e9f;
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const float* a = poly[i];
        const float* b = poly[j];
        // Even-odd rule: each edge crossed to the right of p flips inside. Requiring differing y
        // tests also keeps horizontal edges out of the division.
        if ((a[1] > py) != (b[1] > py) && px < (b[0] - a[0]) * (py - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
        edge = std::min(edge, SegDist(px, py, a[0], a[1], b[0], b[1]));
    }
    return inside ? -edge : edge;
}
