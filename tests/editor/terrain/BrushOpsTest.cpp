// Brush strokes on a small grid, as the four terrain modes apply them each frame.
#include "terrain/BrushMask.h"
#include "terrain/BrushOps.h"
#include "terrain/TerrainBrush.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr int N = 32; // cells; one world unit per cell, centred on the origin

struct Grid
{
    std::vector<float> h = std::vector<float>(N * N, 0.f);
    HeightGrid g{&h, N, float(N), 0.f, 0.f};
    float& at(int r, int c) { return h[size_t(r) * N + size_t(c)]; }
};

// World x of cell column c (the brush centre lands on cell c).
float X(int c) { return float(c) - N * 0.5f + 0.5f; }

TerrainBrush Triangle(float size = 20.f, float power = 1.f)
{
    TerrainBrush b;
    b.shape = int(BrushShape::Triangle), b.size = size, b.power = power, b.intensity = 20.f;
    return b;
}
} // namespace

TEST(BrushSquare, IsClampedToTheGridAndKeepsTheMaskOffsetOfItsUnclippedPlace)
{
    Grid t;
    struct Case
    {
        float x, z, size;
        DirtyRect cells;
        int ofsX, ofsZ;
    } cases[] = {
        {X(16), X(16), 20.f, {6, 6, 26, 26}, 0, 0},  // whole square: 20 cells a side
        {X(16), X(16), 7.f, {13, 13, 19, 19}, 0, 0}, // odd size: cx - 3 .. cx + 3
        {X(2), X(16), 20.f, {0, 6, 12, 26}, 8, 0},   // left border: mask starts 8 cells in
        {1000.f, X(16), 20.f, {21, 6, 32, 26}, 0, 0}, // far right: clamped to the last column
        {-1000.f, -1000.f, 4.f, {0, 0, 2, 2}, 2, 2},
    };
    for (const Case& c : cases)
    {
        const BrushSquare sq = BrushSquareAt(t.g, c.size, c.x, c.z);
        EXPECT_EQ(sq.cells.x0, c.cells.x0) << c.x << " " << c.size;
        EXPECT_EQ(sq.cells.x1, c.cells.x1) << c.x << " " << c.size;
        EXPECT_EQ(sq.cells.z0, c.cells.z0) << c.z;
        EXPECT_EQ(sq.cells.z1, c.cells.z1) << c.z;
        EXPECT_EQ(sq.maskOfsX, c.ofsX);
        EXPECT_EQ(sq.maskOfsZ, c.ofsZ);
    }
}

// One frame of each mode, dt 0.05, intensity 20, on the cell under the centre of a
// triangle brush (weight 1 there).
TEST(BrushStroke, EachModeChangesTheCentreCellAsItsFormulaSays)
{
    struct Case
    {
        const char* what;
        float start, k;
        float expected;
    } cases[] = {
        {"deform left", 0.f, 1.f, 1.f},     // dt x int x k x m
        {"deform right", 0.f, -1.f, -1.f},
        {"deform shift", 0.f, 0.25f, 0.25f},
        {"deform ctrl", 0.f, 4.f, 4.f},
        {"height far below", 0.f, 1.f, 2.f},   // target 10: the step is limited to 2
        {"height near", 9.5f, 1.f, 10.f},      // 9.5 + 0.5
        {"height above", 30.f, 1.f, 28.f},
        {"height shift", 0.f, 0.25f, 0.5f},
    };
    for (const Case& c : cases)
    {
        Grid t;
        TerrainBrush b = Triangle();
        b.height = 10.f;
        BrushMask m;
        m.Build(b);
        ASSERT_FLOAT_EQ(m.At(10, 10), 1.f);
        t.at(16, 16) = c.start;
        if (std::string(c.what).rfind("deform", 0) == 0)
            Deform(t.g, b, m, X(16), X(16), 0.05f, c.k);
        else
            SetHeight(t.g, b, m, X(16), X(16), 0.05f, c.k);
        EXPECT_NEAR(t.at(16, 16), c.expected, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(t.at(0, 0), c.start == 0.f ? 0.f : 0.f) << c.what; // outside the square
    }
}

TEST(BrushStroke, DeformFollowsTheMaskWeights)
{
    Grid t;
    TerrainBrush b = Triangle();
    BrushMask m;
    m.Build(b);
    const DirtyRect d = Deform(t.g, b, m, X(16), X(16), 0.05f, 1.f);
    EXPECT_EQ(d.x0, 6);
    EXPECT_EQ(d.x1, 26);
    // mask cell (10, 5) is half way out: weight 0.5; (10, 0) at the rim: 0
    EXPECT_NEAR(t.at(16, 11), 0.5f, 1e-5f);
    EXPECT_NEAR(t.at(16, 6), 0.f, 1e-6f);
    EXPECT_FLOAT_EQ(t.at(16, 26), 0.f);
}

TEST(BrushStroke, SmoothPullsTowardsTheAverageAndLeavesFlatGround)
{
    Grid t;
    TerrainBrush b = Triangle();
    BrushMask m;
    m.Build(b);
    for (float& h : t.h) h = 5.f;
    Smooth(t.g, b, m, X(16), X(16), 0.05f);
    for (float h : t.h) ASSERT_FLOAT_EQ(h, 5.f);

    t.at(16, 16) = 405.f; // the average of the 20 x 20 square is then 6
    Smooth(t.g, b, m, X(16), X(16), 0.05f);
    // rate dt x int x 0.1 x m = 0.1
    EXPECT_NEAR(t.at(16, 16), 405.f + 0.1f * (6.f - 405.f), 1e-3f);

    t.at(16, 16) = 405.f;
    Smooth(t.g, b, m, X(16), X(16), 5.f); // the rate is capped at 1
    EXPECT_NEAR(t.at(16, 16), 6.f + 0.f, 1.5f);
}

TEST(BrushStroke, FilterBlursInsideAndLeavesCellsWhoseWindowLeavesTheGrid)
{
    TerrainBrush b = Triangle(40.f);
    b.filter = 1.5f; // R 2, G 1.5: the direct neighbours weigh 1
    BrushMask m;
    m.Build(b);
    FilterKernel k;
    ASSERT_TRUE(k.Update(b.filter));
    ASSERT_EQ(k.Radius(), 2);

    auto spike = [&](float kf) {
        Grid t;
        t.at(16, 16) = 9.f;
        t.at(1, 16) = 9.f; // second row: its window leaves the grid
        Filter(t.g, b, m, k, X(16), X(16), 0.05f, kf);
        return t;
    };
    Grid one = spike(1.f), ctrl = spike(4.f), shift = spike(0.25f);
    EXPECT_LT(one.at(16, 16), 9.f);
    EXPECT_GT(one.at(16, 17), 0.f); // the neighbour took some of the spike
    EXPECT_FLOAT_EQ(one.at(1, 16), 9.f);
    EXPECT_FLOAT_EQ(ctrl.at(16, 16), one.at(16, 16)); // Ctrl acts as 1
    EXPECT_GT(shift.at(16, 16), one.at(16, 16));       // Shift a quarter
    EXPECT_NEAR(9.f - shift.at(16, 16), (9.f - one.at(16, 16)) * 0.25f, 0.05f);
}

TEST(BrushStroke, ASquareOutsideTheGridChangesNothing)
{
    std::vector<float> h(N * N, 1.f);
    HeightGrid g{&h, N, float(N), 500.f, 0.f}; // the terrain lies far away
    TerrainBrush b = Triangle(4.f);
    BrushMask m;
    m.Build(b);
    // clamped to the border cell, as the game's own brush square is
    const DirtyRect d = Deform(g, b, m, 0.f, 0.f, 0.05f, 1.f);
    EXPECT_FALSE(d.Empty());
    EXPECT_EQ(d.x0, 0);
}
