/*
 * Scatters the tufts of one grass page at random and finds how many of a square's tufts a camera
 * needs. BuildGrassPage writes eight vertices a tuft into the page's squares; GrassTuftSpans
 * reduces a square's vertices to one record a tuft, GrassOrderFor sorts those records for one
 * direction and GrassTuftsFrom searches the sorted keys. No state is kept between calls, so an
 * order holds only for the spans, side and reach it was made from.
 */
#include "GrassTufts.h"
#include "Grass.h"
#include "VegetPlacement.h"
#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <random>

namespace
{
uint8_t Byte(float share) { return uint8_t(std::lround(std::clamp(share, 0.f, 1.f) * 255.f)); }

float HeightAt(const VegetTerrain& ter, float x, float z)
{
    float y = 0.f;
    ter.SampleHeight(x, z, y);
    return y;
}

}  // namespace

void GrassSquareCentre(float P, int n, int i, float& ox, float& oz)
{
    assert(n > 0 && i >= 0 && i < n * n);
    // Squares count along x first: with P 100 and n 4 a side is 25, so square 6 is column 2, row
    // 1, centred at 12.5, -12.5.
    const float side = P / float(n), m = P * 0.5f;
    ox = -m + side * (float(i % n) + 0.5f);
    oz = -m + side * (float(i / n) + 0.5f);
}

size_t GrassTuftsDrawn(size_t placed) { return (placed + 1) / 2; }

namespace
{
// Room for the rounding of the vertex program's distance (world positions hundreds of metres out)
constexpr float GrassKeyRoom = 0.05f;

void SideDirection(int side, float& ux, float& uz)
{
    const float a = float(side) * 2.f * float(M_PI) / float(GrassSides);
    ux = std::cos(a), uz = std::sin(a);
}
}  // namespace

int GrassSideOf(float dx, float dz)
{
    // The turn runs from -4 to 4, so its remainder may be negative; adding GrassSides brings it
    // into 0 .. 7. Straight along -z the turn is -2, which becomes side 6.
    const float turn = std::atan2(dz, dx) / (2.f * float(M_PI)) * float(GrassSides);
    return (int(std::lround(turn)) % GrassSides + GrassSides) % GrassSides;
}

std::vector<GrassTuftSpan> GrassTuftSpans(const std::vector<GrassVertex>& v)
{
    assert(v.size() % 8 == 0);
    std::vector<GrassTuftSpan> out(v.size() / 8);
    for (int k = 0; k < GrassSides; ++k)
    {
        float ux, uz;
        SideDirection(k, ux, uz);
        for (size_t t = 0; t < out.size(); ++t)
        {
            float most = INFINITY;
            for (size_t e = 0; e < 8; ++e) most = std::min(most, v[t * 8 + e].x * ux + v[t * 8 + e].z * uz);
            out[t].near[k] = most;
        }
    }
    for (size_t t = 0; t < out.size(); ++t) out[t].rank = v[t * 8].rank;
    return out;
}

GrassSideOrder GrassOrderFor(const std::vector<GrassTuftSpan>& spans, int side, float reach)
{
    assert(side >= 0 && side < GrassSides);
    GrassSideOrder o;
    o.reach = reach, o.side = side;
    std::vector<float> key(spans.size());
    for (size_t t = 0; t < spans.size(); ++t)
    {
        // as the vertex program: a tuft ends at reach * (1 - thinning * rank)
        const float end = reach * (1.f - GrassThinning * float(spans[t].rank) / 255.f);
        // With reach 100 and rank 255 a tuft ends at 25; if its nearest corner lies at -10, the
        // key is 35.05. A larger key still stands for a camera further back.
        key[t] = end - spans[t].near[side] + GrassKeyRoom;
    }
    o.tufts.resize(spans.size());
    for (size_t t = 0; t < spans.size(); ++t) o.tufts[t] = uint32_t(t);
    // The keys must fall for the binary search in GrassTuftsFrom; equal ones keep their index
    // order.
    std::stable_sort(o.tufts.begin(), o.tufts.end(), [&](uint32_t a, uint32_t b) { return key[a] > key[b]; });
    o.keys.reserve(spans.size());
    for (uint32_t t : o.tufts) o.keys.push_back(key[t]);
    return o;
}

size_t GrassTuftsFrom(const GrassSideOrder& o, float ex, float ez, float dy)
{
    float ux, uz;
    SideDirection(o.side, ux, uz);
    // A corner at offset c along the direction is at least c - the eye's offset away
    // across; standing, that is below sqrt(end^2 - dy^2) <= end - dy^2 / (2 reach).
    const float from = -(ex * ux + ez * uz) + dy * dy / (2.f * o.reach);
    // With keys 35, 20 and 5 and `from` 20 the count is 2: a key equal to the limit is still
    // drawn.
    return size_t(std::upper_bound(o.keys.begin(), o.keys.end(), from, std::greater<float>()) - o.keys.begin());
}

GrassPageTufts BuildGrassPage(const GrassPageSpec& pg, const GrassLayerRule& c, const VegetTerrain& ter,
                              const RoadDensityMap* road)
{
    assert(pg.squares > 0 && pg.size > 0.f && pg.half > 0.f);
    GrassPageTufts out;
    const int K = pg.squares;
    out.squares.resize(size_t(K * K));
    out.groundY = HeightAt(ter, pg.cx, pg.cz);
    // One generator serves the whole page, rejected tries included, so adding, dropping or
    // reordering a draw moves the tufts that follow.
    std::mt19937 gen(pg.seed);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    auto range = [&](float a, float b) { return a + (b - a) * unit(gen); };
    const float m = pg.size * 0.5f, half = pg.half;
    const int S = road ? road->size : 0;

    for (int i = 0; i < pg.tries; ++i)
    {
        const float dx = range(-m, m), dz = range(-m, m);
        const float wx = pg.cx + dx, wz = pg.cz + dz, u = wx / half, w = wz / half;
        if (u <= -0.98f || w <= -0.98f || u >= 0.98f || w >= 0.98f) continue;
        const float a = ter.Slope(wx, wz, 1.f);
        if (a < c.angMin - c.angSm * 0.5f) continue;
        // Below angMax t is negative and passes; over the next angSm degrees the chance falls
        // evenly. With angMax 30 and angSm 10, a slope of 34 gives t 0.4 and keeps 60 % of such
        // tries.
        const float t = (a - c.angMax) / c.angSm;
        if (t > 1.f || t > unit(gen)) continue;
        const float y = HeightAt(ter, wx, wz);
        if (y < c.hMin - c.hSm * 0.5f || y > c.hMax + c.hSm) continue;
        if (S > 0)
        {
            const int col = std::clamp(int((double(w) * 0.5 + 0.5) * S), 0, S - 1);
            const int row = std::clamp(int((double(u) * 0.5 + 0.5) * S), 0, S - 1);
            if (road->At(col, row) < 0.65f) continue;
        }
        // Half a turn of yaw is enough, since each quad reaches equally far to both sides of the
        // tuft.
        const float sw = range(c.minSx, c.maxSx), sh = range(c.minSy, c.maxSy), yaw = range(0.f, float(M_PI));
        const int ci = GrassChunkOf(dx, dz, pg.size, K);
        float ox, oz;
        GrassSquareCentre(pg.size, K, ci, ox, oz);
        std::vector<GrassVertex>& v = out.squares[size_t(ci)];
        const uint8_t top = Byte(sh / GrassHeightRange);
        for (int q = 0; q < 2; ++q)
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 2; ++k)
                {
                    const float ang = float(q) * float(M_PI_2) + yaw + float(k) * float(M_PI);
                    const float lx = dx + sw * 0.5f * std::cos(ang), lz = dz + sw * 0.5f * std::sin(ang);
                    const float ly = HeightAt(ter, pg.cx + lx, pg.cz + lz) - out.groundY + float(j) * sh;
                    v.push_back({lx - ox, ly, lz - oz, uint8_t(k * 255), uint8_t((1 - j) * 255),
                                 uint8_t(j ? top : 0), 0});
                }
        ++out.tufts;
    }
    // ranks rise with the order the tufts were drawn in, which is random
    for (auto& v : out.squares)
    {
        // Cut before ranking, so that the ranks spread over the drawn tufts alone: 7 placed leave
        // 4, with rank bytes 0, 64, 128 and 191.
        v.resize(GrassTuftsDrawn(v.size() / 8) * 8);
        const size_t n = v.size() / 8;
        for (size_t t = 0; t < n; ++t)
            for (size_t e = 0; e < 8; ++e) v[t * 8 + e].rank = Byte(float(t) / float(n));
    }
    return out;
}
