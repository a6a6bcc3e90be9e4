/*
 * Checks how a list's width is divided among fixed, automatic and filling columns, and how header
 * clicks choose the sort column and its direction.
 */
#include "common/gui/ColumnSizing.h"
#include <gtest/gtest.h>

using namespace vl;
using S = ColumnSizing;

TEST(ColumnSizing, FillColumnsShareTheFreeSpace)
{
    // 100 / 3 gives 33 each, and the last column takes the remainder, 34, so the widths add up
    // exactly.
    const std::vector<ColumnSize> fills(3, ColumnSize{S::Fill, 0, 0});
    EXPECT_EQ(ColumnWidths(fills, 100, 0), (std::vector<int>{33, 33, 34}));
    EXPECT_EQ(ColumnWidths(fills, 0, 0), (std::vector<int>{0, 0, 0}));
    // separators are taken off first: 106 - 2*3 = 100
    EXPECT_EQ(ColumnWidths(fills, 106, 3), (std::vector<int>{33, 33, 34}));
}

TEST(ColumnSizing, MixedColumns)
{
    // The automatic column uses its third value, 40, and ignores the 999. A negative fixed width
    // counts as 0.
    const std::vector<ColumnSize> cols{{S::Fixed, 50, 0}, {S::Auto, 999, 40}, {S::Fill, 0, 0},
                                       {S::Fixed, -10, 0}, {S::Fill, 0, 0}};
    // free = 300 - 90 - 4*2 = 202, two shares of 101
    EXPECT_EQ(ColumnWidths(cols, 300, 2), (std::vector<int>{50, 40, 101, 0, 101}));
    // no room: fills get nothing, never a negative width
    EXPECT_EQ(ColumnWidths(cols, 60, 2), (std::vector<int>{50, 40, 0, 0, 0}));
    EXPECT_TRUE(ColumnWidths({}, 300, 2).empty());
}

TEST(SortState, HeaderClicksFlipOnlyOnTheSameColumn)
{
    SortState s;
    EXPECT_EQ(s.column, SortState::None);
    s.Click(2);
    EXPECT_EQ(s.column, 2u);
    EXPECT_TRUE(s.up);
    s.Click(2);
    EXPECT_FALSE(s.up);
    s.Click(2);
    EXPECT_TRUE(s.up);
    s.Click(2);
    // Column 2 is left sorting down, so up on column 0 shows that a new column doesn't inherit the
    // direction.
    s.Click(0);
    EXPECT_EQ(s.column, 0u);
    EXPECT_TRUE(s.up);
}
