#pragma once

// One player's view rectangle in window fractions (origin top left, y down).
struct HudViewRect
{
    float left = 0, top = 0, width = 1, height = 1;

    float Right() const { return left + width; }
    float Bottom() const { return top + height; }
    float Left2() const { return left * 2.f - 1.f; } // -1..1
    float Right2() const { return Right() * 2.f - 1.f; }
    float Bottom2() const { return Bottom() * 2.f - 1.f; }
    // Size factor of the HUD in this view: 1 for the whole window, smaller for split views.
    float Avg2() const { return (width + height) * 0.5f; }
};

// What the layout reads of the settings.
struct HudLayoutSizes
{
    float gauges = 0.19f;  // hud_size.gauges
    float minimap = 0.2f;  // hud_size.minimap
    int gaugesType = 1;    // hud_size.gauges_type
    float fontTimes = 1.f; // font.times
    float fontHud = 1.f;   // font.hud
    float pixelScale = 1.f; // HudPixelScale: 1 for a whole 1080 high window
    float dialScale = 0.f;  // HudDialScale; 0: as pixelScale
};

// Pixel size of the HUD's boxes and offsets for a view of a window this high.
float HudPixelScale(int winH, const HudViewRect& view);
// Extra shrink of a split view (its fonts are made for the whole window).
float HudSplitScale(const HudViewRect& view);
// Shrink of a view too narrow for its times and lap boxes side by side, or too low for
// the lap box above the rpm dial (of hud_size.gauges), at this pixel scale (the fonts stop
// shrinking with the window below about 930 pixels): 1 when they fit.
float HudFitScale(const HudViewRect& view, int winW, int winH, float pixelScale, float fontTimes, float gauges);
// Size of the dials against a whole 1920 wide window: they follow the view's width
// (not the fonts), and so do the parts placed on and around them (gear, speed,
// damage and boost), which then keep to the dials as they do at 1920 x 1080.
float HudDialScale(int winW, const HudViewRect& view);

struct HudPoint
{
    int x = 0, y = 0;
};
struct HudSize
{
    int w = 0, h = 0;
};

// Widget sizes in pixels: font.hud (gear and speed), font.times (times and
// lap boxes) and the HUD's pixel scale; the parts at the dials by the dial scale
// (below 0: the pixel scale).
struct HudWidgetSizes
{
    HudSize gearBack, gear, speedBack, speed, boost, boostIcon, dmgFlash, dmg, dmgIcon;
    HudSize timesBack, timesLabels, timesValues, lapBack, lapLabels, lapValues;
    HudSize warn, place, count, abs, tcs, cam;
    int gearFont = 0, boostFont = 0, collectFont = 0; // font heights
};
HudWidgetSizes HudSizes(float fontHud, float fontTimes, float pixelScale, float dialScale = -1.f);

// Where one player's HUD parts go: gauge centres and the map in -1..1 window
// space (y up), widgets in window pixels.
struct HudPlayerLayout
{
    float gaugeSize = 0;
    float rpmX = 0, rpmY = 0, velX = 0, velY = 0;
    float mapX = 0, mapY = 0, mapScaleX = 0, mapScaleY = 0;

    HudPoint gear, gearBack, speed, speedBack;
    HudPoint dmgText, dmgIcon, dmgFlash, boostText, boostIcon;
    HudPoint timesBack, timesLabels, timesValues, collectList;
    HudPoint lapBack, lapLabels, lapValues;
    HudPoint warnBack, placeBack, countdown;
    HudPoint camText, absText, tcsText;
    HudPoint origin; // the view's top left corner and size: the player's root widget
    HudSize size;
};

HudPlayerLayout LayoutPlayerHud(const HudViewRect& view, float winW, float winH, const HudLayoutSizes& s);
