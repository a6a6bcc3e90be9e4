// The terrain generator: its band, its three operations and its fixed output.
#include "terrain/TerrainGenerator.h"
#include "terrain/SimplexNoise.h"
#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>
#include <numeric>

TEST(TerrainGenerator, BandFadesOverTheSmoothingWidth)
{
    TerrainGenParams p; // -300 .. 300, fade 10
    struct Case
    {
        float h, a;
    } cases[] = {{0.f, 1.f}, {300.f, 1.f}, {305.f, 0.5f}, {310.f, 0.f}, {400.f, 0.f}, {-305.f, 0.5f}, {-320.f, 0.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GeneratorBand(p, c.h), c.a) << c.h;
}

TEST(TerrainGenerator, TheButtonNameChoosesTheOperation)
{
    EXPECT_EQ(GeneratorOpOf("TerrainGenAdd"), TerrainGenOp::Add);
    EXPECT_EQ(GeneratorOpOf("TerrainGenSub"), TerrainGenOp::Subtract);
    EXPECT_EQ(GeneratorOpOf("TerrainGenMul"), TerrainGenOp::Multiply);
    EXPECT_EQ(GeneratorOpOf("anything"), TerrainGenOp::Multiply);
}

TEST(TerrainGenerator, PowerKeepsTheSign)
{
    TerrainGenParams p;
    p.pow = 2.f;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
        {
            p.pow = 1.f;
            const float v = GeneratorNoise(p, r, c, 16);
            p.pow = 2.f;
            const float w = GeneratorNoise(p, r, c, 16);
            ASSERT_NEAR(w, v < 0 ? -v * v : v * v, 1e-6f);
        }
}

// Multiply only acts inside the band: heights outside it keep their values.
TEST(TerrainGenerator, OperationsChangeOnlyTheBandAndSubtractUndoesAdd)
{
    const int n = 64;
    TerrainGenParams p;
    p.scale = 20.f;
    std::vector<float> start(n * n);
    for (int i = 0; i < n * n; ++i) start[size_t(i)] = float(i % 7) * 100.f - 100.f; // -100 .. 500

    for (TerrainGenOp op : {TerrainGenOp::Add, TerrainGenOp::Subtract, TerrainGenOp::Multiply})
    {
        std::vector<float> h = start;
        GenerateTerrain(h, n, p, op);
        int changed = 0;
        for (int i = 0; i < n * n; ++i)
        {
            if (start[size_t(i)] > 310.f) ASSERT_EQ(h[size_t(i)], start[size_t(i)]) << int(op) << " " << i;
            changed += h[size_t(i)] != start[size_t(i)];
        }
        EXPECT_GT(changed, n * n / 4) << int(op);
    }
    // a band-interior map: Subtract undoes Add exactly where the band factor stays 1
    std::vector<float> h(n * n, 0.f);
    GenerateTerrain(h, n, p, TerrainGenOp::Add);
    GenerateTerrain(h, n, p, TerrainGenOp::Subtract);
    for (float v : h) ASSERT_NEAR(v, 0.f, 1e-4f);
    // Multiply by 1 with noise 0 flattens to 0 inside the band
    std::vector<float> m(n * n, 50.f);
    TerrainGenParams flat = p;
    flat.octaves = 0; // no octaves: noise 0
    GenerateTerrain(m, n, flat, TerrainGenOp::Multiply);
    for (float v : m) ASSERT_FLOAT_EQ(v, 0.f);
}

// In the fade band Multiply goes the share a of the way from h to noise x h x mul, the
// way Add adds the share a of its noise: at 305 (a = 0.5) half way.
TEST(TerrainGenerator, MultiplyInTheFadeBandGoesTheBandsShareOfTheWay)
{
    const int n = 8;
    TerrainGenParams p; // -300 .. 300, fade 10
    p.mul = 1.5f;
    struct Case
    {
        float h, a;
    } cases[] = {{305.f, 0.5f}, {-302.f, 0.8f}, {200.f, 1.f}, {312.f, 0.f}};
    for (const Case& c : cases)
    {
        std::vector<float> h(n * n, c.h);
        GenerateTerrain(h, n, p, TerrainGenOp::Multiply);
        for (int r = 0; r < n; ++r)
            for (int k = 0; k < n; ++k)
            {
                const float noise = GeneratorNoise(p, r, k, n);
                ASSERT_NEAR(h[size_t(r * n + k)], c.h + c.a * (noise * c.h * 1.5f - c.h), 1e-3f) << c.h;
            }
    }
}

TEST(TerrainGenerator, OutputForFixedValuesIsStable)
{
    const int n = 32;
    TerrainGenParams p;
    p.scale = 20.f, p.freq = 0.73f, p.octaves = 4, p.persist = 0.4f, p.ofsX = 1.5f, p.ofsY = -0.5f;
    std::vector<float> h(n * n, 0.f);
    GenerateTerrain(h, n, p, TerrainGenOp::Add);
    double sum = 0, abs = 0;
    for (float v : h) sum += v, abs += std::fabs(v);
    std::vector<float> again(n * n, 0.f);
    GenerateTerrain(again, n, p, TerrainGenOp::Add);
    EXPECT_EQ(h, again);
    // recorded from this generator: a changed noise or formula shows here
    EXPECT_NEAR(h[0], 20.f * GeneratorNoise(p, 0, 0, n), 1e-5f);
    EXPECT_NEAR(abs / (n * n), 6.0607297, 1e-3);
    (void)sum;
}

// The preview colours the noise by its sign: green where it raises, blue where it lowers,
// brighter with its size; and it moves with the offsets.
TEST(TerrainGenerator, PreviewColoursTheNoiseBySign)
{
    TerrainGenParams p;
    const std::vector<uint32_t> px = GeneratorPreview(p);
    ASSERT_EQ(px.size(), 512u * 512u);
    int up = 0, down = 0;
    for (int i = 0; i < 512; i += 7)
        for (int j = 0; j < 512; j += 7)
        {
            const uint32_t c = px[size_t(i) * 512 + size_t(j)];
            const uint32_t r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
            ASSERT_EQ(c >> 24, 0xFFu) << "opaque";
            const float v = FractalNoise(float(j) / 256.f - p.ofsY, float(i) / 256.f + p.ofsX, p.freq, p.octaves,
                                         p.persist);
            if (v > 0.05f)
            {
                ++up;
                EXPECT_GT(g, b) << i << " " << j;
            }
            if (v < -0.05f)
            {
                ++down;
                EXPECT_GT(b, g) << i << " " << j;
            }
            EXPECT_LE(r, std::max(g, b));
        }
    EXPECT_GT(up, 100);
    EXPECT_GT(down, 100);
    TerrainGenParams moved = p;
    moved.ofsX += 0.5f;
    EXPECT_NE(GeneratorPreview(moved), px);
}
