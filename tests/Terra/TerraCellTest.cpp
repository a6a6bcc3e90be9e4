/*
 * Tests which cells a terrain draws for a given camera, and the arithmetic of a single cell: its
 * clipping, vertex counts, uploaded words and merging. updateCellsAt makes the selection,
 * getSelectedCells returns it, and the helpers Coverage and Selection turn it into something that
 * can be compared. The terrains are flat, with samples 1 unit apart, so camera positions read
 * directly as grid columns and rows. Two rules run through the ring tests: no grid square is left
 * out or drawn twice, and detail is finest near the camera.
 */
#include "TerraFixture.h"
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using Ogre::Terra;
using Ogre::TerrainCell;
using Ogre::Vector3;

TEST(TerraCells, PoolSizeForTheFourSizes)
{
    // Each doubling of the side adds 12 cells to the pool.
    const std::pair<uint32_t, size_t> cases[] = {{512, 64}, {1024, 76}, {2048, 88}, {4096, 100}};
    for (auto [side, n] : cases) EXPECT_EQ(Terra::poolSizeFor(side, side), n) << side;
}

TEST(TerraCells, FirstSixteenCellsHaveNoSkirts)
{
    auto t = MakeTerra(1024, [](uint32_t, uint32_t) { return 0.f; });
    ASSERT_EQ(t->getPoolSize(), 76u);
    // The comparison works both ways: cells 0 to 15 must have no skirts and all the later ones
    // must have them.
    for (size_t i = 0; i < t->getPoolSize(); ++i) EXPECT_EQ(t->getPoolCell(i).getUseSkirts(), i >= 16) << i;
    EXPECT_EQ(t->getBaseCellSize(), 64u);
}

TEST(TerraCells, OriginClipsAndCountsVertices)
{
    auto t = MakeTerra(100, [](uint32_t, uint32_t) { return 0.f; });
    TerrainCell c(t.get());
    c.initialize(false);
    c.setOrigin(64, 0, 64, 64, 1);  // clipped to 36 wide at the far edge
    EXPECT_EQ(c.getSizeX(), 36u);
    EXPECT_EQ(c.getSizeZ(), 64u);
    // Level 1 steps over two samples, so a width of 36 gives 18 quads and 19 columns. A strip uses
    // two vertices per column and 2 extra, which makes 40 per line.
    EXPECT_EQ(c.getVerticesPerLine(), (18u + 1u) * 2 + 2);
    // A depth of 64 at step 2 gives 32 strips, so the cell has 32 * 40 = 1280 vertices.
    EXPECT_EQ(c.getVertexCount(), 32u * c.getVerticesPerLine());  // 33 rows of vertices
    uint32_t w[16];
    c.uploadToGpu(w);
    EXPECT_EQ(w[0], c.getVerticesPerLine());
    EXPECT_EQ(w[1], 1u);
    EXPECT_EQ(w[2], 33u - 2u - 1u);  // vertex rows - 3
    // Grid positions can be negative, so these words are read back as signed values. The 99 below
    // is the last column of a terrain with 100.
    EXPECT_EQ(int32_t(w[4]), 64);
    EXPECT_EQ(int32_t(w[6]), 99);

    TerrainCell s(t.get());
    s.initialize(true);
    s.setOrigin(0, 0, 64, 64, 0);
    // At level 0 the 64 quads have 65 columns; with the two skirt columns that is 67 * 2 + 2 = 136
    // vertices per line, against 132 without skirts.
    EXPECT_EQ(s.getVerticesPerLine(), (65u + 2u) * 2 + 2);  // skirts add a column each side

    // a detail bias draws every level one step coarser; the cell keeps its level
    t->mLodBias = 1;
    // Drawn at level 2 the step is 4: 36 / 4 = 9 quads and 10 columns give 22 vertices per line,
    // and 64 / 4 = 16 strips give 352 in total. getLodLevel must still say 1.
    c.setOrigin(64, 0, 64, 64, 1);
    EXPECT_EQ(c.getLodLevel(), 1u);
    EXPECT_EQ(c.getVerticesPerLine(), (9u + 1u) * 2 + 2);
    EXPECT_EQ(c.getVertexCount(), 16u * c.getVerticesPerLine());
    c.uploadToGpu(w);
    EXPECT_EQ(w[1], 2u) << "the shader steps by the drawn level";
    EXPECT_EQ(w[2], 17u - 3u);
}

TEST(TerraCells, MergeOnlySameLevelNeighbours)
{
    auto t = MakeTerra(512, [](uint32_t, uint32_t) { return 0.f; });
    // Holds the origins and levels of two 64 by 64 cells, and the rectangle the first should have
    // afterwards. Where no merge is possible, that rectangle is the first cell's own, so a refused
    // merge must change nothing.
    struct Case
    {
        int ax, az, bx, bz;
        uint32_t la, lb;
        bool merges;
        int x, z;
        uint32_t sx, sz;
    } cases[] = {
        {0, 0, 64, 0, 0, 0, true, 0, 0, 128, 64},      // along x
        {64, 0, 0, 0, 0, 0, true, 0, 0, 128, 64},      // along x, other first
        {0, 0, 0, 64, 1, 1, true, 0, 0, 64, 128},      // along z
        {0, 0, 64, 0, 0, 1, false, 0, 0, 64, 64},      // levels differ
        {0, 0, 64, 64, 0, 0, false, 0, 0, 64, 64},     // corner only
        {0, 0, 128, 0, 0, 0, false, 0, 0, 64, 64},     // gap
    };
    for (const Case& c : cases)
    {
        TerrainCell a(t.get()), b(t.get());
        a.setOrigin(c.ax, c.az, 64, 64, c.la);
        b.setOrigin(c.bx, c.bz, 64, 64, c.lb);
        // The first cell takes in the second. When the second lies on the lower side the origin
        // moves as well: 64 merged with 0 starts at 0 and is 128 wide.
        EXPECT_EQ(a.merge(&b), c.merges);
        EXPECT_EQ(std::make_tuple(a.getGridX(), a.getGridZ(), a.getSizeX(), a.getSizeZ()),
                  std::make_tuple(c.x, c.z, c.sx, c.sz));
    }
}

namespace
{
// How often each grid square is covered by the selected cells.
std::vector<int> Coverage(const Terra& t)
{
    // Cells may begin before column or row 0 or end past the far side, so both loops are clipped
    // to the grid. The ends are summed in 64 bits because a negative int origin plus an unsigned
    // size would otherwise wrap.
    const uint32_t n = t.getWidth();
    std::vector<int> cover(size_t(n) * n, 0);
    for (const TerrainCell* c : t.getSelectedCells())
        for (int64_t z = std::max(0, c->getGridZ()); z < c->getGridZ() + int64_t(c->getSizeZ()) && z < n; ++z)
            for (int64_t x = std::max(0, c->getGridX()); x < c->getGridX() + int64_t(c->getSizeX()) && x < n; ++x)
                ++cover[size_t(z) * n + size_t(x)];
    return cover;
}

// A set ignores the order in which cells were selected, so two selections are equal when the same
// rectangles are drawn at the same levels.
std::set<std::tuple<int, int, uint32_t, uint32_t, uint32_t>> Selection(const Terra& t)
{
    std::set<std::tuple<int, int, uint32_t, uint32_t, uint32_t>> s;
    for (const TerrainCell* c : t.getSelectedCells())
        s.insert({c->getGridX(), c->getGridZ(), c->getSizeX(), c->getSizeZ(), c->getLodLevel()});
    return s;
}
}  // namespace

TEST(TerraCells, RingsCoverEverySquareOnce)
{
    // The cameras stand in the middle, near a corner, by an edge and outside on different sides. A
    // count of 0 is a hole in the ground and 2 is ground drawn twice.
    for (uint32_t side : {512u, 1024u})
    {
        auto t = MakeTerra(side, [](uint32_t, uint32_t) { return 0.f; });
        const float s = float(side);
        for (Vector3 cam : {Vector3(s / 2, 10, s / 2), Vector3(1, 10, 1), Vector3(s - 2, 10, 30),
                            Vector3(-50, 10, s / 3), Vector3(s / 3, 10, -300), Vector3(s + 100, 10, s + 100)})
        {
            t->updateCellsAt(cam);
            const std::vector<int> cover = Coverage(*t);
            for (size_t i = 0; i < cover.size(); ++i)
                ASSERT_EQ(cover[i], 1) << "side " << side << " cam " << cam << " square " << i % side << ","
                                       << i / side;
        }
    }
}

TEST(TerraCells, FinestCellsAroundTheCamera)
{
    auto t = MakeTerra(1024, [](uint32_t, uint32_t) { return 0.f; });
    // The position is rounded down to a multiple of 64: 300 gives 4 * 64 and 700 gives 10 * 64.
    // Level 0 cells may reach 128 columns either side of 256, which is 128 to 384.
    t->updateCellsAt(Vector3(300, 0, 700));  // centre cell (256, 640)
    // Stays false if no cell holds the camera's square, so a hole there fails the test too.
    bool camCellFine = false;
    for (const TerrainCell* c : t->getSelectedCells())
        if (c->getGridX() <= 300 && 300 < c->getGridX() + int(c->getSizeX()) && c->getGridZ() <= 700 &&
            700 < c->getGridZ() + int(c->getSizeZ()))
            camCellFine = c->getLodLevel() == 0;
    EXPECT_TRUE(camCellFine);
    for (const TerrainCell* c : t->getSelectedCells())
        if (c->getLodLevel() == 0)
        {
            EXPECT_GE(c->getGridX(), 256 - 128);
            EXPECT_LE(c->getGridX() + int(c->getSizeX()), 256 + 128);
        }
}

TEST(TerraCells, CameraOutsideCountsAsColumnMinus64)
{
    auto t = MakeTerra(512, [](uint32_t, uint32_t) { return 0.f; });
    t->updateCellsAt(Vector3(-500, 0, 100));
    const auto far = Selection(*t);
    t->updateCellsAt(Vector3(-1, 0, 100));
    EXPECT_EQ(Selection(*t), far);
    // the finest ring starts at column -192: only its cells from column 0 exist
    int minFineX = 1 << 30;
    // The start value is far beyond any column, so having no level 0 cell at all would fail as
    // well.
    for (const TerrainCell* c : t->getSelectedCells())
        if (c->getLodLevel() == 0) minFineX = std::min(minFineX, c->getGridX());
    EXPECT_EQ(minFineX, 0);
}

TEST(TerraCells, MaxLodLevelLimitsTheVertexStep)
{
    auto t = MakeTerra(1024, [](uint32_t, uint32_t) { return 0.f; });
    const int32_t lods[] = {-1, 0, 2, 4};
    for (int32_t maxLod : lods)
    {
        t->mMaxLodLevel = maxLod;
        t->updateCellsAt(Vector3(10, 0, 10));
        uint32_t top = 0;
        for (const TerrainCell* c : t->getSelectedCells()) top = std::max(top, c->getLodLevel());
        // The limit is held between 0 and 3: -1 gives 0, 2 stays 2, and 4 gives 3 because this
        // side has no coarser ring.
        EXPECT_EQ(top, uint32_t(std::max(0, std::min(maxLod, 3)))) << maxLod;  // 3 rings reach 1024
        // A lower limit makes the outer cells finer but must not open gaps or overlaps.
        for (int c : Coverage(*t)) ASSERT_EQ(c, 1);
    }
}

TEST(TerraCells, MovingTheCameraChangesTheCells)
{
    auto t = MakeTerra(1024, [](uint32_t, uint32_t) { return 0.f; });
    t->updateCellsAt(Vector3(100, 0, 100));
    const auto a = Selection(*t);
    // 100, 120 and 110 all round down to 64, so the rings have the same centre.
    t->updateCellsAt(Vector3(120, 0, 110));  // same 64-cell: same selection
    EXPECT_EQ(Selection(*t), a);
    t->updateCellsAt(Vector3(900, 0, 800));
    EXPECT_NE(Selection(*t), a);
}

TEST(TerraCells, FarCameraNeverRunsPastThePool)
{
    auto t = MakeTerra(512, [](uint32_t, uint32_t) { return 0.f; });
    t->mMaxLodLevel = 0;
    // Only the number of cells is checked here: it has to stay within the pool however far off the
    // camera is.
    t->updateCellsAt(Vector3(1e7f, 0, -1e7f));
    EXPECT_LE(t->getSelectedCells().size(), t->getPoolSize());
}
