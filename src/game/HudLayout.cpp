/*
 * Turns one view's rectangle, the window size and the size settings into that player's HUD
 * positions, without touching a widget. Gauges and map use units of -1 to 1 with y up, widgets use
 * window pixels with y down. Several widget positions derive from the gauges, so those are
 * computed first.
 */
#include "HudLayout.h"
#include <algorithm>
#include <cassert>

HudPlayerLayout LayoutPlayerHud(const HudViewRect& v, float W, float H, const HudLayoutSizes& sz)
{
    assert(W > 0 && H > 0);
    HudPlayerLayout o;
    const float aspect = W / H;
    const float right2 = v.Right2(), bottom2 = v.Bottom2(), avg2 = v.Avg2();

    //  gauges: speed at the view's bottom right, rpm above and right of it
    const float s = sz.gauges * avg2;
    o.gaugeSize = s;
    const float l = 1.1f * s, m = aspect * l;
    o.rpmX = right2 - 0.5f * l;
    o.velX = right2 - l;
    o.rpmY = 2.f * m - bottom2;
    o.velY = 0.9f * m - bottom2;

    //  track map, 1.3 radii in from the bottom left corner
    const float ms = sz.minimap * avg2;
    o.mapScaleX = ms;
    // The aspect factor gives equal pixels both ways: a scale of 0.2 at 1000 x 500 covers 0.2 *
    // 500 = 100 across and 0.4 * 250 = 100 down.
    o.mapScaleY = ms * aspect;
    o.mapX = v.Left2() + 1.3f * ms;
    o.mapY = 1.3f * ms * aspect - bottom2;

    //  widgets
    const int C = int(H * v.Bottom()), Gr = int(W * v.Right()), Ql = int(W * v.left), St = int(H * v.top);
    const float og = o.velY - s;

    const int Ex = int((o.rpmX + 1.f) * 0.5f * W - 10.f);
    const int Iy = int((1.f - o.rpmY) * 0.5f * H + 22.f);
    o.gear = {Ex, Iy + 10};
    o.gearBack = {Ex - 12, Iy + 10};

    const int Fy = std::min(int((1.f - og) * 0.5f * H) - 15, C - 91);
    const float Vx = (o.velX + 1.f) * 0.5f * W;
    const float d = sz.gaugesType > 0 ? -45.f : 40.f;
    // Keeps the speed at least 100 pixels inside the right edge: with Gr = 1000 and Vx = 890, d =
    // 40 gives 930, cut to 900.
    const int Hx = std::min(Gr - 100, int(Vx + d));
    o.speedBack = {Hx - 32, Fy - 6};
    o.speed = {Hx, Fy};

    const int N = int(Vx - 10.f);
    o.dmgText = {N - 155, Iy + 5};
    o.dmgIcon = {N - 26, Iy + 5};
    o.dmgFlash = {N - 109, Iy + 3};
    o.boostText = {N - 157, Iy - 60};
    o.boostIcon = {N - 26, Iy - 60};

    const float P = sz.fontTimes;
    const int R = int((Ql + 40) * P), U = int((St + 55) * P), V = int(P * 160);
    o.timesBack = {R - 20, U};
    o.timesLabels = {R, U};
    o.timesValues = {R + V, U};
    o.collectList = {R + V, int(P * 90 + U)};

    const int Wl = int(Gr - P * 360);
    o.lapBack = {Wl - 14, U - 8};
    o.lapLabels = {Wl, U};
    o.lapValues = {Wl + V, U};

    // Half the view's width, so Ql + X is its middle: Ql = 960 and Gr = 1920 give 480 and 1440.
    const int X = (Gr - Ql) / 2;
    o.warnBack = {Ql + X - 200, St + 15};
    o.placeBack = {Ql + X - 200, St + 55};
    o.countdown = {Ql + X - 100, St + (C - St) / 2 - 60};

    o.camText = {Gr - 300, C - 30};
    o.absText = {Ql + 160, C - 30};
    o.tcsText = {Ql + 220, C - 30};
    return o;
}
