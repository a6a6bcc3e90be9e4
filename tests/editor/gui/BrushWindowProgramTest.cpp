// The brush window as a track author uses it: a stored brush clicked in the grid
// becomes the current brush of its mode, the add button stores the current brush
// after it, the delete button removes the selected one, and the save button writes
// the set the next start loads.
#include "EditorPress.h"
#include "Pictures.h"
#include "common/gui/TextFormat.h"
#include "terrain/BrushSet.h"
#include <gtest/gtest.h>
#include <filesystem>

namespace fs = std::filesystem;

using BrushWindowProgramTest = EditorPressTest;

TEST_F(BrushWindowProgramTest, PickedBrushIsAppliedAddedInItsPlaceAndSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdBrushWnd");
    BrushSet shipped;
    ASSERT_TRUE(shipped.Load((fs::path(VL_SOURCE_DIR) / "data" / "config" / "brushes.ini").string()));
    ASSERT_GE(shipped.brushes.size(), 29u);
    const TerrainBrush picked = shipped.brushes[27];
    ASSERT_EQ(picked.mode, 3) << "the shipped brush 27 is a Filter brush";

    Press("brush_window.press", {"CI=1"}, true, {"--screenshot=" + (home / "brush_window.png").string()});
    EXPECT_NE(log.find("::: Time ALL brush: "), std::string::npos) << "the atlas redrawn after the add" << Tail();
    // Deform shows no filter row; the picked brush switches to the Filter mode and its values.
    const size_t before = log.find("GUI press: text brTxt8 ");
    const size_t after = log.find("GUI press: text brTxt8 Filter");
    ASSERT_NE(before, std::string::npos) << Tail();
    EXPECT_LT(before, after) << Tail();
    EXPECT_NE(after, std::string::npos) << Tail();
    EXPECT_NE(log.find("GUI press: text brVal8 " + vl::FloatToStr(picked.filter, 1, 3)), std::string::npos) << Tail();
    const size_t sizeRow = log.find("GUI press: text brVal1 ", after);
    ASSERT_NE(sizeRow, std::string::npos) << Tail();
    EXPECT_EQ(log.substr(sizeRow, log.find('\n', sizeRow) - sizeRow).find(vl::FloatToStr(picked.size, 1, 4)) ,
              std::string("GUI press: text brVal1 #FFD000").size())
        << "the picked brush's size" << Tail();

    e2e::PngReader png;
    EXPECT_GT(png.Load(home / "brush_window.png").Contrast(), 0.1f) << "the window and its grid, drawn";

    BrushSet saved;
    ASSERT_TRUE(saved.Load((User() / "brushes.ini").string()));
    ASSERT_EQ(saved.brushes.size(), shipped.brushes.size()) << "one brush added, the picked one deleted";
    const TerrainBrush& added = saved.brushes[27];
    EXPECT_FLOAT_EQ(added.size, picked.size);
    EXPECT_FLOAT_EQ(added.intensity, picked.intensity);
    EXPECT_FLOAT_EQ(added.filter, picked.filter);
    EXPECT_EQ(added.shape, picked.shape);
    EXPECT_EQ(added.mode, 0) << "a mode brush keeps its mode field";
    EXPECT_TRUE(added.name.empty()) << "the name is not copied into the current brush";
    for (size_t i = 0; i < shipped.brushes.size(); ++i)
    {
        if (i == 27) continue;
        EXPECT_EQ(saved.brushes[i].name, shipped.brushes[i].name) << i;
        EXPECT_FLOAT_EQ(saved.brushes[i].size, shipped.brushes[i].size) << i;
        EXPECT_EQ(saved.brushes[i].mode, shipped.brushes[i].mode) << i;
    }
}
