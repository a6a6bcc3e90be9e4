// The editor's simplex noise and its octave sum.
#include "terrain/SimplexNoise.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(SimplexNoise, IsMirroredBoundedAndZeroAtTheOrigin)
{
    EXPECT_FLOAT_EQ(SimplexNoise(0.f, 0.f), 0.f);
    for (float x = -7.3f; x < 7.f; x += 0.37f)
        for (float y = -5.1f; y < 5.f; y += 0.41f)
        {
            const float v = SimplexNoise(x, y);
            ASSERT_GE(v, -1.f);
            ASSERT_LE(v, 1.f);
            ASSERT_EQ(v, SimplexNoise(-x, y));
            ASSERT_EQ(v, SimplexNoise(x, -y));
            ASSERT_EQ(v, SimplexNoise(-x, -y));
        }
}

// Fixed values: the terrain generator and every stored brush look the same in every run.
TEST(SimplexNoise, GivesTheSameValuesInEveryRun)
{
    const float a = SimplexNoise(0.5f, 0.25f), b = SimplexNoise(12.75f, 3.5f), c = SimplexNoise(100.1f, 0.9f);
    // the reference formulation in double precision; floats drift a little far out
    EXPECT_NEAR(a, -0.6471487f, 1e-6f);
    EXPECT_NEAR(b, -0.2659060f, 1e-5f);
    EXPECT_NEAR(c, -0.7391786f, 1e-4f);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_FLOAT_EQ(FractalNoise(1.f, 2.f, 1.f, 0, 0.5f), 0.f);
    EXPECT_FLOAT_EQ(FractalNoise(1.f, 2.f, 1.f, 1, 0.5f), SimplexNoise(1.f, 2.f));
    // octave k at 2^k x / freq with weight p^k
    EXPECT_FLOAT_EQ(FractalNoise(0.3f, 0.7f, 2.f, 2, 0.5f),
                    SimplexNoise(0.15f, 0.35f) + 0.5f * SimplexNoise(0.3f, 0.7f));
}
