// The editor's menu windows as a track author sees them at any window size: one 4:3 size
// for all, centred, their pages scaled with them; the mode icon and status panel in the
// bottom left corner; the layout done again when the window is resized; Tab opening the
// open page's pick window; Alt with a letter opening a tab and stepping its sub-tabs.
#include "EditorPress.h"
#include "common/gui/EditorMenuPlace.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Rect
{
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    bool Inside(const Rect& o) const { return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h; }
    bool Is(const vl::PixelRect& r) const { return x == r.left && y == r.top && w == r.width && h == r.height; }
};
std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << r.name << " " << r.x << " " << r.y << " " << r.w << " " << r.h;
}

// Each "tree" step's lines for root: the widget asked for first, then the shown widgets inside it.
std::vector<std::vector<Rect>> Trees(const std::string& log, const std::string& root)
{
    std::vector<std::vector<Rect>> trees;
    bool in = false; // within a tree step of root
    std::istringstream text(log);
    for (std::string line; std::getline(text, line);)
    {
        const size_t at = line.find("GUI press: ");
        if (at == std::string::npos) continue;
        std::istringstream l(line.substr(at + 11));
        std::string verb;
        Rect r;
        l >> verb >> r.name;
        if (verb != "tree") in = false;
        else if (!(l >> r.x >> r.y >> r.w >> r.h)) // the step's own line, or "hidden"
        {
            in = r.name == root && line.find(" hidden") == std::string::npos;
            if (in) trees.emplace_back();
        }
        else if (in)
            trees.back().push_back(r);
    }
    return trees;
}

// The PNG's width and height, from its header.
std::pair<int, int> PngSize(const std::filesystem::path& file)
{
    std::ifstream f(file, std::ios::binary);
    unsigned char b[24] = {};
    f.read(reinterpret_cast<char*>(b), sizeof b);
    auto be = [&](int i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
    return {be(16), be(20)};
}

struct Size
{
    int w, h;
    vl::PixelRect window, icon, status, quit; // what the rule gives, worked out by hand
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class MenuWindowsAtSize : public EditorPressTest, public ::testing::WithParamInterface<Size>
{
};

const char* const Windows[] = {"TrackWnd", "EditorWnd", "HelpWnd", "OptionsWnd", "MaterialsWnd"};
} // namespace

TEST_P(MenuWindowsAtSize, EveryTabFitsItsWindowAndTheCornerHoldsIconAndStatus)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const Size s = GetParam();
    OpenCopy("EdMenuLayout", s.w, s.h);
    LookAtTheSky();
    Press("menu_layout.press");

    size_t pages = 0;
    for (const char* name : Windows)
    {
        SCOPED_TRACE(name);
        const std::vector<std::vector<Rect>> trees = Trees(log, name);
        ASSERT_FALSE(trees.empty()) << Tail();
        for (const std::vector<Rect>& t : trees)
        {
            EXPECT_TRUE(t[0].Is(s.window)) << t[0];
            EXPECT_GE(t.size(), 3u) << "the page's widgets are shown";
            for (size_t i = 1; i < t.size(); ++i) EXPECT_TRUE(t[i].Inside(t[0])) << t[i] << " outside " << t[0];
            ++pages;
        }
    }
    EXPECT_GE(pages, 20u) << "every tab of every window";
    // The windows' pages are scaled with them: the edit window's tabs fill it as at its design.
    const std::vector<Rect> edit = Trees(log, "EditorWnd").at(0);
    EXPECT_NEAR(double(edit.at(1).w) / edit[0].w, 1172.0 / 1200.0, 0.02) << edit.at(1);

    for (auto [name, rect] : {std::pair{"modeGui", s.icon}, {"panStatus", s.status}, {"Quit", s.quit}})
    {
        const std::vector<std::vector<Rect>> t = Trees(log, name);
        ASSERT_FALSE(t.empty()) << name << Tail();
        EXPECT_TRUE(t[0][0].Is(rect)) << t[0][0];
    }
}

// window (x, y, w, h), mode icon, status panel, quit button: by the rule's numbers.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuWindowsAtSize,
                         ::testing::Values(Size{1280, 720, {184, 18, 912, 684}, {0, 676, 43, 43}, {57, 694, 108, 25},
                                                {1126, 0, 155, 36}},
                                           Size{1024, 768, {51, 38, 921, 691}, {0, 721, 46, 46}, {61, 741, 115, 26},
                                                {901, 0, 124, 36}},
                                           Size{1920, 1080, {312, 54, 1296, 972}, {0, 1015, 64, 64},
                                                {86, 1042, 162, 37}, {1689, 0, 232, 36}}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

using MenuWindowsProgramTest = EditorPressTest;

TEST_F(MenuWindowsProgramTest, AResizedWindowLaysTheWindowsOutAgain)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdMenuResize");
    LookAtTheSky();
    Press("resize_windows.press");
    const std::vector<std::vector<Rect>> edit = Trees(log, "EditorWnd");
    ASSERT_EQ(edit.size(), 2u) << Tail();
    EXPECT_TRUE(edit[0][0].Is({184, 18, 912, 684})) << edit[0][0];
    EXPECT_TRUE(edit[1][0].Is({51, 38, 921, 691})) << edit[1][0] << " after the resize to 1024 x 768";
    for (size_t i = 1; i < edit[1].size(); ++i) EXPECT_TRUE(edit[1][i].Inside(edit[1][0])) << edit[1][i];
    // Its tab control scaled by the window's new size, not kept at the old one.
    EXPECT_NE(edit[1].at(1).w, edit[0].at(1).w);
    EXPECT_NEAR(double(edit[1].at(1).w) / edit[1][0].w, double(edit[0].at(1).w) / edit[0][0].w, 0.01);
    EXPECT_TRUE(Trees(log, "modeGui").at(0).at(0).Is({0, 721, 46, 46}));
    EXPECT_TRUE(Trees(log, "Quit").at(0).at(0).Is({901, 0, 124, 36}));
    EXPECT_EQ(PngSize(User() / "resized_1024.png"), (std::pair<int, int>{1024, 768}));
    // and back: the options window at the first size's place
    const std::vector<std::vector<Rect>> opts = Trees(log, "OptionsWnd");
    ASSERT_EQ(opts.size(), 1u) << Tail();
    EXPECT_TRUE(opts[0][0].Is({184, 18, 912, 684})) << opts[0][0];
    size_t layouts = 0;
    for (size_t at = log.find("[]-- WindowResized"); at != std::string::npos; at = log.find("[]-- WindowResized", at + 1))
        ++layouts;
    EXPECT_EQ(layouts, 3u) << "at the start and after each resize";
}

TEST_F(MenuWindowsProgramTest, TabOpensThePickWindowOfTheOpenPage)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdPickByTab");
    LookAtTheSky();
    Press("pick_by_tab.press");
    // in the script's order: the edit page, and the list its Tab shows (none: hidden)
    const struct
    {
        const char* page;
        const char* list;
    } cases[] = {{"sky", "PickSkyList"},       {"terrain layers", "PickTexList"}, {"grass layers", "PickGrassList"},
                 {"grass channels", nullptr},  {"vegetation", "PickVegetList"},   {"road", "PickRoadList"},
                 {"terrain", nullptr}};
    std::vector<std::string> shown; // the pick lists each "tree PickWnd" step showed, "hidden" without
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
    {
        if (line.find("GUI press: tree PickWnd hidden") != std::string::npos) shown.push_back("hidden");
        else if (line.find("GUI press: tree PickWnd ") != std::string::npos) shown.push_back("");
        else if (const size_t at = line.find("GUI press: tree Pick"); at != std::string::npos && !shown.empty() &&
                                                                       line.find("List ", at) != std::string::npos)
            shown.back() += line.substr(at + 16, line.find(' ', at + 16) - at - 16);
    }
    ASSERT_EQ(shown.size(), std::size(cases)) << Tail();
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], cases[i].list ? cases[i].list : "hidden") << cases[i].page;
}

TEST_F(MenuWindowsProgramTest, AltLetterStepsTheOpenTabsSubTabAndShiftStepsBack)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdSubTabs", SmallWindow);
    LookAtTheSky();
    Press("sub_tabs.press");
    std::vector<std::string> tabs;
    for (const std::string& t : Logged(log, "tab"))
        if (t.find(' ') != std::string::npos) tabs.push_back(t); // not the step's own line
    const std::vector<std::string> expected = {
        "SubTabTerrain 1", "SubTabTerrain 2",   // Alt+D on the open terrain tab: the next sub-tab
        "SubTabTerrain 1", "SubTabTerrain 0",   // with Shift the one before,
        "SubTabTerrain 3",                      // from the first to the last
        "SubTabTerrain 3",                      // Alt+H: the terrain tab's fourth sub-tab
        "TabWndEdit 1",                         // Alt+S: the sky tab
        "SubTabTerrain 3",                      // Alt+D from another tab: the sub-tab as it was
        "TabTerLay 0",     "TabTerLay 1",       // Alt+2, then Alt+1 twice: around to the last layer
        "TabTerLay 5",     "LTrNumTab 0",     "LTrNumTab 1", "GrChanTab 0", "GrChanTab 1",
        "SurfList 0",      "SurfList 1",        // the surfaces page cycles over its first five rows
        "SurfList 4"};
    EXPECT_EQ(tabs, expected) << Tail();
}

namespace
{
class StatusAtSize : public EditorPressTest, public ::testing::WithParamInterface<std::pair<int, int>>
{
};
} // namespace

// The status panel keeps its place and size; a message longer than it shows whole beside it,
// in lines upwards when one line does not fit the window.
TEST_P(StatusAtSize, ALongStatusShowsWhole)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const auto [w, h] = GetParam();
    OpenCopy("EdStatus", w, h);
    LookAtTheSky();
    SetEditorKeys({{"game.track", "Test1-Flat"}, {"game.track_user", "off"}, {"misc.allow_save", "off"}});
    Press("status_long.press", {"CI=1"}, false);

    const std::vector<std::string> text = Texts("txtStatus");
    ASSERT_EQ(text.size(), 1u) << Tail();
    EXPECT_NE(text[0].find("Copy the track to your tracks first"), std::string::npos) << text[0];
    const std::vector<std::vector<Rect>> panel = Trees(log, "panStatus");
    ASSERT_EQ(panel.size(), 1u) << Tail();
    ASSERT_FALSE(panel[0].empty()) << "the panel is shown" << Tail();
    const Rect p = panel[0][0];
    EXPECT_EQ(p.w, int(0.15f * float(h))) << p;

    const std::vector<std::vector<float>> fits = Lines("GUI press: fits txtStatus ");
    ASSERT_EQ(fits.size(), 1u) << Tail();
    ASSERT_EQ(fits[0].size(), 6u);
    const float left = fits[0][0], top = fits[0][1], width = fits[0][2], height = fits[0][3];
    EXPECT_LE(fits[0][4], width) << "the text's width in its box";
    EXPECT_LE(fits[0][5], height) << "and its lines";
    EXPECT_EQ(left, float(p.x)) << "from the panel's left";
    EXPECT_EQ(top + height, float(p.y + p.h)) << "down to its bottom";
    EXPECT_GE(top, 0.f);
    EXPECT_LE(left + width, float(w)) << "inside the window";
    EXPECT_GT(width, float(p.w)) << "longer than the panel";
    EXPECT_NE(log.find("GUI press: fits txtStatus " + std::to_string(int(left)) + " " + std::to_string(int(top)) + " " +
                       std::to_string(int(width)) + " " + std::to_string(int(height)) + " " +
                       std::to_string(int(fits[0][4])) + " " + std::to_string(int(fits[0][5])) + " shown"),
              std::string::npos)
        << Tail();
}

INSTANTIATE_TEST_SUITE_P(Sizes, StatusAtSize, ::testing::Values(std::make_pair(1024, 768), std::make_pair(1280, 720)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// In a narrow window the help's key lines break instead of running past their boxes.
TEST_F(MenuWindowsProgramTest, HelpKeyLinesShowWholeInANarrowWindow)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdHelpKeys", 1024, 768);
    LookAtTheSky();
    Press("help_keys.press", {"CI=1"}, false);

    for (int i = 0; i < 4; ++i)
    {
        const std::string name = "HelpKeys" + std::to_string(i);
        const std::vector<std::vector<float>> fits = Lines("GUI press: fits " + name + " ");
        ASSERT_EQ(fits.size(), 1u) << name << Tail();
        ASSERT_EQ(fits[0].size(), 6u);
        EXPECT_LE(fits[0][4], fits[0][2]) << name << ": the text's width in its box";
        EXPECT_LE(fits[0][5], fits[0][3]) << name << ": and its lines";
        EXPECT_GT(fits[0][4], 0.f) << name;
    }
}
