/*
 * Checks how a track name leads to the colour of its scenery. The name is cut to a prefix, the
 * first map turns the prefix into a scenery, and the second map turns the scenery into a colour.
 * Test tracks and tracks listed in the loaded ini get their colour without the scenery output
 * being written.
 */
#include "common/data/TracksIni.h"
#include "common/gui/Sceneries.h"
#include <gtest/gtest.h>

using namespace vl;

namespace
{
class SceneriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tracks.LoadIni(std::string(VL_TEST_DIR) + "/gui/fixtures/tracks.ini", false));
        FillSceneries(ids, colors);
    }
    TracksIni tracks;
    TextMap ids, colors;
};
} // namespace

TEST_F(SceneriesTest, TablesHoldFortyPrefixesWithTheirColours)
{
    // The sizes come first because operator[] below would add a missing key and change them.
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(colors.size(), 40u);
    EXPECT_EQ(ids["Wet"], "WinterWet");
    EXPECT_EQ(ids["Apo"], "PostApo");
    EXPECT_EQ(colors["PostApo"], "#283818");
    EXPECT_EQ(colors["Asphalt"], "#B0E0E0");
    for (const auto& [prefix, scenery] : ids) EXPECT_EQ(colors.count(scenery), 1u) << prefix;
}

TEST_F(SceneriesTest, ColourOfANameByTestPrefixListOrPrefix)
{
    struct Case
    {
        const char *name, *colour, *scenery;
    } cases[] = {
        {"Te", "#707070", "-"},
        {"Test1", "#A0A0A0", "-"},
        {"TestC1", "#A0C0D0", "-"},
        {"Temple", "#A0A0A0", "-"},      // only "Te" is tested
        {"Des4-Canyon", "#F0F000", "-"}, // listed: its scenery, no output
        {"*Jng12-Tropic*", "#50FF50", "Jungle"},
        {"JngD2-Night", "#40C040", "JungleDark"},
        {"Wet1-Rain", "#90D898", "WinterWet"},
        {"12-Oval", "", ""}, // empty prefix
        {"Oval", "", ""},    // prefix "O": no scenery
        {"Xyz3-Nowhere", "", ""},
    };
    for (const Case& c : cases)
    {
        // The marker is set anew for each row: "-" afterwards means the output was left alone, ""
        // that it was written as empty.
        std::string scenery = "-";
        EXPECT_EQ(SceneryColor(c.name, tracks, ids, colors, &scenery), c.colour) << c.name;
        EXPECT_EQ(scenery, c.scenery) << c.name;
    }
}

TEST(SceneryPrefix, PartBeforeTheFirstDashOrDigit)
{
    EXPECT_EQ(SceneryPrefix("Isl6-Flooded"), "Isl");
    EXPECT_EQ(SceneryPrefix("SuSp-Ring"), "SuSp");
    EXPECT_EQ(SceneryPrefix("12-Oval"), "");
    // With neither dash nor digit in the name, the first letter alone is taken.
    EXPECT_EQ(SceneryPrefix("Oval"), "O");
}
