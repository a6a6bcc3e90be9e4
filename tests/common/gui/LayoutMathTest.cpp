#include "common/gui/GuiScale.h"
#include "common/gui/MenuPlacement.h"
#include "common/gui/TrackColumns.h"
#include <gtest/gtest.h>

using namespace vl;

namespace
{
std::array<bool, 21> AllVisible()
{
    std::array<bool, 21> v;
    v.fill(true);
    return v;
}
} // namespace

TEST(TrackColumns, WidthsFollowTheWeightsOfAFixedSum)
{
    const TrackListPlace p = PlaceTrackList(1000, 600, 0, AllVisible());
    ASSERT_EQ(p.widths.size(), 22u);
    EXPECT_EQ(p.widths[0], 53);
    EXPECT_EQ(p.widths[1], 119);
    EXPECT_EQ(p.widths[4], 101);
    EXPECT_EQ(p.widths[6], 19);
    EXPECT_EQ(p.widths[21], 18); // the filler

    std::array<bool, 21> some = AllVisible();
    some[1] = some[2] = some[17] = false;
    const TrackListPlace q = PlaceTrackList(1000, 600, 1, some);
    EXPECT_EQ(q.widths[1], 0);
    EXPECT_EQ(q.widths[0], 53); // hiding does not widen the others
    EXPECT_EQ(q.widths[4], 101);

    int total = 0;
    for (int w : p.widths) total += w;
    EXPECT_EQ(p.list, (PixelRect{17, 37, total + 8, 438}));
    int s5 = 0, s16 = 0;
    for (int i = 0; i <= 16; ++i) (i <= 5 ? s5 : s16) += p.widths[size_t(i)];
    EXPECT_EQ(p.icons1, (PixelRect{17 + s5 + 2, 37 - 19 - 1, 11 * 19, 19}));
    EXPECT_EQ(p.icons2, (PixelRect{17 + 14 + s5 + s16, 37 - 19 - 1, 38, 19}));
}

TEST(TrackColumns, GalleryViewLeavesTheColumnsAlone)
{
    const TrackListPlace p = PlaceTrackList(1000, 600, 3, AllVisible());
    EXPECT_TRUE(p.widths.empty());
    EXPECT_EQ(p.gallery, (PixelRect{17, 37, 620, 438}));
    EXPECT_EQ(PlaceTrackList(1000, 600, 4, AllVisible()).gallery.width, 180);
}

TEST(TrackColumns, CarListShowsFourColumnsInItsShortView)
{
    const std::vector<int> shortView = CarListWidths(1000, 10, 0);
    EXPECT_EQ(shortView[9], 36);
    for (int i = 4; i < 9; ++i) EXPECT_EQ(shortView[size_t(i)], 0) << i;
    EXPECT_EQ(shortView[0], int(34.f / 307.f * 0.34f * 1000 * 0.97f));
    const std::vector<int> all = CarListWidths(1000, 10, 1);
    EXPECT_EQ(all[9], 18);
    EXPECT_GT(all[8], 0);
}

TEST(GuiScale, DesignedPlacesScaleByTheReferenceSize)
{
    struct Case
    {
        int x, y, w, h, W, H;
        PixelRect out;
    } cases[] = {
        {100, 60, 200, 30, 1200, 900, {150, 90, 300, 45}},
        {3, 3, 3, 3, 1000, 750, {3, 3, 3, 3}}, // 3.75 truncated
        {0, 0, 80, 60, 1920, 1080, {0, 0, 192, 108}},
        {800, 600, 0, 0, 800, 600, {800, 600, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledRect(c.x, c.y, c.w, c.h, c.W, c.H), c.out) << c.W << "x" << c.H;
}

TEST(MenuPlacement, MarginByWindowHeight)
{
    const std::pair<int, float> rows[] = {{700, 0.f},  {709, 0.f},   {710, 0.05f}, {720, 0.05f},
                                          {758, 0.1f}, {768, 0.1f},  {1013, 0.1f}, {1014, 0.f},
                                          {1024, 0.f}, {1040, 0.1f}, {1080, 0.1f}, {2160, 0.1f}};
    for (auto [h, m] : rows) EXPECT_FLOAT_EQ(MenuMargin(h), m) << h;
}

TEST(MenuPlacement, WindowsAreCentredAtFourToThree)
{
    const MenuPlace p = PlaceMenuWindows(1920, 1080, 0.f);
    EXPECT_EQ(p.window, (PixelRect{312, 54, 1296, 972}));
    EXPECT_EQ(p.preview, (PixelRect{420, 0, 1080, 1080}));
    EXPECT_EQ(p.info, (PixelRect{312, 0, 1296, 162}));
    EXPECT_EQ(p.quit, (PixelRect{1689, 0, 232, 36}));

    const MenuPlace q = PlaceMenuWindows(1024, 700, 0.1f); // no margin, font.wnds 0.1
    EXPECT_EQ(q.window, (PixelRect{92, 35, 840, 630}));
    // A low wide screen: as wide as at 1280 x 720, below the quit button.
    const MenuPlace s = PlaceMenuWindows(960, 540, 0.f);
    EXPECT_EQ(s.window, (PixelRect{30, 40, 900, 500}));
    EXPECT_GE(s.window.top, s.quit.top + s.quit.height);
    EXPECT_EQ(PlaceMenuWindows(800, 600, 0.f).window, (PixelRect{0, 0, 800, 600})) << "no room to widen";
}

TEST(MenuPlacement, InfoBannerEndsBeforeTheQuitButton)
{
    // screen, then where the banner ends: under the quit button only on narrow screens
    const struct
    {
        int w, h, right;
    } cases[] = {{1920, 1080, 1608}, {1280, 720, 1096}, {1024, 768, 897}, {800, 600, 700}};
    for (const auto& c : cases)
    {
        const MenuPlace p = PlaceMenuWindows(c.w, c.h, 0.f);
        EXPECT_EQ(p.info.left, p.window.left) << c.w;
        EXPECT_EQ(p.info.left + p.info.width, c.right) << c.w;
        EXPECT_LT(p.info.left + p.info.width, p.quit.left) << c.w;
    }
}

TEST(MenuPlacement, MenuWindowsKeepBelowTheBanner)
{
    // screen, window height, then the banner's height and the window's top
    const struct
    {
        int w, h, wndH, infoH, top;
    } cases[] = {{1280, 720, 432, 108, 144},  // centred, already below
                 {960, 540, 432, 96, 100},    // a low banner's frame keeps its text: pushed down
                 {960, 540, 388, 96, 100},
                 {1920, 1080, 432, 162, 324}, // centred
                 {800, 600, 560, 96, 40}};    // taller than the room: kept on the screen
    for (const auto& c : cases)
    {
        const MenuPlace p = PlaceMenuWindows(c.w, c.h, 0.f);
        EXPECT_EQ(p.info.height, c.infoH) << c.w;
        const PixelRect r = PlaceMainWindow(c.w, c.h, 440, c.wndH, p.info);
        EXPECT_EQ(r, (PixelRect{(c.w - 440) / 2, c.top, 440, c.wndH})) << c.w << " " << c.wndH;
    }
}

TEST(VideoModes, ParsedFilteredAndGroupedByAspect)
{
    struct Case
    {
        const char* option;
        bool kept;
        const char* text;
    } cases[] = {
        {" 1280 x 720 ", true, "#C0FFC01280 x 720  16:9"},
        {"800 x 600", true, "#F0F060800 x 600  4:3"},
        {"1680 x 1050 @ 60", true, "#A0FFFF1680 x 1050  16:10"},
        {"1366 x 768", true, "#C0FFC01366 x 768  16:9"},
        {"1280 x 1024", true, "#E0E0E01280 x 1024"},
        {"640 x 480", false, ""},
        {"1920 x 1080 @ 16-bit colour", false, ""},
        {"wide", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases)
    {
        VideoModeEntry e;
        EXPECT_EQ(ParseVideoMode(c.option, e), c.kept) << c.option;
        if (c.kept) EXPECT_EQ(e.text, c.text);
    }
}

TEST(VideoModes, SortIsStrictLargestFirst)
{
    std::vector<VideoModeEntry> m;
    for (const char* s :
         {"800 x 600", "1920 x 1080", "1280 x 1024", "1280 x 720", "1920 x 1200", "1024 x 768"})
    {
        VideoModeEntry e;
        ASSERT_TRUE(ParseVideoMode(s, e));
        m.push_back(e);
    }
    SortVideoModes(m);
    std::vector<std::pair<int, int>> order;
    for (const auto& e : m) order.push_back({e.width, e.height});
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{
                         {1920, 1200}, {1920, 1080}, {1280, 1024}, {1280, 720}, {1024, 768}, {800, 600}}));

    int w = -1, h = -1;
    EXPECT_TRUE(VideoModeSize(m[1].text, w, h));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    w = h = -1;
    EXPECT_FALSE(VideoModeSize("", w, h));
    EXPECT_FALSE(VideoModeSize("#E0E0E0wide", w, h));
    EXPECT_EQ(w, -1);
}

TEST(GuiScale, WindowsDrawnAtTheirOwnSizeScaleFromIt)
{
    struct Case
    {
        const char* w;
        const char* h;
        int W, H;
        PixelRect out;
    };
    // A button at (100, 60, 200, 30) of a window drawn at 1200 x 672, now 912 x 684 (a 1280 x 720
    // screen's menu window): it keeps its part of the window, not its part of 800 x 600.
    const Case cases[] = {
        {"1200", "672", 912, 684, {76, 61, 152, 30}},
        {"1200", "672", 1200, 672, {100, 60, 200, 30}},  // the designed size gives the designed place
        {"", "", 1200, 900, {150, 90, 300, 45}},          // no remembered size: drawn for 800 x 600
        {"abc", "0", 1000, 750, {125, 75, 250, 37}},      // unreadable sizes count as 800 x 600
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledRect(100, 60, 200, 30, c.W, c.H, DesignSize(c.w, c.h)), c.out) << c.w << " " << c.W;
}

TEST(TrackColumns, ManyShownColumnsShrinkToTheListsPlace)
{
    // Every column shown in a 1200 wide window: far wider than the page's part left of the details.
    const TrackListPlace wide = PlaceTrackList(1200, 672, 2, AllVisible());
    const int maxRight = int(1172 * TrackListShare);
    ASSERT_GT(wide.list.left + wide.list.width, maxRight);
    const TrackListPlace fit = PlaceTrackList(1200, 672, 2, AllVisible(), maxRight);
    EXPECT_LE(fit.list.left + fit.list.width, maxRight);
    EXPECT_GT(fit.list.left + fit.list.width, maxRight - 40); // and it still uses its place
    int total = 0;
    for (int w : fit.widths) total += w;
    EXPECT_EQ(fit.list.width, total + 8);
    EXPECT_EQ(fit.widths[21], 18);                 // the filler keeps its width
    EXPECT_LT(fit.widths[1], wide.widths[1]);      // the others shrink alike
    EXPECT_NEAR(float(fit.widths[1]) / fit.widths[0], float(wide.widths[1]) / wide.widths[0], 0.1f);
    // A list that fits is left as it is.
    EXPECT_EQ(PlaceTrackList(1000, 600, 0, AllVisible(), 5000).widths, PlaceTrackList(1000, 600, 0, AllVisible()).widths);
    // The view icons follow the shrunk columns.
    EXPECT_EQ(fit.icons1.height, fit.widths[6]);
}

TEST(TrackColumns, NarrowColumnsTakeTheirCellsWidthFromTheWiderOnes)
{
    struct Case
    {
        std::vector<int> widths, need;
        int room;
        std::vector<int> out;
    };
    const Case cases[] = {
        {{60, 10, 10, 18}, {20, 20, 20}, 1000, {60, 20, 20, 18}}, // room enough: the narrow ones widen
        {{60, 10, 10, 18}, {20, 20, 20}, 98, {40, 20, 20, 18}},   // the wide one gives its spare
        {{60, 40, 10, 18}, {20, 20, 20}, 108, {40, 30, 20, 18}},  // each by its share of the spare
        {{30, 10, 18}, {30, 30}, 40, {30, 0, 18}},                 // needs pass the room: the right one goes
        {{30, 10, 18}, {40, 30}, 40, {40, 0, 18}},                 // the first shown stays, wider than the room
        {{0, 30, 10, 10, 18}, {9, 20, 20, 20}, 60, {0, 22, 20, 0, 18}}, // as few go as needed, from the right
        {{30, 10, 18}, {30, 0}, 58, {30, 10, 18}},                 // a need unknown counts as placed
        {{60, 0, 10, 18}, {20, 50, 20}, 1000, {60, 0, 20, 18}},   // a hidden column stays hidden
        {{60, 10, 18}, {}, 50, {60, 10, 18}},                      // needs unknown: as placed
    };
    for (const Case& c : cases)
    {
        std::vector<int> w = c.widths;
        KeepCellsWhole(w, c.need, c.room);
        EXPECT_EQ(w, c.out) << c.room;
    }
}
