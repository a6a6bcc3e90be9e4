/*
 * Checks the texts made from sub-mesh names and their triangle counts per detail level, down to
 * the exact spacing.
 */
#include "app/PreviewStats.h"
#include <gtest/gtest.h>

TEST(PreviewStats, SubMeshesTotalAndLevelsAreCounted)
{
    const PreviewTexts t = MakePreviewTexts({{"bark", {1000, 500}}, {"leaves", {2000, 800}}, {"trunk", {600, 300}}});
    EXPECT_EQ(t.subMeshes, " bark     1.0 k  \n leaves     2.0 k  \n trunk     0.6 k  \n");
    EXPECT_EQ(t.summary, ": 3  Tris:  4 k  LODs: 2");
    // Level 2 sums 500 + 800 + 300 = 1600, which is 44.4% of level 1's 3600.
    EXPECT_EQ(t.lods, " 1     3.6 k   100.0%\n 2     1.6 k   44.4%\n");
}

TEST(PreviewStats, LevelsComeFromTheFirstSubMeshAndSumOnlyThoseThatHaveThem)
{
    const PreviewTexts t = MakePreviewTexts({{"a", {400, 200, 100}}, {"b", {600}}});
    EXPECT_EQ(t.summary, ": 2  Tris:  1 k  LODs: 3");
    // b has no second count, so level 2 is a's 200 alone, 20% of 400 + 600.
    EXPECT_EQ(t.lods, " 1     1.0 k   100.0%\n 2     0.2 k   20.0%\n 3     0.1 k   10.0%\n");
    const PreviewTexts none = MakePreviewTexts({});
    EXPECT_EQ(none.summary, ": 0  Tris:  0 k  LODs: 0");
    EXPECT_TRUE(none.lods.empty());
}
