// Terrain alignment to a road surface and below a base terrain.
#include "terrain/TerrainAlign.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr int N = 11;
constexpr float W = 10.f; // cells 1 unit apart, cell 5 at the origin
} // namespace

TEST(TerrainAlign, CellsUnderTheSurfaceTakeItsHeightAndSmoothingOneChangesNothing)
{
    auto road = [](float x, float z, float& y) {
        if (std::fabs(x) > 0.1f || std::fabs(z) > 0.1f) return false;
        y = -40.f;
        return true;
    };
    for (float s : {0.f, 0.5f, 1.f})
    {
        std::vector<float> h(N * N, 7.f);
        EXPECT_EQ(AlignToSurface(h, N, W, s, road), 1);
        EXPECT_FLOAT_EQ(h[5 * N + 5], -40.f) << s;
        EXPECT_FLOAT_EQ(h[5 * N + 6], 7.f) << s;
    }
}

TEST(TerrainAlign, SmoothingTwoAveragesTheThreeByThreeBlockOfAHit)
{
    std::vector<float> C(N * N, 0.f);
    std::vector<uint8_t> hit(N * N, 0);
    C[5 * N + 5] = 10.f, hit[5 * N + 5] = 1;
    const float S = 1.f + 4 * 0.5f + 4 * (1.f - std::sqrt(2.f) / 2.f);
    AlignSmoothBorder(C, hit, N, 2.f);
    // row by row, in place: (4,4) sees the hit at its diagonal, weight 1 - sqrt(2)/2
    const float c44 = 10.f * (1.f - std::sqrt(2.f) / 2.f) / S;
    EXPECT_NEAR(C[4 * N + 4], c44, 1e-5f);
    EXPECT_FLOAT_EQ(C[2 * N + 2], 0.f); // no hit in its 3 x 3 block
    EXPECT_FLOAT_EQ(C[0 * N + 5], 0.f); // edge cells are never smoothed
}

TEST(TerrainAlign, HorizonIsOnlyLoweredWhereTheBaseLies)
{
    std::vector<float> h(N * N, 0.f);
    h[5 * N + 5] = -5.f, h[5 * N + 6] = -30.f, h[0] = 50.f;
    auto base = [](float x, float, float& y) {
        if (x < -2.f) return false; // the base terrain does not reach the left columns
        y = 0.f;
        return true;
    };
    AlignBelow(h, N, W, 10.f, base);
    EXPECT_FLOAT_EQ(h[5 * N + 5], -10.f);
    EXPECT_FLOAT_EQ(h[5 * N + 6], -30.f);
    EXPECT_FLOAT_EQ(h[0], 50.f);
    EXPECT_FLOAT_EQ(h[5 * N + 10], -10.f);
}
