// The list keys' step: wrapped into the list however long the step, and the row shown at
// the top so the chosen one has eleven rows above it.
#include "common/gui/ListStep.h"
#include <gtest/gtest.h>

TEST(ListStepTest, StepsWrapIntoTheList)
{
    struct Case
    {
        int selected, step, rows, row;
    };
    const Case cases[] = {
        {-1, -1, 10, 8}, // none selected: the row before the last
        {-1, 1, 10, 0},  {9, 1, 10, 0},   {0, -1, 10, 9},  {0, -64, 10, 6}, {0, 64, 10, 4},
        {5, 32, 3, 1},   {2, -16, 3, 1},  {0, 8, 1, 0},    {0, -1, 1, 0},   {-1, -64, 5, 0},
        {3, 0, 7, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::ListStepRow(c.selected, c.step, c.rows), c.row)
            << c.selected << " + " << c.step << " in " << c.rows;
}

TEST(ListStepTest, ChosenRowHasElevenAboveIt)
{
    EXPECT_EQ(vl::ListTopRow(30), 19);
    EXPECT_EQ(vl::ListTopRow(11), 0);
    EXPECT_EQ(vl::ListTopRow(12), 1);
    EXPECT_EQ(vl::ListTopRow(5), 0);
    EXPECT_EQ(vl::ListTopRow(0), 0);
}
