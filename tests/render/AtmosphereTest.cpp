/*
 * Checks where each atmosphere value lands in the float block, by index. The values go from
 * AtmoValues through AtmosphereValuesFrom into AtmosphereValues, and from there through
 * AtmosphereBlock into the floats. Moving a value means changing its index here.
 */
#include "render/Atmosphere.h"
#include <gtest/gtest.h>

using namespace vl::render;

TEST(Atmosphere, BlockLayout)
{
    AtmosphereValues v;
    auto b = AtmosphereBlock(v);
    // 176 bytes are 44 floats, or 11 groups of four.
    EXPECT_EQ(sizeof(b), 176u);
    EXPECT_FLOAT_EQ(b[0], 0.0001f);
    EXPECT_FLOAT_EQ(b[2], 0.025f);
    EXPECT_FLOAT_EQ(b[3], -0.1f);
    EXPECT_FLOAT_EQ(b[4], 0.5f);     // fog colour
    EXPECT_FLOAT_EQ(b[8], 11.f);     // fog height
    EXPECT_FLOAT_EQ(b[21], 1.f / 17.f);  // fluid fog density
    EXPECT_FLOAT_EQ(b[34], -500.f);  // second car side z
    EXPECT_FLOAT_EQ(b[40], 1.f);     // wind direction x
    v.windTime = {3, 0, 0, 0};
    v.fogBreakFalloff = 0.5f;
    b = AtmosphereBlock(v);
    EXPECT_FLOAT_EQ(b[36], 3.f);
    // The block holds a quarter of the falloff: 0.5 gives 0.125.
    EXPECT_FLOAT_EQ(b[2], 0.125f);
}

#include "common/scene/AtmoValues.h"

TEST(Atmosphere, FromTheScenesValues)
{
    AtmoValues a;
    a.fogDensity = 0.002f;
    a.fogColour = Ogre::ColourValue(0.1f, 0.2f, 0.3f, 1.f);
    a.fluidFogParams = {4.f, 0.1f, 0.2f, 0.f};
    a.windTime = 7.f;
    a.windDir = {0.6f, -0.8f};
    const AtmosphereValues v = AtmosphereValuesFrom(a);
    const auto b = AtmosphereBlock(v);
    EXPECT_FLOAT_EQ(b[0], 0.002f);
    EXPECT_FLOAT_EQ(b[5], 0.2f);
    EXPECT_FLOAT_EQ(b[20], 4.f);
    EXPECT_FLOAT_EQ(b[36], 7.f);
    EXPECT_FLOAT_EQ(b[40], 0.6f);
    // The second wind component goes to index 42, leaving 41 between the two.
    EXPECT_FLOAT_EQ(b[42], -0.8f);
}
