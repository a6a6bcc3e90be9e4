/*
 * Checks the packing of floats into signed bytes, then draws a sampling kernel and a noise texel
 * from one seeded generator and checks their lengths and directions.
 */
#include "render/Ssao.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace vl::render;

TEST(Ssao, FloatToSnorm8)
{
    // The value is scaled by 127 and rounded: 0.5 gives 63.5, so 64, and 0.004 gives 0.508, so 1.
    // Low values stop at -128, though -1 gives -127.
    const std::pair<float, int> cases[] = {{1.f, 127}, {-1.f, -127}, {0.004f, 1}, {2.f, 127},
                                           {-2.f, -128}, {0.f, 0}, {-0.004f, -1}, {0.5f, 64}};
    for (auto [v, want] : cases) EXPECT_EQ(FloatToSnorm8(v), want) << v;
}

TEST(Ssao, KernelLiesInTheUpperHalfSphereBetweenItsRadii)
{
    std::mt19937 gen(7);
    auto rnd = [&gen](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); };
    const auto k = SsaoKernel(rnd);
    for (size_t i = 0; i < k.size(); ++i)
    {
        const float len = std::sqrt(k[i][0] * k[i][0] + k[i][1] * k[i][1] + k[i][2] * k[i][2]);
        const float s = float(i) / 64.f;
        // Lengths grow with the square of the index: i = 32 gives s = 0.5 and 0.3 + 0.7 * 0.25 =
        // 0.475.
        EXPECT_NEAR(len, 0.3f + 0.7f * s * s, 1e-5f) << i;
        EXPECT_GE(k[i][2], 0.f);
        EXPECT_EQ(k[i][3], 1.f);
    }
    // Even a generator that draws only zeros gives usable directions.
    const auto zero = SsaoKernel([](float, float) { return 0.f; });
    EXPECT_NEAR(zero[0][2], 0.3f, 1e-6f);
    const auto t = SsaoNoiseTexel(rnd);
    EXPECT_EQ(t[2], 0);
    EXPECT_EQ(t[3], 127);
    EXPECT_NEAR(std::hypot(t[0] / 127.f, t[1] / 127.f), 1.f, 0.02f);
}
