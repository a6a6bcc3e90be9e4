/*
 * Checks the height, inside and slope queries of a terrain against small height fields whose
 * answers can be worked out by hand. Most tests generate heights from column i (along x) and row j
 * (along z) through MakeTerra; two call load directly to control the origin and the layout of the
 * source rows. Queries take world positions, so the expected numbers depend on sample spacing and
 * origin as well as on the heights.
 */
#include "TerraFixture.h"
#include <gtest/gtest.h>

using Ogre::Vector3;

TEST(TerraQuery, LastRowAndColumnAndBeyondAreOutside)
{
    // Eight samples a side make seven squares, so positions from 0 up to but not including 7 are
    // inside; 6.99 passes and 7 does not.
    auto t = MakeTerra(8, [](uint32_t i, uint32_t j) { return float(i + 10 * j); });
    struct Case
    {
        float x, z;
        bool inside;
    } cases[] = {{0.f, 0.f, true},   {6.99f, 6.99f, true}, {7.f, 3.f, false}, {3.f, 7.f, false},
                 {7.5f, 7.5f, false}, {-0.01f, 3.f, false}, {3.f, -0.5f, false}, {100.f, 100.f, false}};
    for (const Case& c : cases)
    {
        Vector3 p(c.x, 123.f, c.z);
        EXPECT_EQ(t->sampleHeight(p), c.inside) << c.x << "," << c.z;
        EXPECT_EQ(t->isInside(p), c.inside);
        if (!c.inside)
        {
            EXPECT_EQ(p.y, 123.f) << "point left unchanged";
            // Outside, the height is 0, which can also be a real height; sampleHeight and isInside
            // are what tell the two apart.
            EXPECT_EQ(t->heightAtXZ(c.x, c.z), 0.f);
        }
    }
}

TEST(TerraQuery, ExactSampleAndDiagonalSplit)
{
    // one square with corners 0 (0,0), 10 (1,0), 4 (0,1), 6 (1,1): not planar
    auto t = MakeTerra(4, [](uint32_t i, uint32_t j) {
        // Indexed row first: h[j][i] has z before x. The two planes differ clearly: at (0.75,
        // 0.25) the right one gives 6.5 and the other would give 2.5.
        static const float h[2][2] = {{0.f, 10.f}, {4.f, 6.f}};
        return i < 2 && j < 2 ? h[j][i] : 0.f;
    });
    EXPECT_FLOAT_EQ(t->heightAtXZ(0.f, 0.f), 0.f);
    EXPECT_FLOAT_EQ(t->heightAtXZ(1.f, 0.f), 10.f);
    EXPECT_FLOAT_EQ(t->heightAtXZ(0.f, 1.f), 4.f);
    // below the diagonal (fz < fx): plane of (0,0), (1,0), (1,1)
    EXPECT_NEAR(t->heightAtXZ(0.75f, 0.25f), 0.75f * 10.f + 0.25f * (6.f - 10.f), 1e-4f);
    // above it: plane of (0,0), (0,1), (1,1)
    EXPECT_NEAR(t->heightAtXZ(0.25f, 0.75f), 0.25f * (6.f - 4.f) + 0.75f * 4.f, 1e-4f);
    // on the diagonal both planes agree: the mean of the two corners
    EXPECT_NEAR(t->heightAtXZ(0.5f, 0.5f), 3.f, 1e-4f);
}

TEST(TerraQuery, OriginHeightIsAdded)
{
    std::vector<float> src(16, 2.f);
    Ogre::Terra t(0, nullptr, nullptr, 11, nullptr, false);
    // The position is the terrain's centre, so the origin height is 5 - 1 / 2 = 4.5, and adding
    // the sample height 2 gives 6.5.
    t.load(4, 4, src, 4, Vector3(0.f, 5.f, 0.f), Vector3(4.f, 1.f, 4.f), false, false);  // origin y 4.5
    EXPECT_FLOAT_EQ(t.heightAtXZ(-1.5f, 0.5f), 6.5f);
}

TEST(TerraQuery, SlopeOfFlatAndRamp)
{
    auto flat = MakeTerra(16, [](uint32_t, uint32_t) { return 3.f; });
    EXPECT_NEAR(flat->slopeAngle(8.f, 8.f, 1.f), 0.f, 1e-3f);
    auto ramp = MakeTerra(16, [](uint32_t i, uint32_t) { return float(i); });  // 1 per unit along x
    EXPECT_NEAR(ramp->slopeAngle(8.f, 8.f, 1.f), 45.f, 1e-3f);
    // Samples are 2 units apart and rise by 2 each, so the slope is still 1 per unit, or 45
    // degrees.
    auto rampZ = MakeTerra(16, [](uint32_t, uint32_t j) { return 2.f * float(j); }, 2.f);
    EXPECT_NEAR(rampZ->slopeAngle(16.f, 16.f, 2.f), 45.f, 1e-3f);
}

TEST(TerraQuery, StrideSkipsExtraColumns)
{
    // 5-wide source rows, terrain of 4: the fifth column is ignored
    std::vector<float> src(25);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) src[size_t(r * 5 + c)] = c == 4 ? 999.f : float(r * 10 + c);
    Ogre::Terra t(0, nullptr, nullptr, 11, nullptr, false);
    // Centre 2 and size 4 put the origin at 0, so world and grid positions agree. Source rows are
    // flipped along z: z = 2 reads source row 3 - 2 = 1, and column 2 there holds 12.
    t.load(4, 4, src, 5, Vector3(2.f, 0.5f, 2.f), Vector3(4.f, 1.f, 4.f), false, false);
    // grid row 0 is source row 3
    EXPECT_FLOAT_EQ(t.heightAtXZ(0.f, 0.f), 30.f);
    EXPECT_FLOAT_EQ(t.heightAtXZ(2.f, 2.f), 12.f);
    for (float h : t.getHeightData()) EXPECT_NE(h, 999.f);
}
