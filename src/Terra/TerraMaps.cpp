#include "TerraMaps.h"
#include "Terra.h"
#include <OgreMath.h>
#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace Ogre
{
namespace
{
// Runs rows(zBegin, zEnd) over [z0, z1) in bands on worker threads: every row of a
// map is its own, so the bands write apart and the map is the same as one pass makes.
// A small rect (a brush stroke's) stays on the calling thread.
template <class Rows>
void ForRowBands(uint32_t z0, uint32_t z1, uint32_t rowWidth, const Rows& rows)
{
    const size_t samples = size_t(z1 - z0) * rowWidth;
    const uint32_t cores = std::max(1u, std::thread::hardware_concurrency());
    const uint32_t bands = std::min({cores, 8u, z1 - z0, uint32_t(samples / 8192 + 1)});
    if (bands <= 1)
    {
        rows(z0, z1);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(bands - 1);
    const uint32_t step = (z1 - z0 + bands - 1) / bands;
    for (uint32_t b = 1; b < bands; ++b)
    {
        const uint32_t a = z0 + b * step, e = std::min(z1, a + step);
        if (a < e) workers.emplace_back([&rows, a, e] { rows(a, e); });
    }
    rows(z0, std::min(z1, z0 + step));
    for (auto& w : workers) w.join();
}
} // namespace

Vector3 TerraNormalAt(const Terra& t, uint32_t x, uint32_t z)
{
    const std::vector<float>& h = t.getHeightData();
    const uint32_t w = t.getWidth(), d = t.getDepth();
    auto at = [&](uint32_t i, uint32_t j) { return h[size_t(j) * w + i]; };
    const uint32_t x0 = x > 0 ? x - 1 : x, x1 = x + 1 < w ? x + 1 : x;
    const uint32_t z0 = z > 0 ? z - 1 : z, z1 = z + 1 < d ? z + 1 : z;
    const float dx = (at(x1, z) - at(x0, z)) / (float(x1 - x0) * t.getXZSpacing().x);
    const float dz = (at(x, z1) - at(x, z0)) / (float(z1 - z0) * t.getXZSpacing().y);
    return Vector3(-dx, 1.f, -dz).normalisedCopy();
}

std::vector<uint8_t> MakeNormalMap(const Terra& t) { return MakeNormalRect(t, 0, 0, t.getWidth(), t.getDepth()); }

std::vector<uint8_t> MakeNormalRect(const Terra& t, uint32_t x0, uint32_t z0, uint32_t x1, uint32_t z1)
{
    const uint32_t w = x1 - x0;
    std::vector<uint8_t> out(size_t(w) * (z1 - z0) * 4);
    auto enc = [](float v) { return uint8_t(std::lround(Math::Clamp(v * 0.5f + 0.5f, 0.f, 1.f) * 255.f)); };
    ForRowBands(z0, z1, w,
                [&](uint32_t za, uint32_t zb)
                {
                    for (uint32_t z = za; z < zb; ++z)
                        for (uint32_t x = x0; x < x1; ++x)
                        {
                            const Vector3 n = TerraNormalAt(t, x, z);
                            uint8_t* p = &out[(size_t(z - z0) * w + (x - x0)) * 4];
                            p[0] = enc(n.x), p[1] = enc(n.y), p[2] = enc(n.z), p[3] = 255;
                        }
                });
    return out;
}

namespace
{
float hash2(int32_t x, int32_t z, int32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

float valueNoise(float x, float z, int32_t seed)
{
    const float fx = std::floor(x), fz = std::floor(z);
    const int32_t ix = int32_t(fx), iz = int32_t(fz);
    float tx = x - fx, tz = z - fz;
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    const float a = hash2(ix, iz, seed), b = hash2(ix + 1, iz, seed);
    const float c = hash2(ix, iz + 1, seed), d = hash2(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

// Fractal noise in [0, 1]: octaves of value noise, each twice the frequency.
float fbm(float u, float v, float octaves, float persistence, int32_t seed)
{
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < std::max(1, int(octaves)); ++o)
    {
        sum += amp * valueNoise(u, v, seed + o);
        norm += amp;
        amp *= persistence;
        u *= 2, v *= 2;
    }
    return sum / norm;
}

// 1 inside [lo, hi], falling to 0 over the smoothing width outside it; `shift`
// (in smoothing widths) moves both borders inwards, or outwards when negative.
float range(float v, float lo, float hi, float smooth, float shift)
{
    if (smooth <= 0.f) return v >= lo && v <= hi ? 1.f : 0.f;
    return Math::Clamp((v - lo) / smooth + 1.f - shift, 0.f, 1.f) *
           Math::Clamp((hi - v) / smooth + 1.f - shift, 0.f, 1.f);
}

// Fractal noise centred on 0 (-1..1), its power applied with the sign kept, so that
// noise moves a border both ways and never shifts it as a whole.
float borderNoise(float wx, float wz, float freq, float octaves, float persistence, float power, int32_t seed)
{
    const float u = 2.f * fbm(wx * freq, wz * freq, octaves, persistence, seed) - 1.f;
    return std::copysign(std::pow(std::abs(u), power > 0.f ? power : 1.f), u);
}
}  // namespace

// Each used layer gets a coverage: 1 inside its height and slope ranges,
// fading over the smoothing widths ("Nonly": noise alone decides, coverage 1).
// Layers stack from the last down: w[n-1] = c[n-1], w[i] = c[i] * (what the
// layers above left), and layer 0 takes the rest, so the weights sum to 1.
// Noise moves the border between a lower layer a and an upper layer b, which only
// b's ranges draw: they shrink by amount * t smoothing widths of noise t, so a
// reaches into b where t > 0 and b into a where t < 0, only near the border.
// Border i / i+1 takes layer i's "noise" (Nnext) and layer i+1's "n_1" (Nprev)
// with slot i's first noise set; border i / i+2 layer i's "n2" (Nnext2) with
// slot i's second set.
std::array<float, 4> BlendWeights(const TerraBlendParams& p, float height, float slopeDeg, float wx, float wz)
{
    std::array<float, 4> c{0, 0, 0, 0}, w{0, 0, 0, 0}, shift{0, 0, 0, 0};
    const int n = p.layers;
    if (n <= 1)
    {
        w[0] = 1.f;
        return w;
    }
    const float size = p.terrainWorldSize > 0.f ? p.terrainWorldSize : 1.f;
    for (int i = 0; i < n - 1 && i < 3; ++i)
    {
        const float amount = p.nNext[i] + p.nPrev[i];
        if (amount != 0.f)
            shift[size_t(i + 1)] +=
                amount * borderNoise(wx, wz, p.nFreq[i] / size, p.nOct[i], p.nPers[i], p.nPow[i], 17 * i + 1);
    }
    for (int i = 0; i < 2 && i < n - 2; ++i)
        if (p.nNext2[i] != 0.f)
            shift[size_t(i + 2)] += p.nNext2[i] * borderNoise(wx, wz, p.nFreq2[i] / size, p.nOct2[i], p.nPers2[i],
                                                              p.nPow2[i], 31 * i + 7);
    for (int i = 0; i < n; ++i)
    {
        const float s = shift[size_t(i)];
        c[size_t(i)] = p.nOnly[i] > 0.5f ? range(height, p.hMin[i], p.hMax[i], p.hSmooth[i], s) *
                                               range(slopeDeg, p.aMin[i], p.aMax[i], p.aSmooth[i], s)
                                         : Math::Clamp(1.f - s, 0.f, 1.f);
    }
    float left = 1.f;
    for (int i = n - 1; i >= 1; --i)
    {
        w[size_t(i)] = Math::Clamp(c[size_t(i)], 0.f, 1.f) * left;
        left -= w[size_t(i)];
    }
    w[0] = left;
    return w;
}

std::vector<uint8_t> MakeBlendMap(const Terra& t, const TerraBlendParams& p)
{
    return MakeBlendRect(t, p, 0, 0, t.getWidth(), t.getDepth());
}

std::vector<uint8_t> MakeBlendRect(const Terra& t, const TerraBlendParams& p, uint32_t x0, uint32_t z0, uint32_t x1,
                                   uint32_t z1)
{
    const uint32_t rw = x1 - x0;
    std::vector<uint8_t> out(size_t(rw) * (z1 - z0) * 4);
    const Vector3 o = t.getTerrainOrigin();
    ForRowBands(
        z0, z1, rw,
        [&](uint32_t za, uint32_t zb)
        {
            for (uint32_t z = za; z < zb; ++z)
                for (uint32_t x = x0; x < x1; ++x)
                {
                    const float h = t.getHeightData()[size_t(z) * t.getWidth() + x] + o.y;
                    const float slope =
                        Radian(std::acos(Math::Clamp(TerraNormalAt(t, x, z).y, -1.f, 1.f))).valueDegrees();
                    const std::array<float, 4> w =
                        BlendWeights(p, h, slope, o.x + x * t.getXZSpacing().x, o.z + z * t.getXZSpacing().y);
                    uint8_t* px = &out[(size_t(z - z0) * rw + (x - x0)) * 4];
                    int sum = 0;
                    for (int i = 1; i < 4; ++i) sum += px[i] = uint8_t(std::lround(w[size_t(i)] * 255.f));
                    px[0] = uint8_t(std::max(0, 255 - sum));
                }
        });
    return out;
}

std::vector<int8_t> DominantLayers(const std::vector<uint8_t>& weights)
{
    std::vector<int8_t> out(weights.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const uint8_t* px = &weights[i * 4];
        int best = 0;
        for (int k = 1; k < 4; ++k)
            if (px[k] > px[best]) best = k;
        out[i] = int8_t(best);
    }
    return out;
}

std::vector<uint32_t> MakeShadowMap(uint32_t width, uint32_t height)
{
    return std::vector<uint32_t>(size_t(width) * height, kShadowTexel);
}
}  // namespace Ogre
