// The surfaces page's rows and choices on a shipped track, read by the real loaders.
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "gui/SurfaceRows.h"
#include <gtest/gtest.h>

namespace
{
struct Flat
{
    vl::Scene scene;
    SplineRoad road;
    Flat()
    {
        const std::string dir = std::string(VL_SOURCE_DIR) + "/data/tracks/Test1-Flat";
        EXPECT_TRUE(scene.LoadXml(dir + "/scene.xml"));
        EXPECT_TRUE(road.LoadFile(dir + "/road.xml", true));
    }
};
} // namespace

// Two used layers: two named rows and two without a name; four road and four pipe rows.
TEST(SurfaceRows, RowsNameTheUsedLayersAndTheRoadsMaterials)
{
    Flat f;
    ASSERT_EQ(f.scene.tds.at(0).layers.size(), 2u);
    const std::vector<std::string> rows = surfrows::RowTexts(f.scene, &f.road, "Layer", "Road", "Pipe");
    // Three groups of four: layers at 0 to 3, roads at 4 to 7, pipes at 8 to 11.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], "#80FF00Layer 1  sand_beach.jpg");
    EXPECT_EQ(rows[1], "#80FF00Layer 2  grass_green.jpg");
    EXPECT_EQ(rows[2], "#80FF00Layer 3  ");
    EXPECT_EQ(rows[4], "#FFB020Road 1  road_asphalt");
    EXPECT_EQ(rows[8], "#FFFF80Pipe 1  pipe_glass");
    EXPECT_EQ(rows[11], "#FFFF80Pipe 4  ");
    // Without a road the road rows are still listed, with the name left empty.
    const std::vector<std::string> noRoad = surfrows::RowTexts(f.scene, nullptr, "L", "R", "P");
    EXPECT_EQ(noRoad[5], "#FFB020R 2  ");
}

TEST(SurfaceRows, ChosenRowGivesTheEditedSurface)
{
    struct Case
    {
        int row, used, entry, shown;
    };
    // With two layers used, row 2 has no layer behind it and falls back to entry 0; with four
    // used, row 3 is entry 3. Road row 5 stays 5, pipe rows 9 and 11 both give 4, and rows outside
    // 0 to 11 give 0.
    for (const Case c : {Case{1, 2, 1, 1}, Case{2, 2, 0, 0}, Case{3, 4, 3, 3}, Case{5, 2, 5, 5},
                         Case{9, 2, 4, 4}, Case{11, 1, 4, 4}, Case{-1, 2, 0, 0}, Case{12, 2, 0, 0}})
    {
        // No case expects -5, so a call that leaves `shown` unset fails.
        int shown = -5;
        EXPECT_EQ(surfrows::EntryOf(c.row, c.used, shown), c.entry) << c.row;
        EXPECT_EQ(shown, c.shown) << c.row;
    }
    Flat f;
    vl::Scene& s = f.scene;
    // Entries count the used layers; `layers` turns that position into a slot of layersAll.
    EXPECT_EQ(surfrows::Surface(s, 1), &s.tds[0].layersAll[s.tds[0].layers[1]]);
    s.road1mtr = true;
    EXPECT_EQ(surfrows::Surface(s, 6), &s.roadLayers[0]) << "one road surface for every road row";
    s.road1mtr = false;
    // Road entries start at 4, so entry 6 is road layer 6 - 4 = 2.
    EXPECT_EQ(surfrows::Surface(s, 6), &s.roadLayers[2]);
    s.tds.clear();
    EXPECT_EQ(surfrows::Surface(s, 0), nullptr) << "no terrain";
}
