/*
 * Follows road pieces into a grid: a position picks the cell, the cell collects vertices and
 * indices for each level of detail under its material, and creating walks the materials and their
 * cells to make meshes. Keys, mesh names, merged indices and log lines are compared exactly.
 * Pieces are single triangles or blocks of zero positions, since only counts and indices matter
 * here.
 */
#include "LogCapture.h"
#include "common/grid/Grid.h"
#include <gtest/gtest.h>

// Each coordinate is divided by the cell size and loses its fraction, so -150 / 100 = -1.5 gives
// -1. Cell 0 therefore spans both sides of the origin, from above -100 to below 100, twice the
// width of the others. Rounding down would put -50 in cell -1.
TEST(GridKey, TruncatesTowardZero)
{
    struct Case
    {
        Ogre::Vector3 p;
        int x, y, z;
    };
    const Case cases[] = {{{-50, 0, 0}, 0, 0, 0},          {{50, 0, 0}, 0, 0, 0},
                          {{150, 0, 0}, 1, 0, 0},          {{-150, 0, 0}, -1, 0, 0},
                          {{99.9f, -99.9f, 250}, 0, 0, 2}, {{0, -200, -350}, 0, -2, -3}};
    for (const auto& c : cases)
    {
        const GridKey k = GridKey::From(c.p, 100.f);
        EXPECT_EQ(k.x, c.x) << c.p;
        EXPECT_EQ(k.y, c.y) << c.p;
        EXPECT_EQ(k.z, c.z) << c.p;
    }
    GridKey a, b;
    // With x equal, y has to decide the order.
    a.x = 1, b.x = 1, b.y = -1;
    EXPECT_TRUE(b < a);
}

TEST(Grid, MeshNamesPadNumbersToTwo)
{
    GridKey k;
    k.x = 3, k.y = -2, k.z = 0;
    // The minus sign counts toward the width of two, and longer numbers are not cut: -15 takes
    // three characters.
    EXPECT_EQ(Grid::MeshName(k, 1, "road_col"), "Gx 3,y-2,z 0, 1,road_col");
    k.x = 12, k.y = -15;
    EXPECT_EQ(Grid::MeshName(k, 10, "m"), "Gx12,y-15,z 0,10,m");
}

TEST(Grid, PiecesInOneCellShareOneList)
{
    Grid g;
    const std::vector<Ogre::Vector3> pos = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::vector<Ogre::Vector3> nrm(3, Ogre::Vector3::UNIT_Y);
    const std::vector<Ogre::Vector2> tc(3, Ogre::Vector2::ZERO);
    const std::vector<uint32_t> idx = {0, 1, 2};
    const GridMtr col{"road_col"};
    g.Add(0, {-50, 0, 0}, col, pos, nrm, {}, tc, idx);
    g.Add(0, {50, 0, 0}, col, pos, nrm, {}, tc, idx);
    g.Add(0, {150, 0, 0}, col, pos, nrm, {}, tc, idx);
    g.Add(1, {150, 0, 0}, GridMtr{"other"}, pos, nrm, {}, tc, idx);
    ASSERT_EQ(g.mtrs.size(), 2u);
    // Pieces at -50 and 50 both truncate to cell 0, the one at 150 goes to cell 1, and cell 0
    // sorts first. Indexing a map by name adds a missing entry, so the count of materials is
    // checked before this.
    auto& cells = g.mtrs["road_col"].cells;
    ASSERT_EQ(cells.size(), 2u);
    const GridCellLod& l = cells.begin()->second.lod[0];
    EXPECT_EQ(l.pos.size(), 6u);
    EXPECT_EQ(l.idx,
              std::vector<uint32_t>({0, 1, 2, 3, 4, 5})); // second piece shifted by the first's vertices
    EXPECT_EQ(cells.begin()->second.mtr.name, "road_col");
    EXPECT_TRUE(g.mtrs["other"].cells.begin()->second.lod[0].pos.empty());
    EXPECT_EQ(g.mtrs["other"].cells.begin()->second.lod[1].pos.size(), 3u);
    g.Destroy();
    EXPECT_TRUE(g.mtrs.empty());
}

TEST(Grid, IndicesBeyondSixteenBitsStayExact)
{
    Grid g;
    const size_t n = 40000;
    const std::vector<Ogre::Vector3> pos(n, Ogre::Vector3::ZERO), nrm(n, Ogre::Vector3::UNIT_Y);
    const std::vector<Ogre::Vector2> tc(n, Ogre::Vector2::ZERO);
    // The second piece's last index becomes 39999 + 40000. In sixteen bits it would wrap to 14463.
    const std::vector<uint32_t> idx = {0, 1, static_cast<uint32_t>(n - 1)};
    g.Add(0, {1, 0, 0}, GridMtr{"m"}, pos, nrm, {}, tc, idx);
    g.Add(0, {2, 0, 0}, GridMtr{"m"}, pos, nrm, {}, tc, idx);
    const GridCellLod& l = g.mtrs["m"].cells.begin()->second.lod[0];
    EXPECT_EQ(l.idx.back(), 2 * n - 1); // 79999, not narrowed
}

// What the grid tells the log as road pieces come in and cells are made: the piece's
// selecting position as the renderer writes a vector, a cell with nothing at full detail,
// and a cell asked for its mesh twice.
TEST(Grid, LogLinesOfAddsAndCreates)
{
    LogCapture log;
    Grid g;
    const std::vector<Ogre::Vector3> pos = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::vector<Ogre::Vector3> nrm(3, Ogre::Vector3::UNIT_Y);
    const std::vector<Ogre::Vector2> tc(3, Ogre::Vector2::ZERO);
    const std::vector<Ogre::ColourValue> clr(3, Ogre::ColourValue::White);
    // "New" marks the first piece of a material, "add" a later one even when it opens another
    // cell, as the second piece here does.
    g.Add(0, {-149.56537f, 39.533913f, -210.70532f}, GridMtr{"road_col"}, pos, nrm, clr, tc, {0, 1, 2});
    g.Add(2, {12.5f, 0.f, 3.f}, GridMtr{"road_col"}, pos, nrm, {}, tc, {0, 1, 2, 2, 1, 0});
    g.Add(1, {350, 0, 0}, GridMtr{"lod1_only"}, pos, nrm, {}, tc, {0, 1, 2});
    // A mesh name already set makes the cell count as made. Materials come in name order, so
    // lod1_only with its one cell is logged first, then this cell's complaint, then the road_col
    // cell that has only lod 2 and so no vertices at full detail.
    g.mtrs["road_col"].cells.begin()->second.meshName = "Gx-1,y 0,z-2, 1,road_col"; // made before
    g.Create();
    const std::vector<std::string> want = {
        "Grid New  road_col lod 0  pos 3  clr 3 idx 3  wp -149.565 39.5339 -210.705",
        "Grid add  road_col lod 2  pos 3  clr 0 idx 6  wp 12.5 0 3",
        "Grid New  lod1_only lod 1  pos 3  clr 0 idx 3  wp 350 0 0",
        "C:## Grid + Create ##",
        "C::+ Grid = materials: 2",
        "C::+ Grid = meshes: 3",
        "C:## Grid + cells: 1",
        "Grid CreateMesh 0 verts",
        "C:## Grid + cells: 2",
        "Grid!! Create sMesh != ",
        "Grid CreateMesh 0 verts"};
    EXPECT_EQ(log.lines, want);
}
