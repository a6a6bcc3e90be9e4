#include "TreeBatch.h"
#include <gtest/gtest.h>
#include <cmath>
#include <set>

namespace
{
// A cone of `seg` segments and `rows` rows, 4 m tall with a 2 m base: what the tree
// models are made of.
treebatch::Part Cone(int seg, int rows)
{
    treebatch::Part p;
    for (int i = 0; i < rows; ++i)
        for (int s = 0; s <= seg; ++s)
        {
            const float a = 2.f * float(M_PI) * float(s) / float(seg), t = float(i) / float(rows - 1);
            const float r = 2.f * (1.f - t) + 0.05f;
            p.verts.insert(p.verts.end(), {r * std::cos(a), 4.f * t, r * std::sin(a), std::cos(a), 0.5f,
                                           std::sin(a), float(s) / float(seg), t});
        }
    const uint32_t w = uint32_t(seg + 1);
    for (uint32_t i = 0; i + 1 < uint32_t(rows); ++i)
        for (uint32_t s = 0; s < uint32_t(seg); ++s)
        {
            const uint32_t a = i * w + s, b = a + 1, c = a + w + 1, d = a + w;
            p.idx.insert(p.idx.end(), {a, d, c, a, c, b});
        }
    return p;
}
}  // namespace

// A coarser level draws fewer triangles over the model's own vertices, none of them
// with two corners in one grid cell; a cell finer than the model's detail keeps every
// triangle, and each shipped level is coarser than the one before.
TEST(TreeLod, CoarserLevelsDropTrianglesOverTheSameVertices)
{
    const treebatch::Part cone = Cone(12, 6);
    const size_t vertices = cone.verts.size() / 8;
    // (the seam's twin vertices, at one place, may become one)
    EXPECT_EQ(treebatch::Coarser(cone, 0.01f).size(), cone.idx.size()) << "finer than the model: nothing goes";

    size_t before = cone.idx.size();
    for (int l = 1; l < treebatch::kLods; ++l)
    {
        EXPECT_GT(treebatch::kLodFrom[l], treebatch::kLodFrom[l - 1]);
        const float cell = treebatch::kLodCell[l] * 4.5f;  // the cone's size
        const std::vector<uint32_t> idx = treebatch::Coarser(cone, cell);
        ASSERT_EQ(idx.size() % 3, 0u);
        EXPECT_LT(idx.size(), before) << "level " << l;
        EXPECT_GT(idx.size(), 0u) << "level " << l << " still draws the cone";
        std::set<uint32_t> used(idx.begin(), idx.end());
        for (uint32_t i : used) ASSERT_LT(i, vertices);
        for (size_t t = 0; t < idx.size(); t += 3)
            EXPECT_TRUE(idx[t] != idx[t + 1] && idx[t + 1] != idx[t + 2] && idx[t] != idx[t + 2]);
        before = idx.size();
    }
}

// A level's grid is a share of the model's size, but never finer than 1/100 of the
// distance the level starts at: a small bush loses as much on the screen as a tall pine.
TEST(TreeLod, LevelGridGrowsWithTheModelAndNeverFallsBelowItsDistancesShare)
{
    struct Case
    {
        int level;
        float size, cell;
    } cases[] = {
        {1, 30.f, 30.f * treebatch::kLodCell[1]},  // a tall pine: its size's share
        {2, 30.f, 30.f * treebatch::kLodCell[2]},
        {1, 2.f, treebatch::kLodFrom[1] / 100.f},  // a bush: the distance's share
        {2, 2.f, treebatch::kLodFrom[2] / 100.f},
        {1, 0.f, treebatch::kLodFrom[1] / 100.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(treebatch::LevelCell(c.level, c.size), c.cell) << "level " << c.level << ", size " << c.size;
}
