/*
 * Checks where the HUD's parts land for a given view, window size and set of scales, by calling
 * the layout functions directly with no window or renderer. The early tests pin exact numbers for
 * full HD and split views; the later ones check relations between parts over several window sizes.
 * Dials and map are placed in a -1 to 1 range across the window with y going up, while texts and
 * boxes use window pixels with y going down, so comparing the two needs a conversion. Where a test
 * sets the pixel and dial scales, it must do so before the layout is made.
 */
#include "game/hud/HudGauges.h"
#include "game/hud/HudLayout.h"
#include <cmath>
#include <string>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

TEST(HudLayout, OnePlayerFullHd)
{
    HudLayoutSizes s;
    s.gauges = 0.19f;
    s.gaugesType = 0;
    const HudPlayerLayout l = LayoutPlayerHud(HudViewRect{}, 1920, 1080, s);
    EXPECT_NEAR(l.gaugeSize, 0.19f, 1e-6);
    // Dial centres in the -1 to 1 range: x 0.8955 is pixel (0.8955 + 1) / 2 * 1920, about 1820,
    // and y -0.2569 is pixel (1 + 0.2569) / 2 * 1080, about 679 from the top.
    EXPECT_NEAR(l.rpmX, 0.8955f, 1e-4);
    EXPECT_NEAR(l.rpmY, -0.2569f, 1e-4);
    EXPECT_NEAR(l.velX, 0.791f, 1e-4);
    EXPECT_NEAR(l.velY, -0.6656f, 1e-4);
    EXPECT_EQ(l.gear.x, 1809);
    EXPECT_EQ(l.gear.y, 710);
    EXPECT_EQ(l.speed.x, 1759);
    EXPECT_EQ(l.speed.y, 987);
    EXPECT_EQ(l.speedBack.x, 1759 - 32);
    EXPECT_EQ(l.timesLabels.x, 40);
    EXPECT_EQ(l.timesValues.x, 200);
    // The box is placed by its top left corner, so it starts 100 left of and 60 above the window's
    // centre at (960, 540).
    EXPECT_EQ(l.countdown.x, 960 - 100);
    EXPECT_EQ(l.countdown.y, 540 - 60);
}

TEST(HudLayout, GaugeTypeMovesTheSpeedDigitsIntoTheDial)
{
    HudLayoutSizes s;
    s.gaugesType = 1;
    const HudPlayerLayout l = LayoutPlayerHud(HudViewRect{}, 1920, 1080, s);
    EXPECT_EQ(l.speed.x, 1674);
}

TEST(HudLayout, TwoPlayersSideBySideKeepToTheirHalves)
{
    HudLayoutSizes s;
    const HudViewRect left{0, 0, 0.5f, 1}, right{0.5f, 0, 0.5f, 1};
    const HudPlayerLayout a = LayoutPlayerHud(left, 1920, 1080, s), b = LayoutPlayerHud(right, 1920, 1080, s);
    // The countdown is centred in each player's own half.
    EXPECT_EQ(a.countdown.x, 480 - 100);
    EXPECT_EQ(b.countdown.x, 1440 - 100);
    EXPECT_EQ(a.countdown.y, b.countdown.y);
    // Smaller gauges, at the bottom right of each half.
    EXPECT_NEAR(a.gaugeSize, s.gauges * 0.75f, 1e-6);
    // The left half runs from -1 to 0 and the right one from 0 to 1, so the sign tells which half
    // a dial is in. Equal views put their dials exactly one unit apart, half the window's width.
    EXPECT_LT(a.velX, 0.f);
    EXPECT_GT(b.velX, 0.f);
    EXPECT_NEAR(b.velX - a.velX, 1.f, 1e-5);
    EXPECT_LE(b.speed.x, 1920 - 100);
    EXPECT_LE(a.speed.x, 960 - 100);
    // The track map starts at each view's left edge.
    EXPECT_NEAR(a.mapX, -1.f + 1.3f * a.mapScaleX, 1e-5);
    EXPECT_NEAR(b.mapX, 0.f + 1.3f * b.mapScaleX, 1e-5);
    EXPECT_EQ(b.timesLabels.x, 960 + 40);
}

TEST(HudLayout, TopAndBottomPlayersStackVertically)
{
    HudLayoutSizes s;
    const HudPlayerLayout top = LayoutPlayerHud({0, 0, 1, 0.5f}, 1920, 1080, s);
    const HudPlayerLayout bot = LayoutPlayerHud({0, 0.5f, 1, 0.5f}, 1920, 1080, s);
    // The upper view has the larger y here, as dial positions grow upwards, while the pixel checks
    // below grow downwards from 540, the lower view's top edge.
    EXPECT_NEAR(top.velY - bot.velY, 1.f, 1e-5);
    EXPECT_LE(top.speed.y, 540 - 91);
    EXPECT_EQ(bot.warnBack.y, 540 + 15);
    EXPECT_EQ(bot.camText.y, 1080 - 30);
}

namespace
{
struct Rect
{
    int x0, y0, x1, y1;
    std::string name;
};
// Turns a corner and a size into two corners; the right and bottom edges lie just past the box.
Rect Box(const HudPoint& p, const HudSize& s, const char* name) { return {p.x, p.y, p.x + s.w, p.y + s.h, name}; }
// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x
// 100 and one starting at 100 pass.
bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
// Cuts r to the part within v and keeps r's name for failure messages. A box from x 1000 to 1300
// in a view ending at 1280 becomes 1000 to 1280.
Rect Clip(Rect r, const Rect& v)
{
    r.x0 = std::max(r.x0, v.x0), r.y0 = std::max(r.y0, v.y0);
    r.x1 = std::min(r.x1, v.x1), r.y1 = std::min(r.y1, v.y1);
    return r;
}

// A window in pixels and the views it is split into, each given as left, top, width and height in
// fractions of the window.
struct SplitCase
{
    const char* name;
    int w, h;
    std::vector<HudViewRect> views;
};
} // namespace

// What a player sees at common window sizes, alone and in split views: the two
// dials do not touch, and the boxes of a view neither cover each other nor
// leave the view (the lap box's background is clipped at the view's edge).
TEST(HudLayout, BoxesKeepApartInEveryView)
{
    const std::vector<HudViewRect> one{HudViewRect{}};
    const std::vector<HudViewRect> sides{{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}};
    const std::vector<HudViewRect> stacked{{0, 0, 1, 0.5f}, {0, 0.5f, 1, 0.5f}};
    const std::vector<HudViewRect> four{
        {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    const SplitCase cases[] = {
        {"1p 720", 1280, 720, one},       {"1p 1080", 1920, 1080, one},   {"2p sides 720", 1280, 720, sides},
        {"2p stacked 720", 1280, 720, stacked}, {"4p 720", 1280, 720, four}, {"4p 1080", 1920, 1080, four},
        {"1p 768", 1024, 768, one},       {"2p sides 768", 1024, 768, sides}, {"4p 768", 1024, 768, four},
    };
    for (const SplitCase& c : cases)
        for (size_t i = 0; i < c.views.size(); ++i)
        {
            SCOPED_TRACE(std::string(c.name) + " view " + std::to_string(i));
            HudLayoutSizes s;
            // Both scales depend on the window and the view. The same two values go into the
            // positions and into HudSizes below; with different ones the boxes tested would not be
            // those the layout was made for.
            s.pixelScale = HudPixelScale(c.h, c.views[i]);
            s.dialScale = HudDialScale(c.w, c.views[i]);
            const HudPlayerLayout l = LayoutPlayerHud(c.views[i], float(c.w), float(c.h), s);
            const HudWidgetSizes z = HudSizes(1.f, 1.f, s.pixelScale, s.dialScale);
            const Rect view{l.origin.x, l.origin.y, l.origin.x + l.size.w, l.origin.y + l.size.h, "view"};

            //  dial faces, in pixels (x and y scale alike on the window)
            const float px = c.w * 0.5f * DialFaceShare;
            // gaugeSize is a radius in units of half the window's width, so px turns it into the
            // radius of the visible face in pixels. The factors 0.85 and 0.55 give the speed and
            // rpm dials' shares of it.
            const float rv = l.gaugeSize * 0.85f * px, rr = l.gaugeSize * 0.55f * px;
            // Each axis is scaled by its own half window, as a unit covers more pixels across than
            // down. With the first test's positions this gives about 100 and 221 pixels, so
            // centres about 242 apart, which must exceed the sum of both radii.
            const float dx = (l.rpmX - l.velX) * c.w * 0.5f, dy = (l.rpmY - l.velY) * c.h * 0.5f;
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), rv + rr);

            const Rect times = Box(l.timesBack, z.timesBack, "times");
            const Rect lap = Clip(Box(l.lapBack, z.lapBack, "lap"), view);
            // The order matters: the checks below pick the warning, place and countdown boxes by
            // index 2, 3 and 4, and the times box must stay first.
            const std::vector<Rect> boxes{times, lap, Box(l.warnBack, z.warn, "warn"),
                                          Box(l.placeBack, z.place, "place"), Box(l.countdown, z.count, "count")};
            for (const Rect& b : boxes)
            {
                EXPECT_TRUE(b.x0 >= view.x0 && b.y0 >= view.y0 && b.x1 <= view.x1 && b.y1 <= view.y1) << b.name;
                // Comparing addresses skips the times box itself, which would overlap its own
                // copy. This needs b to be a reference into the vector.
                if (&b != &boxes[0]) EXPECT_FALSE(Overlap(b, times)) << b.name;
            }
            EXPECT_FALSE(Overlap(lap, boxes[3])) << "lap and place";
            EXPECT_FALSE(Overlap(lap, boxes[2])) << "lap and warning";
            EXPECT_FALSE(Overlap(boxes[4], boxes[2])) << "count and warning";
            EXPECT_FALSE(Overlap(boxes[4], Box(l.speedBack, z.speedBack, "speed"))) << "count and speed";
        }
}

// The parts at the dials follow the dials: at any window they sit where they sit
// at 1920 x 1080, in the dial's own proportion.
TEST(HudLayout, GearAndSpeedKeepToTheDialsAtEverySize)
{
    HudLayoutSizes full;
    const HudPlayerLayout ref = LayoutPlayerHud(HudViewRect{}, 1920, 1080, full);
    // Gives a point's offset from a dial's centre in dial radii, which makes windows of different
    // sizes comparable. The dial's centre is first turned into pixels, with y flipped. With the
    // first test's values the speed dial is centred at about (1719, 899) with radius 182, so
    // digits at (1759, 987) are at about (0.22, 0.48).
    auto Rel = [](const HudPlayerLayout& l, const HudPoint& p, float W, float H, bool rpm)
    {
        const float cx = ((rpm ? l.rpmX : l.velX) + 1.f) * 0.5f * W, cy = (1.f - (rpm ? l.rpmY : l.velY)) * 0.5f * H;
        const float r = l.gaugeSize * 0.5f * W;
        return std::pair<float, float>{(p.x - cx) / r, (p.y - cy) / r};
    };
    const struct
    {
        int w, h;
        HudViewRect v;
    } cases[] = {{1280, 720, {}}, {1024, 768, {}}, {1024, 768, {0.5f, 0, 0.5f, 1}}, {1280, 720, {0, 0.5f, 0.5f, 0.5f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " view left " + std::to_string(c.v.left));
        HudLayoutSizes s;
        s.pixelScale = HudPixelScale(c.h, c.v);
        s.dialScale = HudDialScale(c.w, c.v);
        const HudPlayerLayout l = LayoutPlayerHud(c.v, float(c.w), float(c.h), s);
        const float W = float(c.w), H = float(c.h);
        // The gear is measured from the rpm dial and the other three from the speed dial. The
        // first entry spells out std::tuple because the list's element type is deduced from it;
        // the plain braces after it convert to that type.
        for (const auto& [p, q, rpm] : {std::tuple{l.gearBack, ref.gearBack, true}, {l.speedBack, ref.speedBack, false},
                                        {l.dmgText, ref.dmgText, false}, {l.boostText, ref.boostText, false}})
        {
            const auto a = Rel(l, p, W, H, rpm), b = Rel(ref, q, 1920, 1080, rpm);
            // The tolerance is a share of the radius, about 15 pixels for a radius of 182, which
            // leaves room for positions in whole pixels.
            EXPECT_NEAR(a.first, b.first, 0.08f);
            EXPECT_NEAR(a.second, b.second, 0.08f);
        }
        const HudWidgetSizes z = HudSizes(1.f, 1.f, s.pixelScale, s.dialScale), zr = HudSizes(1.f, 1.f, 1.f, 1.f);
        // Sizes must follow the dial as well as positions: the speed background's width is
        // compared as a share of the dial's full width, gaugeSize * W.
        EXPECT_NEAR(float(z.speedBack.w) / (l.gaugeSize * W), float(zr.speedBack.w) / (ref.gaugeSize * 1920), 0.02f);
    }
}

TEST(HudLayout, PixelScaleFollowsTheWindowHeight)
{
    EXPECT_FLOAT_EQ(HudPixelScale(1080, HudViewRect{}), 1.f); // the sizes as designed
    // Plain proportion would give 720 / 1080, about 0.67; the check sets an upper bound and leaves
    // the exact curve open.
    EXPECT_LT(HudPixelScale(720, HudViewRect{}), 0.75f);
    EXPECT_LT(HudPixelScale(720, {0, 0, 0.5f, 0.5f}), HudPixelScale(720, HudViewRect{}));
    // A times scale other than 1 keeps the box in its own view.
    HudLayoutSizes s;
    s.fontTimes = 1.3f;
    const HudPlayerLayout r = LayoutPlayerHud({0.5f, 0, 0.5f, 1}, 1920, 1080, s);
    // The scale applies to the offset within the view and not to the view's left edge at 960: 40
    // grows to about 52. Below, 55 * 1.3 is about 71.5 and the cast drops the fraction, giving 71.
    EXPECT_EQ(r.timesLabels.x, 960 + int(40 * 1.3f));
    EXPECT_EQ(r.timesLabels.y, int(55 * 1.3f));
}
