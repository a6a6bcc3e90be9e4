// Draws the race HUD's pictures: the gauge atlases of each gauge type (speed km/h, speed mph,
// rpm, needle), the car marker and blank map, and the panels and icons of the
// HUD widgets. Usage: gen_hudart <data folder>
#include "Canvas.h"
#include "HintArt.h"
#include "Gauges.h"
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

namespace
{
constexpr float Pi = 3.14159265f;

bool GaugeAtlas(const std::string& path, int style)
{
    // Needle scales of the HUD: type 0 has 0 at 225 degrees, the other types at 180.
    const float start = style == 0 ? 225.f : 180.f;
    const GaugeLook& look = LookOfGaugeType(style);
    const int q = 512;
    Canvas c(2 * q, 2 * q);
    DialSpec kmh{start, 240, 20, 10, 40, 1, -1, "km/h"};
    DialSpec mph{start, style == 0 ? 150.f : 180.f, 10, 5, style == 0 ? 30.f : 20.f, 1, -1, "mph"};
    DialSpec rpm{start, style == 0 ? 9000.f : 10000.f, 1000,      500, 1000,
                 1000,  style == 0 ? 7500.f : 8500.f,  "x1000rpm"};
    rpm.accent = {1.f, 0.6f, 0.2f, 1};
    DrawDial(c, 0, 0, q, kmh, look);
    DrawDial(c, q, 0, q, mph, look);
    DrawDial(c, 0, q, q, rpm, look);
    DrawNeedle(c, q, q, q, look);
    return c.Save(path);
}

bool Panel(const std::string& path, int w, int h, float radius, Rgba top, Rgba bottom, Rgba border)
{
    Canvas c(w, h);
    c.Box(0.5f, 0.5f, w - 1.f, h - 1.f, radius, top, bottom, border, 1.5f);
    return c.Save(path);
}

bool CarMarker(const std::string& path)
{
    // White so the vertex colour tints it; points up (the quad's top).
    const int s = 64;
    Canvas c(s, s);
    c.Glow(32, 32, 30, {0, 0, 0, 0.6f});
    for (int pass = 0; pass < 2; ++pass)
    {
        const float g = pass == 0 ? 4.f : 0.f;
        const Rgba col = pass == 0 ? Rgba{0.05f, 0.05f, 0.05f, 0.9f} : Rgba{1, 1, 1, 1};
        c.Taper(32, 54, 34 + g, 32, 8, 2 + g, col);
    }
    return c.Save(path);
}

bool BlankMap(const std::string& path)
{
    const int s = 256;
    Canvas c(s, s);
    c.Box(0, 0, s, s, 0, {0.1f, 0.16f, 0.12f, 1}, {0.08f, 0.13f, 0.1f, 1}, {0, 0, 0, 0}, 0);
    for (int i = 0; i <= 8; ++i)
    {
        c.Line(i * 32.f, 0, i * 32.f, s, 1, {0.3f, 0.4f, 0.35f, 0.35f});
        c.Line(0, i * 32.f, s, i * 32.f, 1, {0.3f, 0.4f, 0.35f, 0.35f});
    }
    return c.Save(path);
}

bool Icons(const std::string& path)
{
    // The HUD uses (512, 0) boost, (512, 256) damage, (640, 384) heavy damage, 128 pixels each.
    Canvas c(1024, 1024);
    HintIcons(c);
    //  boost: a flame
    const float bx = 512 + 64, by = 64;
    c.Glow(bx, by + 8, 60, {0.2f, 0.6f, 1, 0.5f});
    c.Taper(bx, by + 50, 56, bx, by - 52, 4, {0.25f, 0.6f, 1, 1});
    c.Taper(bx, by + 44, 30, bx, by - 20, 3, {0.75f, 0.95f, 1, 1});
    //  damage: a wrench-like cross in orange, heavy damage in red
    for (int k = 0; k < 2; ++k)
    {
        const float cx = k == 0 ? 512 + 64 : 640 + 64, cy = k == 0 ? 256 + 64 : 384 + 64;
        const Rgba col = k == 0 ? Rgba{1, 0.7f, 0.2f, 1} : Rgba{1, 0.25f, 0.2f, 1};
        c.Ring(cx, cy, 40, 54, col);
        c.Line(cx - 30, cy - 30, cx + 30, cy + 30, 16, col);
        c.Line(cx - 30, cy + 30, cx + 30, cy - 30, 16, col);
        c.Disc(cx, cy, 12, {0.1f, 0.1f, 0.1f, 1});
    }
    return c.Save(path);
}

bool InputBar(const std::string& path)
{
    // The input page's value bar: lit left of texel 256, dark right of it; a bar shows a
    // 128 texel window that slides over the edge with the control's value.
    const int w = 512, h = 16;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float edge = y == 0 || y == h - 1 ? 0.6f : 1.f;
            const float t = std::min(float(x) / 256.f, 1.f);
            const Rgba lit{0.15f + 0.25f * t, 0.5f + 0.4f * t, 1.f, 0.95f * edge};
            const Rgba dark{0.06f, 0.08f, 0.12f, 0.75f * edge};
            c.Blend(x, y, x < 254 ? lit : x < 258 ? Rgba{1, 1, 1, 1} : dark, 1.f);
        }
    return c.Save(path);
}

bool DamageFlash(const std::string& path)
{
    // A red glow bar behind the damage figure.
    const int w = 260, h = 92;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float dx = (x - w * 0.5f) / (w * 0.5f), dy = (y - h * 0.5f) / (h * 0.5f);
            const float d = std::sqrt(dx * dx * 0.8f + dy * dy);
            if (d < 1) c.Blend(x, y, {1, 1, 1, 1}, std::pow(1 - d, 1.5f));
        }
    return c.Save(path);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: gen_hudart <data folder>\n";
        return 1;
    }
    const std::string data = argv[1], tex = data + "/textures/", gui = data + "/gui/";
    bool ok = true;
    for (int t = 0; t < GaugeTypes; ++t) ok = ok && GaugeAtlas(tex + "gauges_" + std::to_string(t) + ".png", t);
    ok = ok && CarMarker(tex + "hud_carpos.png") && BlankMap(tex + "hud_map_blank.png");
    ok = ok && Panel(gui + "back_gear.png", 128, 160, 18, {0.05f, 0.07f, 0.1f, 0.85f},
                     {0.02f, 0.03f, 0.05f, 0.9f}, {0.35f, 0.5f, 0.65f, 0.7f});
    ok = ok && Panel(gui + "back_times.png", 256, 128, 14, {0.12f, 0.15f, 0.2f, 0.85f},
                     {0.06f, 0.08f, 0.12f, 0.9f}, {0.4f, 0.55f, 0.7f, 0.6f});
    ok = ok && Panel(gui + "back_fps.png", 234, 78, 10, {0.04f, 0.05f, 0.07f, 0.8f},
                     {0.02f, 0.02f, 0.03f, 0.85f}, {0.3f, 0.38f, 0.5f, 0.6f});
    ok = ok && Icons(gui + "gui_icons.png") && DamageFlash(gui + "menu2.png") && InputBar(gui + "input_bar.png");
    ok = ok && TrackIcons(gui + "track_icons.png") && Keyboard(gui + "keyboard.png");
    (void)Pi;
    if (!ok) std::cerr << "gen_hudart: can't write into " << data << "\n";
    return ok ? 0 : 1;
}
