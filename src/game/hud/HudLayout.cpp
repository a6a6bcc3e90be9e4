#include "game/hud/HudLayout.h"
#include "common/gui/FontTable.h"
#include <algorithm>
#include <cassert>

float HudPixelScale(int winH, const HudViewRect& v)
{
    // The HUD fonts follow the window height; the boxes keep in step with them,
    // at 1 for a 1080 high window. Split views get smaller boxes still.
    const float window = vl::FontScale(winH) / vl::FontScale(1080);
    const bool whole = v.width >= 0.999f && v.height >= 0.999f;
    return window * (whole ? 1.f : HudSplitScale(v));
}

float HudSplitScale(const HudViewRect& v)
{
    return std::clamp(1.4f * std::min(v.width, v.height), 0.6f, 1.f);
}

HudWidgetSizes HudSizes(float fontHud, float fontTimes, float px)
{
    auto H = [&](float v) { return int(v * fontHud * px); };
    auto T = [&](float v) { return int(v * fontTimes * px); };
    auto P = [&](float v) { return int(v * px); };
    HudWidgetSizes s;
    s.gearBack = {H(79), H(102)}, s.gear = {H(65), H(90)}, s.gearFont = H(106);
    s.speedBack = {H(184), H(84)}, s.speed = {H(160), H(72)};
    s.boost = {P(120), P(60)}, s.boostFont = P(44), s.boostIcon = {P(40), P(40)};
    s.dmgFlash = {P(130), P(46)}, s.dmg = {P(120), P(40)}, s.dmgIcon = {P(40), P(40)};
    s.timesBack = {T(320), T(220)}, s.timesLabels = {T(170), T(260)}, s.timesValues = {T(240), T(260)};
    s.collectFont = T(26);
    s.lapBack = {T(420), T(240)}, s.lapLabels = {T(120), T(300)}, s.lapValues = {T(230), T(320)};
    s.warn = {P(500), P(60)}, s.place = {P(400), P(60)}, s.count = {P(200), P(120)};
    s.abs = {P(120), P(60)}, s.tcs = {P(120), P(60)}, s.cam = {P(300), P(30)};
    return s;
}

HudPlayerLayout LayoutPlayerHud(const HudViewRect& v, float W, float H, const HudLayoutSizes& sz)
{
    assert(W > 0 && H > 0);
    HudPlayerLayout o;
    const float aspect = W / H;
    const float right2 = v.Right2(), bottom2 = v.Bottom2(), avg2 = v.Avg2();
    const float px = sz.pixelScale;
    auto Px = [px](float d) { return int(d * px); }; // a pixel offset at the HUD's scale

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
    o.mapScaleY = ms * aspect;
    o.mapX = v.Left2() + 1.3f * ms;
    o.mapY = 1.3f * ms * aspect - bottom2;

    //  widgets
    const int C = int(H * v.Bottom()), Gr = int(W * v.Right()), Ql = int(W * v.left), St = int(H * v.top);
    o.origin = {Ql, St};
    o.size = {Gr - Ql, C - St};
    const float og = o.velY - s;

    const int Ex = int((o.rpmX + 1.f) * 0.5f * W) - Px(10);
    const int Iy = int((1.f - o.rpmY) * 0.5f * H) + Px(22);
    o.gear = {Ex, Iy + Px(10)};
    o.gearBack = {Ex - Px(12), Iy + Px(10)};

    const int Fy = std::min(int((1.f - og) * 0.5f * H) - Px(15), C - Px(91));
    const float Vx = (o.velX + 1.f) * 0.5f * W;
    const int d = sz.gaugesType > 0 ? -Px(45) : Px(40);
    const int Hx = std::min(Gr - Px(100), int(Vx) + d);
    o.speedBack = {Hx - Px(32), Fy - Px(6)};
    o.speed = {Hx, Fy};
    // In a small view the text boxes outgrow the gauges: the speed box keeps inside
    // the view's right edge, and the gear box stands above the speed box.
    const HudWidgetSizes z = HudSizes(sz.fontHud, sz.fontTimes, px);
    if (const int over = o.speedBack.x + z.speedBack.w - Gr; over > 0)
        o.speedBack.x -= over, o.speed.x -= over;
    const bool besides = o.gearBack.x >= o.speedBack.x + z.speedBack.w || o.gearBack.x + z.gearBack.w <= o.speedBack.x;
    if (const int over = o.gearBack.y + z.gearBack.h - o.speedBack.y; over > 0 && !besides)
        o.gearBack.y -= over, o.gear.y -= over;

    const int N = int(Vx) - Px(10);
    o.dmgText = {N - Px(155), Iy + Px(5)};
    o.dmgIcon = {N - Px(26), Iy + Px(5)};
    o.dmgFlash = {N - Px(109), Iy + Px(3)};
    o.boostText = {N - Px(157), Iy - Px(60)};
    o.boostIcon = {N - Px(26), Iy - Px(60)};

    //  times box at the top left of the view: scaling moves it from the view's
    //  corner, never from the window's, so a right or lower view keeps its box
    const float P = sz.fontTimes * px;
    const int R = Ql + int(40.f * P), U = St + int(55.f * P), V = int(P * 160);
    o.timesBack = {R - int(20.f * P), U};
    o.timesLabels = {R, U};
    o.timesValues = {R + V, U};
    o.collectList = {R + V, int(P * 90) + U};

    // The lap box keeps its background inside the view (at 360 it reached 46 past the edge).
    const int Wl = std::min(int(Gr - P * 360), Gr - int(P * 414));
    o.lapBack = {Wl - int(14.f * P), U - int(8.f * P)};
    o.lapLabels = {Wl, U};
    o.lapValues = {Wl + V, U};

    const int X = (Gr - Ql) / 2;
    o.warnBack = {Ql + X - Px(200), St + Px(15)};
    o.placeBack = {Ql + X - Px(200), St + Px(55)};
    o.countdown = {Ql + X - Px(100), St + (C - St) / 2 - Px(60)};

    o.camText = {Gr - Px(300), C - Px(30)};
    o.absText = {Ql + Px(160), C - Px(30)};
    o.tcsText = {Ql + Px(220), C - Px(30)};
    return o;
}
