/*
 * Checks the fluid table: its defaults, fog colours, surface ids and material lookup. Each test
 * loads the same seven-entry fixture into a new object, with a surface map where ids matter and
 * null where they do not. Entries are addressed by their place in that file, so reordering it
 * breaks the indexes used here.
 */
#include "Fixture.h"
#include "common/data/FluidsXml.h"
#include "../testutil/LogLines.h"
#include <gtest/gtest.h>

using namespace vl;

TEST(FluidsXml, ReadsEntriesWithDefaultsAndMaps)
{
    SurfaceMap surf{{"Default", 1}, {"Ice", 6}};
    FluidsXml fx;
    LogCapture log;
    ASSERT_TRUE(fx.LoadXml(DataFixture("fluids.xml"), &surf));
    ASSERT_EQ(fx.fls.size(), 7u);

    const FluidParams& water = fx.fls[0];
    EXPECT_FLOAT_EQ(water.density, 1000.f);
    EXPECT_TRUE(water.bWhForce);
    EXPECT_FLOAT_EQ(water.angDamp, 0.7f);
    EXPECT_EQ(water.fog, Ogre::ColourValue(0.1f, 0.2f, 0.3f, 0.4f));

    const FluidParams& mud = fx.fls[1];
    EXPECT_FLOAT_EQ(mud.density, 0.f); // a word is 0, not the default
    // The fog of mud is given as hue, saturation and brightness, so the expected colour comes from
    // Ogre's own conversion and is compared with a small tolerance.
    Ogre::ColourValue hsv;
    hsv.setHSB(0.5f, 1.f, 0.8f);
    EXPECT_NEAR(mud.fog.r, hsv.r, 1e-6f);
    EXPECT_NEAR(mud.fog.g, hsv.g, 1e-6f);
    EXPECT_NEAR(mud.fog.b, hsv.b, 1e-6f);
    EXPECT_FLOAT_EQ(mud.fog.a, 1.f);

    // The map gives Ice as 6, and the stored id is one less.
    EXPECT_EQ(fx.fls[2].surfaceId, 5);
    EXPECT_TRUE(fx.fls[2].solid);
    EXPECT_EQ(fx.fls[3].surfaceId, 4);
    EXPECT_EQ(CountStarting(log, "! Warning: Surface not found: "), 1);
    EXPECT_TRUE(HasLine(log, "! Warning: Surface not found: NoSuchSurface for (solid) fluid: lava"));
    EXPECT_EQ(fx.fls[0].surfaceId, 0);

    EXPECT_EQ(fx.flMap.at(""), 5);      // the element without attributes
    // Fluid 0 is still the first water, but the name leads to position 6, which is index 5.
    EXPECT_EQ(fx.flMap.at("water"), 6); // a later name wins, both stay
    EXPECT_EQ(fx.flMap.at("mud"), 2);
}

TEST(FluidsXml, ThreeNumberFogIsZero)
{
    FluidsXml fx;
    ASSERT_TRUE(fx.LoadXml(DataFixture("fluids.xml"), nullptr));
    EXPECT_EQ(fx.fls[6].fog, Ogre::ColourValue(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(fx.fls[4].fog, Ogre::ColourValue(0.5f, 0.7f, 0.9f, 1.f)); // no fog attribute: default
}

TEST(FluidsXml, HasMaterialIgnoresLowQualityMarks)
{
    FluidsXml fx;
    ASSERT_TRUE(fx.LoadXml(DataFixture("fluids.xml"), nullptr));
    EXPECT_TRUE(fx.HasMaterial("Mud_brown"));
    EXPECT_TRUE(fx.HasMaterial("Mud_brown_lq"));
    // The "_lq" ending is taken off repeatedly, not just once. The rest must match a whole name,
    // so "Mud" alone is not found.
    EXPECT_TRUE(fx.HasMaterial("Mud_brown_lq_lq"));
    EXPECT_TRUE(fx.HasMaterial("Water_dark"));
    EXPECT_FALSE(fx.HasMaterial("Mud"));
}

TEST(FluidsXml, BadFileKeepsTheTable)
{
    FluidsXml fx;
    ASSERT_TRUE(fx.LoadXml(DataFixture("fluids.xml"), nullptr));
    // A failed load returns false and must leave the seven entries of the earlier load in place.
    EXPECT_FALSE(fx.LoadXml(DataFixture("missing.xml"), nullptr));
    EXPECT_EQ(fx.fls.size(), 7u);
}
