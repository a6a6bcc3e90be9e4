// The pick window as a track author uses it: each kind's list of presets, a row picked
// into the track and saved; the sky page's reverb set; the preview camera's picture of
// the track saved as the track list's big picture.
#include "EditorPress.h"
#include "GameRun.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A logged "rows" line: its rows, each its cells.
std::vector<std::vector<std::string>> Cells(const std::string& line)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(line);
    for (std::string row; std::getline(in, row, '|');)
    {
        std::vector<std::string> cells;
        std::istringstream r(row);
        for (std::string c; std::getline(r, c, '~');) cells.push_back(c);
        rows.push_back(cells);
    }
    return rows;
}
// The row whose name cell (after its colour code) is name; null when none.
const std::vector<std::string>* Row(const std::vector<std::vector<std::string>>& rows, const std::string& name)
{
    for (const auto& r : rows)
        if (r.size() > 1 && r[1].size() > 7 && r[1].substr(7) == name) return &r;
    return nullptr;
}
// Width and height of a baseline JPEG, from its frame header; 0 0 when it has none.
std::pair<int, int> JpegSize(const std::string& b)
{
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (uint8_t(b[i]) == 0xFF && (uint8_t(b[i + 1]) == 0xC0 || uint8_t(b[i + 1]) == 0xC2))
            return {uint8_t(b[i + 7]) * 256 + uint8_t(b[i + 8]), uint8_t(b[i + 5]) * 256 + uint8_t(b[i + 6])};
    return {0, 0};
}
} // namespace

using PickWindowProgramTest = EditorPressTest;

TEST_F(PickWindowProgramTest, EachKindListsItsPresetsAndAPickIsSaved)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPickWindow", SmallWindow);
    LookAtTheSky();
    Press("pick_window.press");

    struct Listed
    {
        const char* list;
        const char* name;     // a row the shipped presets give
        bool values;          // past its name: unrated presets show none
        const char* colour;   // of its name cell
    };
    // Sky rows keep their own colour and show the sun's pitch; the others are light grey
    // without a scenery, and a preset without a rating shows only its name.
    const Listed listed[] = {{"PickSkyList", "dusk_orange", true, nullptr},
                             {"PickTexList", "rock_grey", false, "#C8D0D8"},
                             {"PickGrassList", "grassDry", false, "#C8D0D8"},
                             {"PickVegetList", "palm", false, "#C8D0D8"},
                             {"PickRoadList", "road_dirt", false, "#C8D0D8"}};
    for (const Listed& l : listed)
    {
        SCOPED_TRACE(l.list);
        const std::vector<std::string> logged = Logged(log, std::string("rows ") + l.list);
        ASSERT_FALSE(logged.empty()) << Tail();
        const auto rows = Cells(logged[0]);
        EXPECT_GT(rows.size(), 2u) << "the shipped presets, one row each";
        const std::vector<std::string>* r = Row(rows, l.name);
        ASSERT_NE(r, nullptr) << logged[0];
        EXPECT_EQ(r->size() > 2 && !r->at(2).empty(), l.values) << logged[0];
        if (l.colour) EXPECT_EQ(r->at(1).substr(0, 7), l.colour);
        for (const auto& row : rows) EXPECT_NE(row.at(1).substr(7).rfind("sky/", 0), 0u) << "no folder prefix";
    }
    const auto sky = Cells(Logged(log, "rows PickSkyList").at(0));
    EXPECT_EQ(Row(sky, "dusk_orange")->at(2), "#C0E0FF12") << Logged(log, "rows PickSkyList").at(0);

    // The road list opened on the material its button edits, and stayed open for the next one.
    const std::vector<std::string> road = Logged(log, "rows PickRoadList");
    ASSERT_EQ(road.size(), 2u) << Tail();
    EXPECT_EQ(road[0].find('*'), std::string::npos) << "slot 2 has no pipe yet: " << road[0];
    EXPECT_NE(road[1].find("*#C8D0D8~#C8D0D8road_asphalt"), std::string::npos) << "the road's own highlighted: " << road[1];
    EXPECT_EQ(Texts("0RdMtr"), std::vector<std::string>{"road_gravel"});
    EXPECT_EQ(Texts("2RdMtrP"), std::vector<std::string>{"road_dirt"});
    EXPECT_EQ(Texts("PickTex"), std::vector<std::string>{"rock_grey"});
    EXPECT_EQ(Texts("txtRevebDescr"), std::vector<std::string>{"Between rock walls"});

    vl::Scene s;
    ASSERT_TRUE(s.LoadXml((trk / "scene.xml").string()));
    EXPECT_EQ(s.skyMtr, "sky/dusk_orange");
    EXPECT_NEAR(s.ldPitch, 12.f, 1e-3f) << "the sky's sun came with it";
    EXPECT_EQ(s.sReverbs, "Canyon");
    EXPECT_EQ(s.grLayers[0].material, "grassDry") << "the grass page's first layer";
    EXPECT_EQ(s.vegLayers[0].name, "palm.mesh");
    ASSERT_FALSE(s.tds.empty());
    const vl::TerrainLayer& l = s.tds[0].layersAll[0];
    EXPECT_EQ(l.texFile, "rock_grey.jpg");
    EXPECT_EQ(l.texNorm, "rock_grey_n.jpg") << "its normal map is one the combo lists";
    EXPECT_NEAR(l.tiling, 6.f, 1e-3f);
    EXPECT_TRUE(l.triplanar);

    SplineRoad r;
    ASSERT_TRUE(r.LoadFile((trk / "road.xml").string(), true));
    EXPECT_EQ(r.sMtrRoad[0], "road_gravel");
    EXPECT_EQ(r.sMtrPipe[2], "road_dirt");
    EXPECT_EQ(r.sMtrRoad[1], "road_asphalt") << "the other slots stay";
    for (const char* shot : {"pick_sky", "pick_tex", "pick_veget", "pick_road"})
        EXPECT_TRUE(std::filesystem::exists(User() / (std::string(shot) + ".png"))) << shot;
}

TEST_F(PickWindowProgramTest, ReturnInThePreviewCameraSavesTheTracksBigPicture)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPreviewView", SmallWindow);
    const std::string before = gamerun::ReadText(trk / "preview" / "view.jpg");
    ASSERT_FALSE(before.empty()) << "the copied track's picture";
    Press("preview_view_save.press", {"CI=1"}, false);

    EXPECT_NE(log.find("RTT saved: " + (trk / "preview" / "view.jpg").string()), std::string::npos) << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();
    const std::string after = gamerun::ReadText(trk / "preview" / "view.jpg");
    ASSERT_GT(after.size(), 1000u);
    EXPECT_NE(after, before) << "this track's own view, not the copied one";
    EXPECT_EQ(uint8_t(after[0]), 0xFF);
    EXPECT_EQ(uint8_t(after[1]), 0xD8);
    EXPECT_EQ(JpegSize(after), std::make_pair(1024, 1024));
}

TEST_F(PickWindowProgramTest, TheWheelOverAPickButtonPicksTheNextRowWithoutTheWindow)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPickWheel");
    LookAtTheSky();
    Press("pick_wheel.press");

    // Nothing chosen in the lists yet: a step down lands on their second rows.
    EXPECT_NE(log.find("Sky material: sky/dusk_orange"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Road material 0 0: road_gravel"), std::string::npos) << Tail();
    vl::Scene s;
    ASSERT_TRUE(s.LoadXml((trk / "scene.xml").string()));
    EXPECT_EQ(s.skyMtr, "sky/dusk_orange");
    SplineRoad r;
    ASSERT_TRUE(r.LoadFile((trk / "road.xml").string(), true));
    EXPECT_EQ(r.sMtrRoad[0], "road_gravel");
}

TEST_F(PickWindowProgramTest, TheListKeysStepTheOpenPickWindowsList)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPickKeys", SmallWindow);
    LookAtTheSky();
    vl::Scene before;
    ASSERT_TRUE(before.LoadXml((trk / "scene.xml").string()));
    Press("pick_keys.press");

    vl::Scene s;
    ASSERT_TRUE(s.LoadXml((trk / "scene.xml").string()));
    EXPECT_NE(s.skyMtr, before.skyMtr) << "the key picked nothing";
    EXPECT_NE(log.find("Sky material: " + s.skyMtr), std::string::npos) << Tail();
}

namespace
{
struct Box
{
    int left = 0, top = 0, width = 0, height = 0;
};
// The numbers after key on each line of the log that has it.
std::vector<Box> Boxes(const std::string& log, const std::string& key)
{
    std::vector<Box> boxes;
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
    {
        std::istringstream in(log.substr(at + key.size(), log.find('\n', at) - at - key.size()));
        Box b;
        if (in >> b.left >> b.top >> b.width >> b.height) boxes.push_back(b);
    }
    return boxes;
}

class PickPlaceProgramTest : public EditorPressTest, public ::testing::WithParamInterface<std::pair<int, int>>
{
};
} // namespace

// The window stands where its kind wants it, as wide as that kind wants; the list stands whole
// inside it by one rule at every window size (its scroll bar not cut off by the window's edge),
// the pick settings below it and in sight.
TEST_P(PickPlaceProgramTest, ListsStandInsideTheWindowByOneRule)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const auto [w, h] = GetParam();
    OpenCopy("EdPickPlace", w, h);
    LookAtTheSky();
    Press("pick_place.press", {"CI=1"}, false);

    const std::vector<Box> wnd = Boxes(log, "GUI press: tree PickWnd "), inside = Boxes(log, "GUI press: rect Client "),
                           panel = Boxes(log, "GUI press: rect PanelPick ");
    ASSERT_EQ(wnd.size(), 2u) << Tail();
    ASSERT_EQ(inside.size(), 2u) << Tail();
    ASSERT_EQ(panel.size(), 2u) << Tail();
    struct Kind
    {
        const char* list;
        float x;
        int width;
    };
    const Kind kinds[2] = {{"PickSkyList", 0.45f, 360}, {"PickRoadList", 0.36f, 320}};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(kinds[i].list);
        EXPECT_EQ(wnd[i].left, int(float(w) * kinds[i].x));
        EXPECT_EQ(wnd[i].top, 12);
        EXPECT_EQ(wnd[i].width, kinds[i].width);
        EXPECT_EQ(wnd[i].height, int(float(h) * 0.95f));
        const std::vector<Box> list = Boxes(log, std::string("GUI press: rect ") + kinds[i].list + " ");
        ASSERT_EQ(list.size(), 1u) << Tail();
        const Box& in = inside[i];
        EXPECT_EQ(list[0].left - in.left, int(0.01f * float(in.width)));
        EXPECT_EQ(list[0].top - in.top, int(0.055f * float(in.height)));
        EXPECT_EQ(list[0].width, in.width - 2 * int(0.01f * float(in.width)) - 2);
        EXPECT_LE(list[0].left + list[0].width, in.left + in.width) << "the list's right edge inside";
        EXPECT_EQ(list[0].height, int(0.89f * float(in.height)));
        // the pick settings below the list, inside the window
        EXPECT_GE(panel[i].top, list[0].top + list[0].height);
        EXPECT_LE(panel[i].top + panel[i].height, in.top + in.height);
    }
    // Open for the road, the window leaves every material button of the page free to click.
    const Box& road = wnd[1];
    int buttons = 0;
    for (const char* name : {"0RdMtr", "1RdMtr", "2RdMtr", "3RdMtr", "0RdMtrP", "1RdMtrP", "2RdMtrP", "3RdMtrP",
                             "0RdMtrW", "0RdMtrPW", "0RdMtrC"})
        for (const Box& b : Boxes(log, std::string("GUI press: rect ") + name + " "))
        {
            ++buttons;
            EXPECT_LE(b.left + b.width, w) << name << " in the window";
            EXPECT_TRUE(b.left + b.width <= road.left || b.left >= road.left + road.width ||
                        b.top + b.height <= road.top || b.top >= road.top + road.height)
                << name << " under the pick window";
        }
    EXPECT_EQ(buttons, 11) << Tail();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PickPlaceProgramTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080),
                                           std::make_pair(1024, 768)));
