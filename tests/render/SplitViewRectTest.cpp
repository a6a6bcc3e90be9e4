/*
 * Checks how the window is divided among one to six views, and how much coarser a view's terrain
 * gets as its height shrinks. SetForView turns a view count, a split direction and a view index
 * into a rectangle in window fractions, with a copy in device space from -1 to 1. The height of
 * that rectangle is what ViewCoarserLevels takes. One test compares fixed rows, another checks
 * that the views of any split fill the window.
 */
#include "render/SplitViewRect.h"
#include "render/Views.h"
#include <gtest/gtest.h>

using vl::render::SplitViewRect;

namespace
{
struct Case
{
    int count;
    // With two views, true puts one above the other and false puts them side by side.
    bool horizontal;
    int view;
    float l, t, w, h;
};
constexpr float T = 1.f / 3.f;

// Every row of the split table, both directions.
const Case Cases[] = {
    {1, false, 0, 0, 0, 1, 1},          {1, true, 0, 0, 0, 1, 1},
    {2, false, 0, 0, 0, .5f, 1},        {2, false, 1, .5f, 0, .5f, 1},
    {2, true, 0, 0, 0, 1, .5f},         {2, true, 1, 0, .5f, 1, .5f},
    {2, true, 4, 0, .5f, 1, .5f},  // any view but 0 is the second
    {3, false, 0, 0, 0, .5f, 1},        {3, true, 0, 0, 0, .5f, .5f},
    {3, false, 1, .5f, 0, .5f, .5f},    {3, true, 1, .5f, 0, .5f, .5f},
    {3, false, 2, .5f, .5f, .5f, .5f},  {3, true, 2, 0, .5f, 1, .5f},
    {4, false, 0, 0, 0, .5f, .5f},      {4, true, 1, .5f, 0, .5f, .5f},
    {4, false, 2, 0, .5f, .5f, .5f},    {4, true, 3, .5f, .5f, .5f, .5f},
    {5, false, 0, 0, 0, .5f, T},        {5, false, 2, 0, 2 * T, .5f, T},
    {5, true, 0, 0, 0, T, .5f},         {5, true, 1, T, 0, T, .5f},
    {5, true, 2, 2 * T, 0, T, .5f},     {5, false, 3, .5f, 0, .5f, .5f},
    {5, true, 3, 0, .5f, .5f, .5f},     {5, false, 4, .5f, .5f, .5f, .5f},
    {5, true, 4, .5f, .5f, .5f, .5f},   {6, false, 0, 0, 0, T, .5f},
    {6, true, 2, 2 * T, 0, T, .5f},     {6, false, 4, T, .5f, T, .5f},
    {6, true, 5, 2 * T, .5f, T, .5f},
};
}  // namespace

TEST(SplitViewRect, TableForOneToSixViews)
{
    for (const Case& c : Cases)
    {
        SplitViewRect r;
        // The rectangle is new for each row, because SetForView leaves the old values in place
        // when it knows no such split.
        r.SetForView(c.count, c.horizontal, c.view);
        SCOPED_TRACE(::testing::Message() << c.count << " views, view " << c.view << (c.horizontal ? " horiz" : " vert"));
        EXPECT_FLOAT_EQ(r.left, c.l);
        EXPECT_FLOAT_EQ(r.top, c.t);
        EXPECT_FLOAT_EQ(r.width, c.w);
        EXPECT_FLOAT_EQ(r.height, c.h);
        EXPECT_FLOAT_EQ(r.right, c.l + c.w);
        EXPECT_FLOAT_EQ(r.bottom, c.t + c.h);
        // Maps 0 to 1 onto -1 to 1, so a left edge at .5 becomes 0. The vertical axis is not
        // flipped: the top of the window is -1 and the bottom 1.
        EXPECT_FLOAT_EQ(r.dLeft, c.l * 2 - 1);
        EXPECT_FLOAT_EQ(r.dBottom, (c.t + c.h) * 2 - 1);
    }
}

TEST(SplitViewRect, ViewsOfOneSplitTileTheWindowWithoutOverlap)
{
    for (int count = 1; count <= 6; ++count)
        for (bool horiz : {false, true})
        {
            // The areas must add up to 1 and no two views may overlap. Both checks are needed, as
            // a gap could otherwise be hidden by an overlap of the same size.
            float area = 0;
            SplitViewRect rs[6];
            for (int i = 0; i < count; ++i)
            {
                rs[i].SetForView(count, horiz, i);
                area += rs[i].width * rs[i].height;
                for (int j = 0; j < i; ++j)
                {
                    const float ox = std::min(rs[i].right, rs[j].right) - std::max(rs[i].left, rs[j].left);
                    const float oy = std::min(rs[i].bottom, rs[j].bottom) - std::max(rs[i].top, rs[j].top);
                    // Views overlap only if they do so on both axes. Neighbours share an edge, and
                    // thirds are not exact in floats, hence the small tolerance.
                    EXPECT_FALSE(ox > 1e-5f && oy > 1e-5f) << count << " views: " << i << " overlaps " << j;
                }
            }
            EXPECT_NEAR(area, 1.f, 1e-5f) << count << " views";
        }
}

TEST(SplitViewRect, ResetAndDeviceSpace)
{
    SplitViewRect r;
    EXPECT_EQ(r.avgSize, 1.f);
    EXPECT_EQ(r.dAvgSize, 1.f);
    EXPECT_EQ(r.dTop, -1.f);

    r.SetForView(2, false, 1);  // vertical split, right half
    EXPECT_EQ(r.left, .5f);
    EXPECT_EQ(r.right, 1.f);
    EXPECT_EQ(r.dLeft, 0.f);
    EXPECT_EQ(r.dRight, 1.f);
    EXPECT_FLOAT_EQ(r.avgSize, (0.5f + 1.f) * 0.25f);
    EXPECT_FLOAT_EQ(r.dAvgSize, (1.f + 0.f) * 0.5f);

    // Without this the right half set above would remain, since the next call changes nothing.
    r.Reset();
    r.SetForView(7, false, 0);  // no such split: the reset values stay
    EXPECT_EQ(r.width, 1.f);
    EXPECT_EQ(r.avgSize, 1.f);
    // A view index beyond the count is ignored in the same way, even though a split for four
    // exists.
    r.SetForView(4, true, 9);
    EXPECT_EQ(r.left, 0.f);
    EXPECT_EQ(r.width, 1.f);
}

// A view's terrain goes one level coarser for each whole halving of its height share
// (the rectangles' heights: 1, 1/2, 1/3 for five views); a whole window keeps its cells.
TEST(SplitViewRect, TerrainLevelsOfAViewFollowItsHeight)
{
    struct Case
    {
        int views, view;
        bool horizontal;
        // Whole halvings of the height: 1/2 gives 1, and 1/3 also gives 1 because it has not
        // reached 1/4. Two views side by side keep the full height and so give 0.
        uint32_t levels;
    };
    const Case cases[] = {{1, 0, false, 0}, {2, 0, true, 1}, {2, 1, false, 0}, {3, 2, false, 1}, {4, 3, false, 1},
                          {5, 0, false, 1}, {5, 4, false, 1}, {6, 5, true, 1}};
    for (const Case& c : cases)
    {
        vl::render::SplitViewRect r;
        r.SetForView(c.views, c.horizontal, c.view);
        EXPECT_EQ(vl::render::ViewCoarserLevels(r.height), c.levels) << c.views << " views, view " << c.view;
    }
    EXPECT_EQ(vl::render::ViewCoarserLevels(0.25f), 2u);
    // 0.001 is more than nine halvings, but the result stops at 4.
    EXPECT_EQ(vl::render::ViewCoarserLevels(0.001f), 4u) << "no smaller than a sixteenth";
}
