// Which gems a collection's group mask takes in.
#include "CollectGroups.h"
#include <gtest/gtest.h>

TEST(CollectGroups, BitOfTheGroupModulo32)
{
    struct Case
    {
        int group, mask;
        bool in;
    } cases[] = {
        {0, 0b101, true},   {1, 0b101, false}, {2, 0b101, true},  {3, 0b101, false},
        {33, 0b010, true},  {33, 0b101, false}, // group 33 is group 1
        {31, int(0x80000000u), true},           // the sign bit is group 31, not every group
        {30, int(0x80000000u), false},          {-1, int(0x80000000u), true},
        {5, 0, false},      {64, 1, true},
    };
    for (const Case& c : cases) EXPECT_EQ(vl::InCollectionGroups(c.group, c.mask), c.in) << c.group << " " << c.mask;
}
