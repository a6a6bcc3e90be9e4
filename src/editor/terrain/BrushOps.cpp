/*
 * Edits the heightmap under the brush. BrushSquareAt turns a world position into a clipped square
 * of cells, ForSquare pairs each cell with its mask weight, and the modes supply only the step
 * applied to one height. The mask must have been built for the same brush size. The returned
 * square covers the visited cells, including those whose weight was 0.
 */
#include "terrain/BrushOps.h"
#include "terrain/BrushMask.h"
#include "terrain/TerrainBrush.h"
#include <algorithm>
#include <cmath>

void DirtyRect::Add(const DirtyRect& o)
{
    // An empty rectangle must not enter the min and max: its zeros would stretch the union to cell
    // (0, 0).
    if (o.Empty()) return;
    if (Empty())
    {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0), z0 = std::min(z0, o.z0), x1 = std::max(x1, o.x1), z1 = std::max(z1, o.z1);
}

namespace
{
int CellOf(double pos, double centre, double world, int n)
{
    // With world 100, n 64 and centre 0, pos 10 gives 60 / 100 * 64 = 38.4, cell 38. Positions a
    // little off the grid land in its border cell, so the brush still works at the edge.
    int c = int((pos - centre + world * 0.5) / world * n);
    c = std::min(c, n - 1);
    return c < 1 ? 0 : c;
}

// Runs op(r, c, weight) over the clipped square; returns the square.
template <class Op> DirtyRect ForSquare(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, float x, float z, Op op)
{
    const BrushSquare sq = BrushSquareAt(g, b.size, x, z);
    const DirtyRect& d = sq.cells;
    if (d.Empty()) return d;
    for (int r = d.z0; r < d.z1; ++r)
        for (int c = d.x0; c < d.x1; ++c)
        {
            const int mr = r - d.z0 + sq.maskOfsZ, mc = c - d.x0 + sq.maskOfsX;
            const float w = mr < BrushMask::Stride && mc < BrushMask::Stride ? m.At(mr, mc) : 0.f;
            op(r, c, w);
        }
    return d;
}
} // namespace

BrushSquare BrushSquareAt(const HeightGrid& g, float brushSize, float x, float z)
{
    BrushSquare sq;
    const int n = g.side;
    if (n < 1 || !g.heights) return sq;
    const int cx = CellOf(x, g.centreX, g.worldSize, n), cz = CellOf(z, g.centreZ, g.worldSize, n);
    const float h = float(int(brushSize * 0.5f));
    int x0 = int(float(cx) - h), x1 = int(float(cx) + h), z0 = int(float(cz) - h), z1 = int(float(cz) + h);
    // With cx = 1 and h = 4 the square starts at -3, so cell 0 takes mask column 3 and the brush
    // keeps its shape at the border.
    sq.maskOfsX = x0 < 0 ? -x0 : 0;
    sq.maskOfsZ = z0 < 0 ? -z0 : 0;
    x0 = std::max(x0, 0), z0 = std::max(z0, 0), x1 = std::min(x1, n), z1 = std::min(z1, n);
    if (x1 - x0 < 1 || z1 - z0 < 1) return sq;
    sq.cells = {x0, z0, x1, z1};
    return sq;
}

DirtyRect Deform(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, float x, float z, float dt, float k)
{
    const float s = dt * b.intensity * k;
    return ForSquare(g, b, m, x, z, [&](int r, int c, float w) { g.At(r, c) += s * w; });
}

DirtyRect SetHeight(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, float x, float z, float dt, float k)
{
    const float s = dt * b.intensity * k;
    return ForSquare(g, b, m, x, z, [&](int r, int c, float w) {
        float& h = g.At(r, c);
        // Farther than 2 units from the target the speed is constant, nearer it falls with the
        // distance: with w * s = 0.1 a gap of 10 closes by 0.2, a gap of 1 by 0.1.
        h += std::clamp(b.height - h, -2.f, 2.f) * w * s;
    });
}

void BrushHeightSum(const HeightGrid& g, const TerrainBrush& b, float x, float z, float& sum, int& count)
{
    sum = 0.f, count = 0;
    const DirtyRect d = BrushSquareAt(g, b.size, x, z).cells;
    if (d.Empty()) return;
    for (int r = d.z0; r < d.z1; ++r)
        for (int c = d.x0; c < d.x1; ++c) sum += g.At(r, c);
    count = (d.x1 - d.x0) * (d.z1 - d.z0);
}

DirtyRect Smooth(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, float x, float z, float dt)
{
    float sum;
    int count;
    // The mean is taken before any cell changes, so the whole square moves towards one value.
    BrushHeightSum(g, b, x, z, sum, count);
    if (count <= 0) return {};
    return SmoothTowards(g, b, m, x, z, sum / float(count), dt);
}

DirtyRect SmoothTowards(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, float x, float z, float target,
                        float dt)
{
    return ForSquare(g, b, m, x, z, [&](int r, int c, float w) {
        float& h = g.At(r, c);
        // The cap of 1 stops a long frame or a strong brush from overshooting the target.
        h += std::min(dt * b.intensity * 0.1f * w, 1.f) * (target - h);
    });
}

DirtyRect Filter(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, const FilterKernel& kernel, float x,
                 float z, float dt, float k)
{
    const int R = kernel.Radius(), n = g.side;
    if (R < 1) return {};
    // A factor of 4 is cut to 1 here, while 0.25 still slows the blur.
    const float f = dt * b.intensity * std::min(k, 1.f);
    const long long last = (long long)n * n;
    std::vector<float>& H = *g.heights;
    return ForSquare(g, b, m, x, z, [&](int r, int c, float w) {
        // the window is checked on flat indices: at the side borders it runs on into the next row
        const long long first = (long long)(r - R) * n + c - R, end = (long long)(r + R) * n + c + R;
        // With n = 100 and R = 2, row 2 column 1 starts at -1 and is skipped, while column 2
        // starts at 0 and is filtered.
        if (first < 0 || end >= last) return;
        float s = 0.f;
        for (int dy = -R; dy <= R; ++dy)
            for (int dx = -R; dx <= R; ++dx) s += H[size_t((long long)(r + dy) * n + c + dx)] * kernel.At(dy, dx);
        float& h = H[size_t(r) * n + size_t(c)];
        h += (s - h) * w * f;
    });
}
