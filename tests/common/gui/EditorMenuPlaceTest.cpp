// The editor's menu windows for a render window's size: one 4:3 rectangle by the height's margin.
#include "common/gui/EditorMenuPlace.h"
#include <gtest/gtest.h>

TEST(EditorMenuPlace, FollowsTheHeightsMarginAndFontSetting)
{
    // 1014 to 1039 pixels high: no margin, the windows as high as the screen and wider than it.
    const vl::EditorMenuPlace tall = vl::PlaceEditorMenu(1280, 1024, 0.f);
    EXPECT_EQ(tall.window, (vl::PixelRect{-42, 0, 1365, 1024}));
    const vl::EditorMenuPlace p = vl::PlaceEditorMenu(1920, 1080, 0.f);
    EXPECT_EQ(p.window, (vl::PixelRect{312, 54, 1296, 972}));
    EXPECT_EQ(p.filter, (vl::PixelRect{312, 104, 1296, 972}));
    EXPECT_EQ(p.preview, (vl::PixelRect{420, 0, 1080, 1080}));
    // font.wnds takes its share of the height too; a low wide screen keeps 4:3.
    const vl::EditorMenuPlace f = vl::PlaceEditorMenu(1920, 1080, 0.1f);
    EXPECT_EQ(f.window, (vl::PixelRect{384, 108, 1152, 864}));
    EXPECT_EQ(vl::PlaceEditorMenu(960, 540, 0.f).window, (vl::PixelRect{120, 0, 720, 540}));
}
