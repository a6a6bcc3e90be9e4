// The brush mask, the Filter mode's kernel and the brush pictures.
#include "terrain/BrushMask.h"
#include "terrain/TerrainBrush.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(BrushMask, ClampsTheBrushAndWeighsByShape)
{
    BrushMask m;
    TerrainBrush b;
    // Build takes the brush by reference and writes the clamped values back into it, so the checks
    // read b itself and not only the mask: a size of 1 comes back as 2.
    b.size = 1.f;
    m.Build(b);
    EXPECT_EQ(b.size, 2.f);
    // All the out-of-range values go in at once. The size is held to 1024 cells a side, which also
    // bounds the memory a mask can take.
    b.size = 3000.f, b.frequency = 0.f, b.power = 0.f, b.octaves = 0;
    m.Build(b);
    EXPECT_EQ(m.Side(), 1024);
    EXPECT_FLOAT_EQ(b.frequency, 0.01f);
    EXPECT_FLOAT_EQ(b.power, 0.02f);
    EXPECT_EQ(b.octaves, 1); // a zero would divide pi by zero in the N-gon

    // With a size of 20 the centre is cell (10, 10) and the rim is 10 cells away. Column 5 is half
    // way out, so Triangle gives 1 - 5/10 = 0.5, and Sinus bends that same 0.5 into sin(0.5 x
    // pi/2), about 0.707.
    struct Case
    {
        BrushShape shape;
        int row, col;
        float expected;
    } cases[] = {
        {BrushShape::Triangle, 10, 10, 1.f},
        {BrushShape::Triangle, 10, 0, 0.f},
        {BrushShape::Triangle, 10, 5, 0.5f},
        {BrushShape::Sinus, 10, 5, std::sin(float(M_PI) / 4.f)},
        {BrushShape::Sinus, 10, 10, 1.f},
    };
    for (const Case& c : cases)
    {
        TerrainBrush t;
        t.size = 20.f, t.power = 1.f, t.shape = int(c.shape);
        // The same mask is built again for each case, so nothing of the earlier 1024-cell mask may
        // remain after a Build.
        m.Build(t);
        EXPECT_NEAR(m.At(c.row, c.col), c.expected, 1e-5f) << int(c.shape) << " " << c.row << "," << c.col;
    }
}

TEST(BrushMask, EveryShapeStaysWithinZeroAndOne)
{
    // Running up to Count brings a shape added before it under this test without a change here.
    for (int shape = 0; shape < int(BrushShape::Count); ++shape)
        for (float power : {0.02f, 1.f, 6.f})
        {
            TerrainBrush t;
            t.size = 40.f, t.power = power, t.shape = shape, t.octaves = 5, t.frequency = 0.3f;
            BrushMask m;
            m.Build(t);
            for (int j = 0; j < m.Side(); ++j)
                for (int k = 0; k < m.Side(); ++k)
                {
                    const float w = m.At(j, k);
                    ASSERT_TRUE(std::isfinite(w) && w >= 0.f && w <= 1.f) << shape << " " << power << " " << w;
                }
        }
}

TEST(FilterKernel, SizesAndWeightsFollowTheFilterValue)
{
    struct Case
    {
        float filter, stored;
        int radius;
        float centreRaw, edgeRaw, cornerRaw;
    } cases[] = {
        {2.f, 2.f, 2, 1.f, 1.f - 0.5f, 1.f - std::sqrt(2.f)},
        {0.1f, 0.1f, 1, 1.1f, 0.1f, 0.f},
        {9.f, 8.f, 8, 1.f, 0.f, 0.f},
        {0.f, 0.f, 1, 1.f, 0.f, 0.f}, // a zero filter still gives a kernel, never 0 / 0
        {-3.f, 0.f, 1, 1.f, 0.f, 0.f},
    };
    for (const Case& c : cases)
    {
        FilterKernel k;
        // Update writes the clamped filter back through its argument, so it gets a copy, and the
        // stored column is what that copy must hold afterwards: 9 becomes 8 and -3 becomes 0.
        float f = c.filter;
        // A new kernel must report a rebuild even for 0, so it may not start out as if it were
        // already built for that value.
        ASSERT_TRUE(k.Update(f));
        EXPECT_FLOAT_EQ(f, c.stored);
        ASSERT_EQ(k.Radius(), c.radius);
        float sum = 0.f;
        for (float w : k.Weights())
        {
            sum += w;
            ASSERT_TRUE(std::isfinite(w));
        }
        EXPECT_NEAR(sum, 1.f, 1e-5f) << c.filter;
        const float centre = k.At(0, 0);
        if (c.radius == 1)
        {
            // The weights are scaled to a sum of 1, which hides the raw values but keeps their
            // ratios. For a filter of 0.1 the neighbour must be 0.1 / 1.1, about 0.091, of the
            // centre.
            EXPECT_NEAR(k.At(0, 1) / centre, std::max(c.edgeRaw, 0.f) / c.centreRaw, 1e-5f) << c.filter;
            EXPECT_NEAR(k.At(1, 1) / centre, std::max(c.cornerRaw, 0.f) / c.centreRaw, 1e-5f) << c.filter;
        }
    }
    FilterKernel k;
    float f = 2.f;
    k.Update(f);
    EXPECT_FALSE(k.Update(f)); // unchanged value: no rebuild
}

TEST(BrushPicture, NoiseAboveOneShowsInBlueAndTheAlphaFollowsGreen)
{
    TerrainBrush b;
    b.shape = int(BrushShape::Triangle), b.power = 1.f, b.mode = 0;
    const std::vector<uint32_t> px = BrushPicture(b, true);
    ASSERT_EQ(px.size(), 128u * 128u);
    // Each pixel packs alpha in the top byte, then blue, then green. The corner lies outside the
    // triangle's reach, so its whole word is 0, alpha included.
    const uint32_t centre = px[64 * 128 + 64], corner = px[0];
    EXPECT_EQ(centre >> 24, 255u);
    EXPECT_EQ((centre >> 8) & 255, uint32_t(0.8f * 255.f)); // mode 0's green
    EXPECT_EQ(corner, 0u);
    EXPECT_EQ(BrushPicture(b, false).size(), 256u * 256u);

    b.shape = int(BrushShape::Noise), b.power = 0.05f, b.frequency = 0.1f, b.octaves = 6;
    const std::vector<uint32_t> n = BrushPicture(b, true);
    bool blue = false;
    // One pixel with some blue is enough, since the test does not fix where the noise goes above
    // one.
    for (uint32_t p : n) blue |= ((p >> 16) & 255) > 0;
    EXPECT_TRUE(blue);
    b.mode = 77; // a hand-edited file: the colour of the last mode, no read past the table
    EXPECT_EQ(BrushPicture(b, true).size(), 128u * 128u);
}
