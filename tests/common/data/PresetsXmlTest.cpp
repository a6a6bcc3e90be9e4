/*
 * Checks the preset tables for sky, terrain, roads, grass, vegetation, objects and collectibles.
 * The fixture loads one file before each test, and entries are then fetched by name through the
 * getters, which return null for an unknown name. The last test uses its own object to see what a
 * second load does to the content.
 */
#include "Fixture.h"
#include "common/data/PresetsXml.h"
#include "../testutil/LogLines.h"
#include <gtest/gtest.h>

using namespace vl;

class PresetsXmlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(px.LoadXml(DataFixture("presets.xml"))); }
    PresetsXml px;
};

TEST_F(PresetsXmlTest, SkyFogColours)
{
    const PSky* day = px.GetSky("sky/day");
    ASSERT_TRUE(day);
    EXPECT_FLOAT_EQ(day->ldYaw, 30.f);
    EXPECT_EQ(day->fogClr, HsvColour(0.5f, 0.4f, 0.3f, 1, 0));
    // Without its own value the second fog colour copies the first; the night sky below gives one
    // and keeps it.
    EXPECT_EQ(day->fogClr2, day->fogClr); // no "gc"
    EXPECT_EQ(px.GetSky("sky/night")->fogClr2, HsvColour(0.2f, 0.2f, 0.2f, 1, 0));
    EXPECT_FLOAT_EQ(day->hours, 12.f);
}

TEST_F(PresetsXmlTest, TerrainRoadGrass)
{
    const PTer* g = px.GetTer("grass.jpg");
    ASSERT_TRUE(g);
    EXPECT_FLOAT_EQ(g->rough, 0.01f); // 0 is raised
    EXPECT_FLOAT_EQ(g->metal, 0.1f);
    EXPECT_TRUE(g->reflect && g->triplanar);
    EXPECT_EQ(g->surfName, "Grass");
    // The rock entry shows the values used when the file names none: surface "Default" and rough
    // 0.4.
    EXPECT_EQ(px.GetTer("rock.jpg")->surfName, "Default");
    EXPECT_FLOAT_EQ(px.GetTer("rock.jpg")->rough, 0.4f);
    EXPECT_FALSE(px.GetRoad("asphalt")->alpha);
    const PGrass* gr = px.GetGrass("grassJungle");
    EXPECT_FLOAT_EQ(gr->minSx, 1.f);
    EXPECT_FLOAT_EQ(gr->maxSy, 3.f);
    EXPECT_FLOAT_EQ(gr->maxSx, 1.6f);
}

TEST_F(PresetsXmlTest, LaterVegetationEntryWins)
{
    EXPECT_EQ(px.veg.list.size(), 2u);
    const PVeget* v = px.GetVeget("tree1");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->bush);
    EXPECT_FLOAT_EQ(v->visDist, 300.f);
    EXPECT_TRUE(px.veg.list[0].alpha);
    EXPECT_FLOAT_EQ(px.veg.list[0].farDist, 400.f);
}

TEST_F(PresetsXmlTest, ObjectsReferTheirMaterialListWhereverItStands)
{
    const PObj* crate = px.GetCol("crate");
    // Both pointers are tested before the material list is read. An object without a list has a
    // null mats, as barrel and cone show, so callers must check it.
    ASSERT_TRUE(crate && crate->mats);
    EXPECT_EQ(crate->mats->mats, (std::vector<std::string>{"wood1", "wood2"}));
    EXPECT_EQ(px.GetCol("barrel")->mats, nullptr);
    EXPECT_EQ(px.GetCol("cone")->mats, nullptr);
}

TEST_F(PresetsXmlTest, CollectibleColours)
{
    const PCollect* gem = px.GetCollect("gem1b");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->mesh, "gem");
    EXPECT_EQ(gem->clr, Ogre::ColourValue(0.2f, 0.4f, 1.f, 1.f));
    EXPECT_FLOAT_EQ(gem->scale, 1.5f);
    EXPECT_EQ(px.GetCollect("gem2")->clr, Ogre::ColourValue(0, 0, 0, 1));
    EXPECT_EQ(px.GetCollect("gem3")->clr, Ogre::ColourValue(1.f, 0.5f, 0.2f, 0.3f));
    EXPECT_EQ(px.GetCollect("none"), nullptr);
}

TEST(PresetsXml, EmptyRootAndBadFile)
{
    PresetsXml px;
    ASSERT_TRUE(px.LoadXml(DataFixture("presets.xml")));
    // A readable file with an empty root is a successful load and clears the tables, unlike a file
    // that can't be read.
    ASSERT_TRUE(px.LoadXml(DataFixture("empty.xml")));
    EXPECT_TRUE(px.sky.list.empty() && px.ter.list.empty() && px.col.list.empty());
    // The tables are filled again, so that the failed load below has something it could lose.
    ASSERT_TRUE(px.LoadXml(DataFixture("presets.xml")));
    LogCapture log;
    EXPECT_FALSE(px.LoadXml(DataFixture("missing.xml")));
    // The message always says presets.xml, and the path after it shows which file was really
    // tried.
    EXPECT_TRUE(HasLine(log, "!Can't load presets.xml: " + DataFixture("missing.xml")));
    EXPECT_EQ(px.sky.list.size(), 2u);
}
