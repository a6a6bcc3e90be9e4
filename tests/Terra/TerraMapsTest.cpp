/*
 * Tests the maps made on the CPU from a terrain's heights: normals, layer blend weights and the
 * initial shadow map. Layer settings first become a TerraBlendParams, which BlendWeights turns
 * into four weights for one height, slope and position, and MakeBlendMap into four bytes per
 * sample. The tests follow that path, from copied parameters through single weights to whole maps.
 * The weights have to sum to 1, noise may only move a border between two layers, and a map must
 * not depend on how its rows were divided up.
 */
#include "TerraFixture.h"
#include "Terra/TerraMaps.h"
#include "common/scene/TerrainData.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

using Ogre::Vector4;

namespace
{
// Nearly every value depends on the layer number, so a parameter taken from the wrong layer shows
// up as a wrong number. Only the first layers, as many as asked for, are on.
vl::TerrainData Record(int used)
{
    vl::TerrainData td;
    for (int i = 0; i < vl::TerrainData::kLayers; ++i)
    {
        vl::TerrainLayer& l = td.layersAll[i];
        l.on = i < used;
        l.hMin = -10.f * i, l.hMax = 100.f + i, l.hSm = 5.f + i;
        l.angMin = float(i), l.angMax = 40.f + i, l.angSm = 3.f;
        l.noise = 0.5f + i, l.nprev = 0.1f * i, l.nnext2 = 2.f + i;
        l.nFreq[0] = 20.f + i, l.nOct[0] = 2 + i, l.nPers[0] = 0.3f, l.nPow[0] = 1.f + i;
        l.nFreq[1] = 40.f + i, l.nOct[1] = 4, l.nPers[1] = 0.5f, l.nPow[1] = 2.f;
        // Only layer 1 sets the flag, which lets the test tell its value from layer 0's.
        l.nOnly = i == 1;
    }
    td.UpdateLayers();
    return td;
}
}  // namespace

TEST(TerraMaps, BlendParamsDescribeAtMostFourLayers)
{
    auto t = MakeTerra(16, [](uint32_t, uint32_t) { return 0.f; });
    struct Case
    {
        // Three layers have two borders to the next layer and one to the layer after that, so
        // nFreq is {20, 21, 0} and nFreq2 is {40, 0}. nPrev is taken from the upper side of a
        // border: its first value is 0.1, the nprev of layer 1, not of layer 0. Six layers in use
        // are cut to four.
        int used, layers;
        Ogre::Vector3 nNext, nPrev, nFreq;
        Ogre::Vector2 nNext2, nFreq2;
    } cases[] = {
        {1, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0}, {0, 0}},
        {2, 2, {0.5f, 0, 0}, {0.1f, 0, 0}, {20, 0, 0}, {0, 0}, {0, 0}},
        {3, 3, {0.5f, 1.5f, 0}, {0.1f, 0.2f, 0}, {20, 21, 0}, {2, 3}, {40, 0}},
        {6, 4, {0.5f, 1.5f, 2.5f}, {0.1f, 0.2f, 0.3f}, {20, 21, 22}, {2, 3}, {40, 41}},
    };
    for (const Case& c : cases)
    {
        const vl::TerrainData td = Record(c.used);
        const Ogre::TerraBlendParams p = Ogre::MakeBlendParams(*t, &td);
        EXPECT_EQ(p.layers, c.layers);
        EXPECT_EQ(p.nNext, c.nNext) << c.used;
        // 0.1f * 3 need not equal 0.3f exactly, so these are compared with a tolerance, while the
        // sums with halves in the other fields are exact.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(p.nPrev[i], c.nPrev[i], 1e-6f) << c.used;
        EXPECT_EQ(p.nFreq, c.nFreq) << c.used;
        EXPECT_EQ(p.nNext2, c.nNext2) << c.used;
        EXPECT_EQ(p.nFreq2, c.nFreq2) << c.used;
        EXPECT_EQ(p.hMin[0], 0.f);
        EXPECT_EQ(p.hMax[c.layers - 1], 100.f + (c.layers - 1));
        // With four layers there is no slot after the last one, hence the condition.
        if (c.layers < 4) EXPECT_EQ(p.hMax[c.layers], 0.f) << "unused slots stay 0";
        // The flag is stored inverted, as a factor: layer 1 sets nOnly and gets 0, while layer 0
        // does not and gets 1.
        EXPECT_EQ(p.nOnly[0], 1.f);
        if (c.layers > 1) EXPECT_EQ(p.nOnly[1], 0.f);
        EXPECT_EQ(p.heightMapResolution, Vector4(16, 16, 1, 1));
    }
}

TEST(TerraMaps, WeightsFollowHeightAndSlopeAndSumToOne)
{
    Ogre::TerraBlendParams p;
    p.layers = 3;
    p.terrainWorldSize = 100.f;
    p.nOnly = Vector4(1, 1, 1, 0);
    // layer 0 base, layer 1 high ground, layer 2 steep
    p.hMin = Vector4(-1000, 50, -1000, 0), p.hMax = Vector4(1000, 1000, 1000, 0), p.hSmooth = Vector4(1, 10, 1, 0);
    p.aMin = Vector4(0, 0, 40, 0), p.aMax = Vector4(90, 90, 90, 0), p.aSmooth = Vector4(1, 1, 10, 0);
    struct Case
    {
        // Height 80 is past layer 1's start at 50 and slope 60 is past layer 2's start at 40. When
        // both apply, as in the last case, the layer with the higher number wins.
        float h, slope;
        int dominant;
    } cases[] = {{0, 5, 0}, {80, 5, 1}, {0, 60, 2}, {80, 60, 2}};
    for (const Case& c : cases)
    {
        const auto w = Ogre::BlendWeights(p, c.h, c.slope, 3.f, 4.f);
        EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1.f, 1e-5f);
        EXPECT_EQ(std::max_element(w.begin(), w.end()) - w.begin(), c.dominant) << c.h << " " << c.slope;
    }
}

// Three layers: 0 the base, 1 on slopes from 40 degrees, 2 on heights from 50 m.
// Each noise amount, the base layer's own included, moves the border it names,
// both ways about where it lies without noise.
TEST(TerraMaps, EachNoiseAmountMovesTheBorderItNames)
{
    struct Case
    {
        const char* name;
        int amount;      // 0 base "noise", 1 layer 1 "n_1", 2 base "n2", 3 layer 1 "noise"
        // Height 45 is the middle of a fade from 40 to 50, which is hMin 50 with hSmooth 10. Slope
        // 35 is likewise the middle of 30 to 40.
        float h, slope;        // a point half way into the upper layer's fade
        float farH, farSlope;  // four fades or more outside the upper layer
        int lower, upper;
    } cases[] = {
        {"base noise", 0, 0, 35, 0, 0, 0, 1},
        {"layer 1 n_1", 1, 0, 35, 0, 0, 0, 1},
        {"base n2", 2, 45, 0, 0, 0, 0, 2},
        {"layer 1 noise", 3, 45, 60, 10, 60, 1, 2},
    };
    for (const Case& c : cases)
    {
        // The parameters are built anew for each case, so just one noise amount is in effect at a
        // time.
        Ogre::TerraBlendParams p;
        p.layers = 3;
        p.terrainWorldSize = 100.f;
        p.nOnly = Vector4(1, 1, 1, 0);
        p.hMin = Vector4(-1000, -1000, 50, 0), p.hMax = Vector4(1000, 1000, 1000, 0), p.hSmooth = Vector4(1, 1, 10, 0);
        p.aMin = Vector4(0, 40, 0, 0), p.aMax = Vector4(90, 90, 90, 0), p.aSmooth = Vector4(1, 10, 1, 0);
        p.nFreq = Ogre::Vector3(25, 25, 0), p.nOct = Ogre::Vector3(3, 3, 0);
        p.nPers = Ogre::Vector3(0.3f, 0.3f, 0), p.nPow = Ogre::Vector3(1.5f, 1.5f, 0);
        p.nFreq2 = Ogre::Vector2(30, 0), p.nOct2 = Ogre::Vector2(3, 0), p.nPers2 = Ogre::Vector2(0.4f, 0);
        p.nPow2 = Ogre::Vector2(1.2f, 0);
        const auto calm = Ogre::BlendWeights(p, c.h, c.slope, 3.f, 4.f);
        // Without noise the upper layer must get exactly half here; the limits further down only
        // mean something from that starting point.
        ASSERT_NEAR(calm[size_t(c.upper)], 0.5f, 1e-5f) << c.name;
        // The order has to match the numbers in Case::amount. The pointers lead into p, so the
        // line below changes the parameters used by the calls in the loop.
        float* amounts[] = {&p.nNext[0], &p.nPrev[0], &p.nNext2[0], &p.nNext[1]};
        *amounts[c.amount] = 1.f;

        // lo and hi start at the wrong ends so that the first sample sets them both. Steps of 7
        // below 200 give 29 positions each way, 841 samples in all.
        float lo = 1.f, hi = 0.f, sum = 0.f;
        int samples = 0;
        for (float x = 0.f; x < 200.f; x += 7.f)
            for (float z = 0.f; z < 200.f; z += 7.f, ++samples)
            {
                const auto w = Ogre::BlendWeights(p, c.h, c.slope, x, z);
                const float u = w[size_t(c.upper)];
                // A sum of 1 from these two means the noise gave nothing to the third layer.
                ASSERT_NEAR(u + w[size_t(c.lower)], 1.f, 1e-5f) << c.name << ": only the border's two layers";
                lo = std::min(lo, u), hi = std::max(hi, u), sum += u;
                const auto far = Ogre::BlendWeights(p, c.farH, c.farSlope, x, z);
                // This is exactly 0, not nearly 0: away from the border even the strongest noise
                // must not bring in specks of the upper layer.
                ASSERT_EQ(far[size_t(c.upper)], 0.f) << c.name << ": the noise stays by the border";
            }
        EXPECT_LT(lo, 0.35f) << c.name << ": the lower layer reaches in";
        EXPECT_GT(hi, 0.65f) << c.name << ": the upper layer reaches out";
        // Noise that only pushed one way could pass one of the two limits above but would shift
        // this average.
        EXPECT_NEAR(sum / float(samples), 0.5f, 0.1f) << c.name << ": the border stays where it was on average";
    }
}

TEST(TerraMaps, NormalAndBlendMapsOfARamp)
{
    // Height grows by 1 per column and the columns are 1 apart, hence the 45 degrees.
    auto t = MakeTerra(8, [](uint32_t i, uint32_t) { return float(i); });
    const auto n = Ogre::MakeNormalMap(*t);
    ASSERT_EQ(n.size(), 8u * 8u * 4u);
    // 45 degrees down x: (-0.707, 0.707, 0) encoded
    EXPECT_NEAR(n[(3 * 8 + 3) * 4 + 0], 37, 1);
    // A component c is stored as (c * 0.5 + 0.5) * 255: 0.707 gives about 218, -0.707 about 37 and
    // 0 gives 127.5. The sample at column 3, row 3 lies away from the edges, and the tolerance of
    // 1 allows for rounding.
    EXPECT_NEAR(n[(3 * 8 + 3) * 4 + 1], 218, 1);
    EXPECT_NEAR(n[(3 * 8 + 3) * 4 + 2], 128, 1);
    // Without a terrain record the parameters describe a single layer, so the first byte of each
    // sample is the full 255.
    const auto b = Ogre::MakeBlendMap(*t, Ogre::MakeBlendParams(*t, nullptr));
    for (size_t i = 0; i < b.size(); i += 4) ASSERT_EQ(b[i], 255) << "one layer takes all";
}

TEST(TerraMaps, ShadowMapFillsEveryTexel)
{
    // The 3 by 5 case catches swapped sides and any reliance on even or power of two sizes.
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{1024, 1024}, {256, 256}, {3, 5}})
    {
        const auto px = Ogre::MakeShadowMap(w, h);
        ASSERT_EQ(px.size(), size_t(w) * h);
        EXPECT_EQ(std::count(px.begin(), px.end(), Ogre::kShadowTexel), std::ptrdiff_t(px.size()));
        // Reading single bytes checks the order in memory, which is what a texture upload sees,
        // and not just the value of the packed integer.
        const auto* bytes = reinterpret_cast<const uint8_t*>(px.data());
        EXPECT_EQ(bytes[0], 100);  // red
        EXPECT_EQ(bytes[3], 89);   // alpha
    }
}

// A whole map is made on worker threads in row bands; a brush's small rect on the
// calling thread. Both must give the same bytes, with noise and slopes in play.
TEST(TerraMaps, WholeMapsMadeInBandsEqualTheirRowsMadeOneByOne)
{
    const uint32_t n = 512;
    // The waves give slopes in both directions and the 0.2 per column a steady rise, so both the
    // height and the slope limits of the layers come into play.
    auto t = MakeTerra(n, [](uint32_t i, uint32_t j) { return 30.f * std::sin(0.031f * i) * std::cos(0.017f * j) + 0.2f * i; });
    const vl::TerrainData td = Record(4);
    const Ogre::TerraBlendParams p = Ogre::MakeBlendParams(*t, &td);
    const auto normals = Ogre::MakeNormalMap(*t);
    const auto blend = Ogre::MakeBlendMap(*t, p);
    ASSERT_EQ(normals.size(), size_t(n) * n * 4);
    ASSERT_EQ(blend.size(), size_t(n) * n * 4);
    size_t mixed = 0;
    // Steps of 37 visit 14 rows, from 0 to 481, at uneven distances from any power of two boundary
    // between bands.
    for (uint32_t z = 0; z < n; z += 37)
    {
        // The end row is exclusive, so this makes a single row. Its normals must still use the
        // heights of the rows beside it, or they would differ from the whole map.
        const auto rowN = Ogre::MakeNormalRect(*t, 0, z, n, z + 1);
        const auto rowB = Ogre::MakeBlendRect(*t, p, 0, z, n, z + 1);
        ASSERT_TRUE(std::equal(rowN.begin(), rowN.end(), normals.begin() + ptrdiff_t(size_t(z) * n * 4))) << "row " << z;
        ASSERT_TRUE(std::equal(rowB.begin(), rowB.end(), blend.begin() + ptrdiff_t(size_t(z) * n * 4))) << "row " << z;
        // Looks at the first layer's byte of each sample. If it were 255 everywhere, the blend
        // comparison above would only compare constant maps.
        for (size_t i = 0; i < rowB.size(); i += 4) mixed += rowB[i] != 255;
    }
    EXPECT_GT(mixed, 0u) << "the upper layers cover some samples";
}
