// The editor's own values of each graphics preset: the minimap and brush preview
// switches and the refresh skips, with the road's skip always back at 12.
#include "gui/EditorPresets.h"
#include "common/settings/EditorSettings.h"
#include <gtest/gtest.h>

TEST(EditorPresets, EachPresetSetsItsSwitchesAndSkipsAndTheRoadSkipTo12)
{
    struct Case
    {
        int preset;
        bool trackmap, brushPreview;
        int terSkip, miniSkip;
    };
    const Case cases[] = {{0, false, false, 20, 20}, {1, true, false, 10, 20}, {2, true, true, 3, 6},
                          {3, true, true, 2, 4},     {4, true, true, 2, 2},     {5, true, true, 1, 2},
                          {6, true, true, 1, 1},     {7, true, true, 1, 1}};
    for (const Case& c : cases)
    {
        EditorSettings s;
        s.trackmap = !c.trackmap, s.brushPreview = !c.brushPreview; // edited by hand before
        s.terSkip = s.miniSkip = 99, s.roadSkip = 5;
        ASSERT_TRUE(vl::ApplyEditorPreset(s, c.preset)) << c.preset;
        EXPECT_EQ(s.trackmap, c.trackmap) << c.preset;
        EXPECT_EQ(s.brushPreview, c.brushPreview) << c.preset;
        EXPECT_EQ(s.terSkip, c.terSkip) << c.preset;
        EXPECT_EQ(s.miniSkip, c.miniSkip) << c.preset;
        EXPECT_EQ(s.roadSkip, 12) << c.preset;
    }
}

TEST(EditorPresets, AnIndexOutsideTheTableChangesNothing)
{
    for (int preset : {-1, 8})
    {
        EditorSettings s;
        s.terSkip = 7, s.roadSkip = 5, s.trackmap = true;
        EXPECT_FALSE(vl::ApplyEditorPreset(s, preset));
        EXPECT_EQ(s.terSkip, 7);
        EXPECT_EQ(s.roadSkip, 5);
        EXPECT_TRUE(s.trackmap);
    }
}
