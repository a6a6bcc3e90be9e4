/*
 * Paints gauge dials and their needle onto a Canvas in colours chosen by gauge type.
 * LookOfGaugeType supplies a colour set from a table built on first use, DrawDial combines it with
 * the scale in a DialSpec, and DrawNeedle uses the same look for the separate needle picture. Both
 * drawing functions layer from back to front, since each shape blends over what is already there.
 * Nothing clips to the given square; only the canvas edge cuts.
 */
#include "Gauges.h"
#include "game/hud/HudGauges.h"
#include <cmath>
#include <string>

namespace
{
constexpr float Pi = 3.14159265f;

// The looks keep pointers to these colours as accents, so they must live as long as the looks do;
// file scope gives them that.
const Rgba Green{0.3f, 1.f, 0.45f, 1}, Amber{1.f, 0.72f, 0.3f, 1}, White{1, 1, 1, 1};

GaugeLook Look(Rgba inner, Rgba outer, bool metal, Rgba needle)
{
    GaugeLook l;
    l.faceInner = inner, l.faceOuter = outer, l.metalBezel = metal, l.needle = needle;
    return l;
}

std::array<GaugeLook, GaugeTypes> MakeLooks()
{
    const Rgba night{0.09f, 0.11f, 0.15f, 0.86f}, nightEdge{0.02f, 0.03f, 0.05f, 0.92f};
    // Slots 0 to 5 are filled by hand, so GaugeTypes must be at least 6. Fields not set here keep
    // GaugeLook's defaults.
    std::array<GaugeLook, GaugeTypes> l{};
    l[0] = Look(night, nightEdge, true, {1.f, 0.32f, 0.12f, 1});
    l[1] = Look(night, nightEdge, false, {1.f, 0.45f, 0.1f, 1});
    //  white face, dark marks
    l[2] = Look({0.93f, 0.94f, 0.92f, 0.93f}, {0.7f, 0.72f, 0.72f, 0.95f}, true, {0.85f, 0.08f, 0.06f, 1});
    l[2].major = {0.05f, 0.05f, 0.07f, 1}, l[2].minor = {0.2f, 0.2f, 0.25f, 0.9f}, l[2].number = {0.05f, 0.05f, 0.08f, 1};
    //  black with green light
    l[3] = Look({0.03f, 0.06f, 0.04f, 0.9f}, {0, 0.01f, 0, 0.95f}, false, Green);
    l[3].major = {0.7f, 1, 0.75f, 1}, l[3].minor = {0.35f, 0.7f, 0.4f, 0.9f}, l[3].number = {0.75f, 1, 0.8f, 1};
    l[3].accent = &Green;
    //  brown with brass and amber
    l[4] = Look({0.2f, 0.13f, 0.06f, 0.9f}, {0.07f, 0.04f, 0.01f, 0.94f}, true, Amber);
    l[4].bezel = {0.8f, 0.62f, 0.3f, 0.95f}, l[4].bezelShine = {1, 0.9f, 0.6f, 0.6f};
    l[4].major = {1, 0.85f, 0.55f, 1}, l[4].minor = {0.85f, 0.65f, 0.35f, 0.9f}, l[4].number = {1, 0.88f, 0.6f, 1};
    l[4].accent = &Amber;
    //  red face, white marks
    l[5] = Look({0.42f, 0.05f, 0.05f, 0.9f}, {0.14f, 0.01f, 0.01f, 0.94f}, false, White);
    l[5].minor = {0.9f, 0.75f, 0.75f, 0.9f};
    l[5].accent = &White;
    return l;
}
} // namespace

const GaugeLook& LookOfGaugeType(int type)
{
    static const std::array<GaugeLook, GaugeTypes> looks = MakeLooks();
    // A type outside the table takes the nearest end: -1 gives look 0.
    return looks[size_t(type < 0 ? 0 : type >= GaugeTypes ? GaugeTypes - 1 : type)];
}

void DrawDial(Canvas& c, int x0, int y0, int size, const DialSpec& spec, const GaugeLook& look)
{
    // A copy, so that the look's accent can replace the caller's without changing the spec.
    DialSpec d = spec;
    if (look.accent) d.accent = *look.accent;
    const float cx = x0 + size * 0.5f, cy = y0 + size * 0.5f, R = size * 0.5f * DialFaceShare - 3.f;
    const float sweep = 270.f;
    // Values run clockwise, so angles fall: from 225 with a maximum of 240, value 120 lands at 225
    // - 135 = 90, straight up. maxValue must not be 0.
    auto ang = [&](float v) { return d.startAngle - v / d.maxValue * sweep; };
    auto pt = [&](float a, float r, float& px, float& py)
    {
        px = cx + r * std::cos(a * Pi / 180.f);
        py = cy - r * std::sin(a * Pi / 180.f);
    };

    //  glass face and bezel
    c.Glow(cx, cy, R * 1.02f, {0, 0, 0, 0.55f});
    c.RadialDisc(cx, cy, R * 0.97f, look.faceInner, look.faceOuter);
    if (look.metalBezel)
    {
        c.Ring(cx, cy, R * 0.93f, R * 0.99f, look.bezel);
        c.Ring(cx, cy, R * 0.95f, R * 0.965f, look.bezelShine);
    }
    else
    {
        c.Ring(cx, cy, R * 0.955f, R * 0.99f, {0.12f, 0.14f, 0.18f, 0.95f});
        // Arc takes the lower angle first, and here that is the end of the scale.
        c.Arc(cx, cy, R * 0.955f, R * 0.975f, ang(d.maxValue), d.startAngle,
              {d.accent[0], d.accent[1], d.accent[2], 0.8f});
    }
    //  lit band under the scale
    c.Arc(cx, cy, R * 0.80f, R * 0.90f, ang(d.maxValue), d.startAngle, {1, 1, 1, 0.05f});
    // With startAngle 225, redFrom 7500 and maxValue 9000, the red band covers 0 down to -45
    // degrees.
    if (d.redFrom >= 0)
        c.Arc(cx, cy, R * 0.80f, R * 0.90f, ang(d.maxValue), ang(d.redFrom), {0.95f, 0.12f, 0.08f, 0.85f});

    //  ticks
    for (float v = 0; v <= d.maxValue + 0.01f; v += d.minorStep)
    {
        // The 0.01 offset absorbs rounding built up in v: 19.995 still counts as a multiple of 20,
        // where a plain fmod would return 19.995.
        const bool major = std::fmod(v + 0.01f, d.majorStep) < 0.02f;
        const bool red = d.redFrom >= 0 && v >= d.redFrom - 0.01f;
        const float a = ang(v);
        float xa, ya, xb, yb;
        pt(a, R * (major ? 0.76f : 0.82f), xa, ya);
        pt(a, R * 0.9f, xb, yb);
        const Rgba col = red ? Rgba{1, 0.35f, 0.3f, 1} : major ? look.major : look.minor;
        c.Line(xa, ya, xb, yb, major ? size * 0.011f : size * 0.006f, col);
    }
    //  numbers
    for (float v = 0; v <= d.maxValue + 0.01f; v += d.labelStep)
    {
        float px, py;
        pt(ang(v), R * 0.6f, px, py);
        const bool red = d.redFrom >= 0 && v >= d.redFrom - 0.01f;
        // With labelDiv 1000, the value 7000 prints as 7.
        const std::string s = std::to_string(int(std::lround(v / d.labelDiv)));
        const float h = size * (s.size() > 2 ? 0.06f : 0.07f);
        c.Text(s, px + 1.5f, py + 1.5f, h, size * 0.012f, {0, 0, 0, 0.6f});
        c.Text(s, px, py, h, size * 0.011f, red ? Rgba{1, 0.4f, 0.35f, 1} : look.number);
    }
    //  unit, above the centre (the digits go below it)
    c.Text(d.unit, cx, cy - R * 0.3f, size * 0.045f, size * 0.007f,
           {d.accent[0], d.accent[1], d.accent[2], 0.9f});
}

void DrawNeedle(Canvas& c, int x0, int y0, int size, const GaugeLook& look)
{
    // The needle quad is 1.4 / sqrt(2) times the dial's: the same scale to 1 %.
    const float cx = x0 + size * 0.5f, cy = y0 + size * 0.5f, R = size * 0.5f * 0.99f * DialFaceShare;
    const float a = 45.f * Pi / 180.f;
    // The tip lies 0.86 R up and to the right, the tail 0.16 R the opposite way, so the needle's
    // axis passes through the centre of the square.
    const float tx = cx + std::cos(a) * R * 0.86f, ty = cy - std::sin(a) * R * 0.86f;
    const float bx = cx - std::cos(a) * R * 0.16f, by = cy + std::sin(a) * R * 0.16f;
    const Rgba& body = look.needle;
    c.Taper(bx + 3, by + 3, size * 0.05f, tx + 3, ty + 3, size * 0.012f, {0, 0, 0, 0.45f}); // shadow
    c.Taper(bx, by, size * 0.05f, tx, ty, size * 0.012f, body);
    c.Taper(bx, by, size * 0.018f, tx, ty, size * 0.005f, {1.f, 0.85f, 0.6f, 0.9f}); // highlight
    // The hub goes on after the needle to cover its middle: at size 512 the hub's radius is 38.4,
    // while the needle is at most 25.6 wide.
    c.Disc(cx, cy, size * 0.075f, {0.08f, 0.09f, 0.11f, 1});
    c.Ring(cx, cy, size * 0.06f, size * 0.075f, {0.6f, 0.65f, 0.72f, 1});
    c.Disc(cx, cy, size * 0.02f, body);
}
