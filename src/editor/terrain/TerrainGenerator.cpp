/*
 * Mixes fractal noise into a heightmap and draws a preview of that noise. For each cell
 * GenerateTerrain asks GeneratorBand how far the current height may change, then applies
 * GeneratorNoise through the chosen operation. GeneratorPreview samples the noise itself on a
 * fixed grid and takes no account of the band or the height settings.
 */
#include "terrain/TerrainGenerator.h"
#include "terrain/SimplexNoise.h"
#include <algorithm>
#include <cmath>

float GeneratorBand(const TerrainGenParams& p, float h)
{
    const float lo = p.minH, hi = p.maxH, s = p.smoothH;
    if (h <= lo - s || h >= hi + s) return 0.f;
    if (h >= lo && h <= hi) return 1.f;
    // With minH 0 and smoothH 10, a height of -4 gives -0.4 + 1 = 0.6. When smoothH is 0 the tests
    // above settle every finite height, so this division is not reached.
    return h < lo ? (h - lo) / s + 1.f : (hi - h) / s + 1.f;
}

float GeneratorNoise(const TerrainGenParams& p, int row, int col, int n)
{
    // Half a side is one noise unit, so the pattern keeps its proportions at any resolution: for n
    // = 512, column 256 lands on 1 before the offset.
    const float c = 1.f / (float(n) * 0.5f);
    const float v = FractalNoise(float(row) * c - p.ofsY, float(col) * c + p.ofsX, p.freq, p.octaves, p.persist) * 0.8f;
    // pow gives NaN for a negative base with a fractional exponent, so the sign is taken off and
    // put back: -0.25 with power 0.5 becomes -0.5.
    return v >= 0.f ? std::pow(v, p.pow) : -std::pow(-v, p.pow);
}

void GenerateTerrain(std::vector<float>& H, int n, const TerrainGenParams& p, TerrainGenOp op)
{
    if (n < 1 || H.size() < size_t(n) * size_t(n)) return;
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k)
        {
            float& h = H[size_t(r) * n + size_t(k)];
            const float a = GeneratorBand(p, h);
            if (a <= 0.f) continue; // outside the band: no operation changes it
            const float noise = GeneratorNoise(p, r, k, n), f = noise * a;
            switch (op)
            {
            case TerrainGenOp::Add: h = h + f * p.scale + p.ofsH; break;
            case TerrainGenOp::Subtract: h = h - f * p.scale - p.ofsH; break;
            // the band fades the whole change once, as for Add: the noise itself is not faded again
            case TerrainGenOp::Multiply: h = h + a * (noise * h * p.mul - h); break;
            }
        }
}

TerrainGenOp GeneratorOpOf(const std::string& name)
{
    if (name == "TerrainGenAdd") return TerrainGenOp::Add;
    if (name == "TerrainGenSub") return TerrainGenOp::Subtract;
    return TerrainGenOp::Multiply;
}

std::vector<uint32_t> GeneratorPreview(const TerrainGenParams& p)
{
    std::vector<uint32_t> px(512 * 512);
    for (int i = 0; i < 512; ++i)
        for (int j = 0; j < 512; ++j)
        {
            const float v =
                FractalNoise(float(j) / 256.f - p.ofsY, float(i) / 256.f + p.ofsX, p.freq, p.octaves, p.persist) * 0.8f;
            const float d = std::pow(std::fabs(v), p.pow);
            auto byte = [](float x) { return uint32_t(std::clamp(x, 0.f, 255.f)); };
            // For d = 0.5, noise above 0 gives 45, 127, 45 and noise below 0 gives 45, 80, 127.
            const uint32_t r = byte(d * 90.f), g = byte(d * (v >= 0 ? 255.f : 160.f)), b = byte(d * (v >= 0 ? 90.f : 255.f));
            px[size_t(i) * 512 + size_t(j)] = r | g << 8 | b << 16 | 0xFF000000u;
        }
    return px;
}
