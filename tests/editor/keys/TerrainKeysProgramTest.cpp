// The terrain modes' key presses in the running editor, as the brush window shows them,
// and the right button's drag of the Height brush's height, as the terrain it adds keeps it.
#include "EditorPress.h"
#include "common/gui/TextFormat.h"
#include "terrain/BrushSet.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

using TerrainKeysProgramTest = EditorPressTest;

TEST_F(TerrainKeysProgramTest, BrushAndTerrainKeysActAsTheBrushWindowShows)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdTerrainKeys", SmallWindow);
    BrushSet shipped;
    ASSERT_TRUE(shipped.Load((fs::path(VL_SOURCE_DIR) / "data" / "config" / "brushes.ini").string()));
    ASSERT_GE(shipped.brushes.size(), 11u);
    const TerrainBrush &third = shipped.brushes[2], &eleventh = shipped.brushes[10];
    ASSERT_EQ(eleventh.shape, 3) << "the shipped brush 10 is a noise brush";
    ASSERT_LE(eleventh.octaves, 7);

    Press("brush_terrain_keys.press", {"CI=1"}, false);
    const auto size = Texts("brVal1", true), shape = Texts("brVal4", true), oct = Texts("brVal6", true);
    const auto lock = Texts("brKey9"), terrain = Texts("brVal0"), set = Texts("brVal8"), found = Texts("brVal9");
    ASSERT_EQ(size.size(), 3u) << Tail();
    EXPECT_EQ(size[0], vl::FloatToStr(third.size, 1, 4)) << "Alt+3: stored brush 2";
    EXPECT_EQ(size[1], vl::FloatToStr(eleventh.size, 1, 4)) << "Alt+Shift+1: stored brush 10";
    ASSERT_EQ(shape.size(), 4u) << Tail();
    EXPECT_EQ(shape[1], "Noise");
    EXPECT_EQ(shape[2], "N-gon") << "Ctrl+K: the shape before";
    EXPECT_EQ(shape[3], "Noise") << "Ctrl+L: the shape after";
    ASSERT_EQ(oct.size(), 4u) << Tail();
    EXPECT_EQ(oct[0], std::to_string(eleventh.octaves));
    EXPECT_EQ(oct[1], std::to_string(eleventh.octaves - 1)) << "N: one octave less";
    EXPECT_EQ(oct[2], "9") << "M four times: at most 9";
    EXPECT_EQ(oct[3], "") << "an N-gon has no octaves row";
    EXPECT_EQ(lock, (std::vector<std::string>{"Locked", ""})) << "Insert locks, again unlocks";
    EXPECT_EQ(terrain, (std::vector<std::string>{"1 / 1", "2 / 2", "1 / 2", "2 / 2", "1 / 1"}))
        << "Ctrl+Shift+Return adds, Return steps on, Shift+Return back, Ctrl+Return deletes";
    EXPECT_NE(log.find("TER+ Added terrain 2 of 2"), std::string::npos) << Tail();
    EXPECT_NE(log.find("TER- Deleted terrain 2, 1 left"), std::string::npos) << Tail();

    // Height mode: the set height, then Space takes the height found under the mouse.
    ASSERT_EQ(set.size(), 2u) << Tail();
    ASSERT_EQ(found.size(), 2u) << Tail();
    EXPECT_EQ(set[0], vl::FloatToStr(TerrainBrush::ModeDefault().height, 1, 4));
    EXPECT_NE(found[0], set[0]) << "the terrain here lies at another height";
    EXPECT_EQ(set[1], found[1]) << "Space";

    // Turns over the terrain grow the picked brush and are not kept for the GUI: the next move
    // onto the grid is a plain move, so the click there lands (no failed step) and the grid
    // has not scrolled.
    EXPECT_GT(std::stof(size[2]), shipped.brushes[0].size) << "the wheel towards the user over the terrain";
    const auto picture = Lines("GUI press: rect brI0 ");
    ASSERT_EQ(picture.size(), 2u) << Tail();
    EXPECT_EQ(picture[0], picture[1]) << "the first picture stays where it was";
    // A stored brush's name shows as the tooltip of its picture.
    EXPECT_EQ(Texts("ToolTipText"), (std::vector<std::string>{shipped.brushes[0].name})) << Tail();
}

// Up 50 pixels with the right button, held on while the motion's smoothing settles: the
// height rises by about 50 x 0.13 x 4; the terrain Ctrl+Shift+Return adds then is flat at
// that height, and the save keeps it.
TEST_F(TerrainKeysProgramTest, RightDragSetsTheHeightTheAddedTerrainIsMadeAt)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdHeightDrag", SmallWindow);
    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/height_drag_add.json"}), 0) << out << Tail();
    EXPECT_NE(log.find("TER+ Added terrain 2 of 2"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();
    const std::string bytes = gamerun::ReadText(trk / "heightmap2.f32");
    ASSERT_GE(bytes.size(), 4u * 4u) << "the added terrain's heightmap, saved";
    std::vector<float> h(bytes.size() / 4);
    std::memcpy(h.data(), bytes.data(), h.size() * 4);
    const float from = TerrainBrush::ModeDefault().height, rise = 50.f * 0.13f * 4.f;
    EXPECT_GT(h.front(), from + rise * 0.7f);
    EXPECT_LT(h.front(), from + rise * 1.3f);
    EXPECT_EQ(std::count(h.begin(), h.end(), h.front()), std::ptrdiff_t(h.size())) << "flat";
}
