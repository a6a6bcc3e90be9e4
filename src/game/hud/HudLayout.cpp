#include "game/hud/HudLayout.h"
#include "game/hud/HudGauges.h"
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

float HudFitScale(const HudViewRect& v, int winW, int winH, float px, float fontTimes, float gauges)
{
    const float P = px * fontTimes;
    if (P <= 0.f || winW <= 0 || winH <= 0) return 1.f;
    // The times box reaches 350 (its values' column widened), the lap box starts 428 from
    // the right edge: with a gap between them, a row of 790 at the boxes' scale.
    const float width = v.width * float(winW);
    float fit = std::min(1.f, width / (790.f * P));
    // The lap box ends 287 below the view's top; the rpm dial's face starts where
    // LayoutPlayerHud puts it, which does not follow the pixel scale.
    const float W = float(winW), H = float(winH), aspect = W / H;
    const float s = gauges * v.Avg2(), rpmY = 2.f * aspect * 1.1f * s - v.Bottom2();
    const float dialTop = (1.f - rpmY) * 0.5f * H - s * DialFaceShare * 0.55f * 0.5f * W;
    const float room = dialTop - v.top * H;
    if (room > 0.f) fit = std::min(fit, room / (295.f * P));
    return std::max(fit, 0.3f);
}

float HudDialScale(int winW, const HudViewRect& v) { return v.Avg2() * float(winW) / 1920.f; }

HudWidgetSizes HudSizes(float fontHud, float fontTimes, float px, float dial)
{
    if (dial <= 0.f) dial = px;
    auto H = [&](float v) { return int(v * fontHud * dial); };
    auto T = [&](float v) { return int(v * fontTimes * px); };
    auto P = [&](float v) { return int(v * px); };
    auto D = [&](float v) { return int(v * dial); };
    HudWidgetSizes s;
    s.gearBack = {H(79), H(102)}, s.gear = {H(65), H(90)}, s.gearFont = H(106);
    s.speedBack = {H(184), H(84)}, s.speed = {H(160), H(72)};
    s.boost = {D(120), D(60)}, s.boostFont = D(44), s.boostIcon = {D(40), D(40)};
    s.dmgFlash = {D(130), D(46)}, s.dmg = {D(120), D(40)}, s.dmgIcon = {D(40), D(40)};
    s.timesBack = {T(320), T(220)}, s.timesLabels = {T(170), T(260)}, s.timesValues = {T(240), T(260)};
    s.collectFont = T(26);
    s.lapBack = {T(420), T(240)}, s.lapLabels = {T(120), T(300)}, s.lapValues = {T(230), T(320)};
    s.warn = {P(500), P(60)}, s.place = {P(400), P(60)}, s.count = {P(200), P(120)};
    s.abs = {P(120), P(60)}, s.tcs = {P(120), P(60)}, s.cam = {P(300), P(30)};
    return s;
}

namespace
{
bool Across(int a0, int aw, int b0, int bw) { return a0 < b0 + bw && b0 < a0 + aw; }

// A narrow view has no room between the times and lap boxes for the warning and
// place boxes: they go below them, and the countdown below those.
void KeepMessagesClear(HudPlayerLayout& o, const HudWidgetSizes& z, int gap)
{
    const bool onTimes = Across(o.warnBack.x, z.warn.w, o.timesBack.x, z.timesBack.w) ||
                         Across(o.placeBack.x, z.place.w, o.timesBack.x, z.timesBack.w);
    const bool onLap = Across(o.warnBack.x, z.warn.w, o.lapBack.x, z.lapBack.w) ||
                       Across(o.placeBack.x, z.place.w, o.lapBack.x, z.lapBack.w);
    if (!onTimes && !onLap) return;
    const int below = std::max(onTimes ? o.timesBack.y + z.timesBack.h : 0, onLap ? o.lapBack.y + z.lapBack.h : 0);
    const int down = below + gap - o.warnBack.y;
    if (down <= 0) return;
    o.warnBack.y += down, o.placeBack.y += down;
    const int messages = std::max(o.warnBack.y + z.warn.h, o.placeBack.y + z.place.h) + gap;
    if (Across(o.countdown.x, z.count.w, o.warnBack.x, z.warn.w) && o.countdown.y < messages)
        o.countdown.y = messages;
}
} // namespace

HudPlayerLayout LayoutPlayerHud(const HudViewRect& v, float W, float H, const HudLayoutSizes& sz)
{
    assert(W > 0 && H > 0);
    HudPlayerLayout o;
    const float aspect = W / H;
    const float right2 = v.Right2(), bottom2 = v.Bottom2(), avg2 = v.Avg2();
    const float px = sz.pixelScale, dial = sz.dialScale > 0.f ? sz.dialScale : px;
    auto Px = [px](float d) { return int(d * px); };     // a pixel offset at the HUD's scale
    auto Dx = [dial](float d) { return int(d * dial); }; // one at the dials' scale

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

    const int Ex = int((o.rpmX + 1.f) * 0.5f * W) - Dx(10);
    const int Iy = int((1.f - o.rpmY) * 0.5f * H) + Dx(22);
    o.gear = {Ex, Iy + Dx(10)};
    o.gearBack = {Ex - Dx(12), Iy + Dx(10)};

    const int Fy = std::min(int((1.f - og) * 0.5f * H) - Dx(15), C - Dx(91));
    const float Vx = (o.velX + 1.f) * 0.5f * W;
    const int d = sz.gaugesType > 0 ? -Dx(45) : Dx(40);
    const int Hx = std::min(Gr - Dx(100), int(Vx) + d);
    o.speedBack = {Hx - Dx(32), Fy - Dx(6)};
    o.speed = {Hx, Fy};
    // In a small view the text boxes outgrow the gauges: the speed box keeps inside
    // the view's right edge, and the gear box stands above the speed box.
    const HudWidgetSizes z = HudSizes(sz.fontHud, sz.fontTimes, px, dial);
    if (const int over = o.speedBack.x + z.speedBack.w - Gr; over > 0)
        o.speedBack.x -= over, o.speed.x -= over;
    const bool besides = o.gearBack.x >= o.speedBack.x + z.speedBack.w || o.gearBack.x + z.gearBack.w <= o.speedBack.x;
    if (const int over = o.gearBack.y + z.gearBack.h - o.speedBack.y; over > 0 && !besides)
        o.gearBack.y -= over, o.gear.y -= over;

    const int N = int(Vx) - Dx(10);
    o.dmgText = {N - Dx(155), Iy + Dx(5)};
    o.dmgIcon = {N - Dx(26), Iy + Dx(5)};
    o.dmgFlash = {N - Dx(109), Iy + Dx(3)};
    o.boostText = {N - Dx(157), Iy - Dx(60)};
    o.boostIcon = {N - Dx(26), Iy - Dx(60)};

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
    KeepMessagesClear(o, HudSizes(sz.fontHud, sz.fontTimes, px, dial), Px(6));

    o.camText = {Gr - Px(300), C - Px(30)};
    o.absText = {Ql + Px(160), C - Px(30)};
    o.tcsText = {Ql + Px(220), C - Px(30)};
    // In a low view the map reaches down to their line: they go right of it.
    const float mapR = ms * 0.5f * W, mapCx = (o.mapX + 1.f) * 0.5f * W, mapBottom = (1.f - o.mapY) * 0.5f * H + mapR;
    if (float(o.absText.y) < mapBottom && float(o.absText.x) < mapCx + mapR)
    {
        const int shift = int(mapCx + mapR) + Px(6) - o.absText.x;
        o.absText.x += shift, o.tcsText.x += shift;
    }
    return o;
}
