// The brush window as a track author uses it: a stored brush clicked in the grid
// becomes the current brush of its mode, the add button stores the current brush
// after it, the delete button removes the selected one, and the save button writes
// the set the next start loads.
#include "EditorPress.h"
#include "Pictures.h"
#include "common/gui/TextFormat.h"
#include "terrain/BrushSet.h"
#include "terrain/TerrainShots.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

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

namespace
{
struct Rect
{
    int left = 0, top = 0, width = 0, height = 0, text = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
};

// The rectangles "rects" logged, by widget name (the first of each).
std::map<std::string, Rect> Rects(const std::string& log)
{
    std::map<std::string, Rect> rects;
    const std::string key = "GUI press: rect ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
    {
        std::istringstream in(log.substr(at + key.size(), log.find('\n', at) - at - key.size()));
        std::string name;
        Rect r;
        if (in >> name >> r.left >> r.top >> r.width >> r.height >> r.text) rects.emplace(name, r);
    }
    return rects;
}

class BrushWindowViewTest : public EditorPressTest, public ::testing::WithParamInterface<std::pair<int, int>>
{
};
} // namespace

// At the usual window sizes the brush window fits the view and grows with it: the label,
// value and key columns of every row hold their texts side by side, left of the picture,
// and the grid's pictures keep the window's scale.
TEST_P(BrushWindowViewTest, RowsAndGridFitTheirPlacesAtThisViewSize)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const auto [w, h] = GetParam();
    OpenCopy("EdBrushView", w, h);
    const fs::path shot = home / "brush_window.png";
    Press("brush_window_view.press", {"CI=1"}, false, {"--screenshot=" + shot.string()});
    KeepShot(shot, "brush_window_" + std::to_string(w) + "x" + std::to_string(h) + ".png");

    const std::map<std::string, Rect> r = Rects(log);
    ASSERT_TRUE(r.count("imgBrPrv") && r.count("brI1")) << Tail();
    const float scale = std::max(0.5f, float(h) / 720.f);
    const Rect& picture = r.at("imgBrPrv");
    for (int i = 0; i < 5; ++i) // the rows shown in the deform mode beside the picture's column
    {
        const std::string n = std::to_string(i);
        ASSERT_TRUE(r.count("brTxt" + n) && r.count("brVal" + n) && r.count("brKey" + n)) << n << "\n" << Tail();
        const Rect &label = r.at("brTxt" + n), &value = r.at("brVal" + n), &key = r.at("brKey" + n);
        EXPECT_LE(label.text, label.width) << "row " << n << ": the label fits its column";
        EXPECT_LE(value.text, value.width) << "row " << n << ": the value fits its column";
        EXPECT_LE(key.text, key.width) << "row " << n << ": the key fits its column";
        EXPECT_LE(label.Right(), value.left) << "row " << n;
        EXPECT_LE(value.Right(), key.left) << "row " << n << ": the key column starts after the values";
        EXPECT_LE(key.Right(), picture.left) << "row " << n;
    }
    ASSERT_TRUE(r.count("brI2")) << Tail();
    const Rect& plain = r.at("brI1"); // the shipped set's second and third brushes have rate 0
    EXPECT_EQ(plain.width, int(48.f * scale)) << "the default zoom, scaled";
    EXPECT_EQ(plain.height, plain.width);
    EXPECT_NEAR(r.at("brI2").left - plain.left, 53.f * scale, 1.f) << "pictures 53 apart at the window's scale";
    EXPECT_NEAR(picture.width, 60.f * scale, 1.f);
    ASSERT_TRUE(r.count("brI4")) << Tail();
    EXPECT_LE(r.at("brI4").Right(), r.at("svBrushes").Right() - 14) << "a row of the grid fits beside its scroll bar";
    ASSERT_TRUE(r.count("svBrushes")) << Tail();
    EXPECT_LE(r.at("svBrushes").Bottom(), h) << "the grid inside the view";
    e2e::PngReader png;
    EXPECT_GT(png.Load(shot).Contrast(), 0.1f) << "the window and its grid, drawn";
}

INSTANTIATE_TEST_SUITE_P(Views, BrushWindowViewTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080)));

// A user's brushes.ini with values out of every range: the editor starts, shows and
// strokes with the brush, and what it saves back lies within the ranges.
TEST_F(BrushWindowProgramTest, OutOfRangeBrushValuesAreClampedWhenTheSetIsRead)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdBrushBad", SmallWindow);
    std::ofstream(User() / "brushes.ini") << "[all]\nimgSize = 500\nperRow = 0\n\n"
                                          << "[000]\ned = 99\nshape = -4\noct = 0\nsize = -5\nint = nan\n"
                                          << "pow = -1\nfreq = 0\nfilt = 50\nrate = 9\nnewline = 7\nname = Bad\n";
    Press("brush_bad_values.press", {"CI=1"}, false);
    EXPECT_NE(log.find("L*** Loaded brushes: 1"), std::string::npos) << Tail();
    EXPECT_NE(log.find("GUI press: text brVal1 "), std::string::npos) << Tail();

    // The saved file, read as text: a reader that clamps again would hide a writer's fault.
    std::map<std::string, std::string> all, first;
    std::ifstream in(User() / "brushes.ini");
    std::map<std::string, std::string>* at = nullptr;
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line[0] == '[') line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
        if (line == "[all]") at = &all;
        else if (line == "[000]") at = &first;
        else if (!line.empty() && line[0] == '[') at = nullptr;
        else if (const size_t eq = line.find(" = "); at && eq != std::string::npos)
            (*at)[line.substr(0, eq)] = line.substr(eq + 3);
    }
    EXPECT_EQ(all["perRow"], "1");
    EXPECT_EQ(all["imgSize"], "90");
    const std::map<std::string, std::string> want = {{"ed", "3"},   {"shape", "0"}, {"oct", "1"},
                                                     {"size", "2"}, {"rate", "4"},  {"newline", "1"},
                                                     {"filt", "8"}};
    for (const auto& [key, value] : want) EXPECT_EQ(first[key], value) << key;
    for (const char* key : {"int", "pow", "freq"})
    {
        ASSERT_FALSE(first[key].empty()) << key;
        const float v = std::stof(first[key]);
        EXPECT_TRUE(std::isfinite(v) && v > 0.f) << key << " = " << first[key];
    }
}
