#include "Gauges.h"
#include "game/hud/HudGauges.h"
#include <cmath>
#include <string>

namespace
{
constexpr float Pi = 3.14159265f;
}

void DrawDial(Canvas& c, int x0, int y0, int size, const DialSpec& d, int style)
{
    const float cx = x0 + size * 0.5f, cy = y0 + size * 0.5f, R = size * 0.5f * DialFaceShare - 3.f;
    const float sweep = 270.f;
    auto ang = [&](float v) { return d.startAngle - v / d.maxValue * sweep; };
    auto pt = [&](float a, float r, float& px, float& py)
    {
        px = cx + r * std::cos(a * Pi / 180.f);
        py = cy - r * std::sin(a * Pi / 180.f);
    };

    //  glass face and bezel
    c.Glow(cx, cy, R * 1.02f, {0, 0, 0, 0.55f});
    c.RadialDisc(cx, cy, R * 0.97f, {0.09f, 0.11f, 0.15f, 0.86f}, {0.02f, 0.03f, 0.05f, 0.92f});
    if (style == 0)
    {
        c.Ring(cx, cy, R * 0.93f, R * 0.99f, {0.55f, 0.6f, 0.68f, 0.95f});
        c.Ring(cx, cy, R * 0.95f, R * 0.965f, {0.85f, 0.9f, 0.95f, 0.6f});
    }
    else
    {
        c.Ring(cx, cy, R * 0.955f, R * 0.99f, {0.12f, 0.14f, 0.18f, 0.95f});
        c.Arc(cx, cy, R * 0.955f, R * 0.975f, ang(d.maxValue), d.startAngle,
              {d.accent[0], d.accent[1], d.accent[2], 0.8f});
    }
    //  lit band under the scale
    c.Arc(cx, cy, R * 0.80f, R * 0.90f, ang(d.maxValue), d.startAngle, {1, 1, 1, 0.05f});
    if (d.redFrom >= 0)
        c.Arc(cx, cy, R * 0.80f, R * 0.90f, ang(d.maxValue), ang(d.redFrom), {0.95f, 0.12f, 0.08f, 0.85f});

    //  ticks
    for (float v = 0; v <= d.maxValue + 0.01f; v += d.minorStep)
    {
        const bool major = std::fmod(v + 0.01f, d.majorStep) < 0.02f;
        const bool red = d.redFrom >= 0 && v >= d.redFrom - 0.01f;
        const float a = ang(v);
        float xa, ya, xb, yb;
        pt(a, R * (major ? 0.76f : 0.82f), xa, ya);
        pt(a, R * 0.9f, xb, yb);
        const Rgba col = red     ? Rgba{1, 0.35f, 0.3f, 1}
                         : major ? Rgba{0.95f, 0.97f, 1, 1}
                                 : Rgba{0.7f, 0.76f, 0.85f, 0.9f};
        c.Line(xa, ya, xb, yb, major ? size * 0.011f : size * 0.006f, col);
    }
    //  numbers
    for (float v = 0; v <= d.maxValue + 0.01f; v += d.labelStep)
    {
        float px, py;
        pt(ang(v), R * 0.6f, px, py);
        const bool red = d.redFrom >= 0 && v >= d.redFrom - 0.01f;
        const std::string s = std::to_string(int(std::lround(v / d.labelDiv)));
        const float h = size * (s.size() > 2 ? 0.06f : 0.07f);
        c.Text(s, px + 1.5f, py + 1.5f, h, size * 0.012f, {0, 0, 0, 0.6f});
        c.Text(s, px, py, h, size * 0.011f, red ? Rgba{1, 0.4f, 0.35f, 1} : Rgba{0.92f, 0.95f, 1, 1});
    }
    //  unit, above the centre (the digits go below it)
    c.Text(d.unit, cx, cy - R * 0.3f, size * 0.045f, size * 0.007f,
           {d.accent[0], d.accent[1], d.accent[2], 0.9f});
}

void DrawNeedle(Canvas& c, int x0, int y0, int size, int style)
{
    // The needle quad is 1.4 / sqrt(2) times the dial's: the same scale to 1 %.
    const float cx = x0 + size * 0.5f, cy = y0 + size * 0.5f, R = size * 0.5f * 0.99f * DialFaceShare;
    const float a = 45.f * Pi / 180.f;
    const float tx = cx + std::cos(a) * R * 0.86f, ty = cy - std::sin(a) * R * 0.86f;
    const float bx = cx - std::cos(a) * R * 0.16f, by = cy + std::sin(a) * R * 0.16f;
    const Rgba body = style == 0 ? Rgba{1.f, 0.32f, 0.12f, 1} : Rgba{1.f, 0.45f, 0.1f, 1};
    c.Taper(bx + 3, by + 3, size * 0.05f, tx + 3, ty + 3, size * 0.012f, {0, 0, 0, 0.45f}); // shadow
    c.Taper(bx, by, size * 0.05f, tx, ty, size * 0.012f, body);
    c.Taper(bx, by, size * 0.018f, tx, ty, size * 0.005f, {1.f, 0.85f, 0.6f, 0.9f}); // highlight
    c.Disc(cx, cy, size * 0.075f, {0.08f, 0.09f, 0.11f, 1});
    c.Ring(cx, cy, size * 0.06f, size * 0.075f, {0.6f, 0.65f, 0.72f, 1});
    c.Disc(cx, cy, size * 0.02f, body);
}
