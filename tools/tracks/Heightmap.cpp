/*
 * Turns a track's shape function into a height grid and carves the road into it. BuildHeightmap
 * fills the raw grid, lets RoadHeights average it along the road, then blends the ground near the
 * road towards those heights. It reads road.samples, so RoadPath::Sample must have run before.
 * Besides the grid it fills roadDist, the distance to the road edge per cell, in the same layout.
 * BuildHorizon needs the finished track grid, because it keeps its own surface below it.
 */
#include "Noise.h"
#include "Track.h"
#include <algorithm>
#include <cmath>

namespace gen
{
float Heightmap::Sample(float x, float z) const
{
    const float fi = std::clamp((x + half) / spacing, 0.f, float(n - 1));
    // Rows run from the largest z to the smallest, so the z index is flipped. Clamping gives
    // points outside the grid the height of its border.
    const float fr = std::clamp(float(n - 1) - (z + half) / spacing, 0.f, float(n - 1));
    // Stopping at n - 2 keeps the neighbours i + 1 and r + 1 inside the grid. On the last column i
    // is n - 2 and tx is 1, which yields exactly the last sample. The grid needs at least 2 x 2
    // samples.
    const int i = std::min(int(fi), n - 2), r = std::min(int(fr), n - 2);
    const float tx = fi - float(i), tr = fr - float(r);
    const float a = At(i, r), b = At(i + 1, r), c = At(i, r + 1), d = At(i + 1, r + 1);
    return (a + (b - a) * tx) * (1 - tr) + (c + (d - c) * tx) * tr;
}

float Heightmap::SlopeDeg(float x, float z) const
{
    const float e = spacing;
    const float dx = (Sample(x + e, z) - Sample(x - e, z)) / (2 * e);
    const float dz = (Sample(x, z + e) - Sample(x, z - e)) / (2 * e);
    return std::atan(std::sqrt(dx * dx + dz * dz)) * 57.29578f;
}

namespace
{
// Road heights along the path: the raw ground averaged over the window,
// with a lip before each jump.
std::vector<float> RoadHeights(const Track& t, const RoadPath& road, const Heightmap& raw)
{
    const auto& S = road.samples;
    const size_t n = S.size();
    std::vector<float> g(n), out(n);
    for (size_t i = 0; i < n; ++i) g[i] = raw.Sample(S[i].x, S[i].z);
    const float len = road.Length();
    for (size_t i = 0; i < n; ++i)
    {
        double sum = 0, wsum = 0;
        for (size_t k = 0; k < n; ++k)
        {
            float d = std::fabs(S[k].s - S[i].s);
            // On a loop the shorter way round counts: with a length of 1000, samples at 10 and 990
            // are 20 apart, not 980.
            if (road.looped) d = std::min(d, len - d);
            if (d > t.smoothWindow || !S[k].onTer) continue;  // not the ground under a bridge
            // The weight falls off linearly: with a window of 40, ground 20 away counts half.
            const double w = 1.0 - d / t.smoothWindow;
            sum += w * g[k], wsum += w;
        }
        // No weight is collected where the window holds no sample on the terrain, as in the middle
        // of a long bridge; the raw ground is used then.
        out[i] = wsum > 0 ? float(sum / wsum) : g[i];
        if (t.water > -1e8f && out[i] < t.water - 0.45f) out[i] = t.water - 0.45f;  // shallow enough to drive
        for (float lipAt : t.jumps)
        {
            const float d = S[i].s - lipAt * len;
            // Added after the averaging, which would flatten it. The ramp adds 0 at 28 before the
            // lip, 1.1 at 14 and 2.2 at the lip, then ends abruptly.
            if (d > -28.f && d <= 0.f) out[i] += 2.2f * (1.f + d / 28.f);  // ramp up to the lip
        }
    }
    return out;
}
}  // namespace

Heightmap BuildHeightmap(const Track& t, const RoadPath& road, std::vector<float>& roadDist)
{
    Heightmap m;
    m.n = t.side, m.spacing = t.spacing, m.half = 0.5f * float(t.side) * t.spacing;
    m.h.resize(size_t(m.n) * size_t(m.n));
    for (int r = 0; r < m.n; ++r)
        for (int i = 0; i < m.n; ++i) m.At(i, r) = t.shape(m.X(i), m.Z(r));

    const std::vector<float> target = RoadHeights(t, road, m);
    const size_t cells = m.h.size();
    std::vector<float> weight(cells, 0.f), want(cells, 0.f), nearest(cells, 1e9f);
    roadDist.assign(cells, 1e9f);
    for (size_t k = 0; k < road.samples.size(); ++k)
    {
        const PathSample& p = road.samples[k];
        const float reach = p.halfWidth + t.carveMargin;
        const int i0 = int((p.x - reach + m.half) / m.spacing), i1 = int((p.x + reach + m.half) / m.spacing) + 1;
        const int j0 = int((p.z - reach + m.half) / m.spacing), j1 = int((p.z + reach + m.half) / m.spacing) + 1;
        for (int j = std::max(0, j0); j <= std::min(m.n - 1, j1); ++j)
            for (int i = std::max(0, i0); i <= std::min(m.n - 1, i1); ++i)
            {
                // j counts upwards with z while rows count downwards, so the box found from z is
                // flipped here.
                const int r = m.n - 1 - j;
                const size_t c = size_t(r) * size_t(m.n) + size_t(i);
                const float d = std::hypot(m.X(i) - p.x, m.Z(r) - p.z) - p.halfWidth;
                // Negative on the road, 0 at its edge. It is updated before the bridge check, so
                // bridges count as road in roadDist though they don't shape the ground.
                roadDist[c] = std::min(roadDist[c], d);
                if (!p.onTer) continue;  // bridges leave the ground below as it is
                // the nearest sample of the centre line gives the height
                weight[c] = std::max(weight[c], 1.f - Smooth(1.5f, t.carveMargin, d));
                if (d < nearest[c])
                {
                    nearest[c] = d;
                    want[c] = target[k];
                }
            }
    }
    // Blending once, after all samples are seen, keeps overlapping samples from adding up. Cells
    // out of reach have weight 0 and keep their raw height.
    for (size_t c = 0; c < cells; ++c) m.h[c] += (want[c] - m.h[c]) * weight[c];
    return m;
}

Heightmap BuildHorizon(const Track& t, const Heightmap& track)
{
    Heightmap m;
    m.n = t.horizonSide, m.spacing = t.horizonSpacing, m.half = 0.5f * float(m.n) * m.spacing;
    m.h.resize(size_t(m.n) * size_t(m.n));
    for (int r = 0; r < m.n; ++r)
        for (int i = 0; i < m.n; ++i)
        {
            const float x = m.X(i), z = m.Z(r), edge = std::max(std::fabs(x), std::fabs(z));
            // At the track's border both terrains meet; inside it the horizon lies deep below.
            const float inside = 1.f - Smooth(track.half - 6.f * m.spacing, track.half - m.spacing, edge);
            // The lowest track height within one cell: between its samples the horizon stays
            // below the track too, wherever the track's own cells bend.
            float h = t.shape(x, z);
            // Cells farther out have no track terrain to stay below, so they keep the plain shape
            // and skip the search.
            if (edge < track.half + m.spacing)
                for (float dz = -m.spacing; dz <= m.spacing; dz += track.spacing)
                    for (float dx = -m.spacing; dx <= m.spacing; dx += track.spacing)
                        h = std::min(h, track.Sample(x + dx, z + dz));
            // With a track half size of 512 and a horizon spacing of 8, the full sink applies up
            // to 464 from the middle and fades out by 504.
            m.At(i, r) = h - t.horizonSink * inside;
        }
    return m;
}
}  // namespace gen
