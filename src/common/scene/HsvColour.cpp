/*
 * Converts a colour between scene file text, its five stored components and the colours used for
 * drawing. Load splits an r g b colour into hue, saturation, a multiplier v and an offset n, and
 * ToColourAlpha puts them together again; ToColour and ToVec3 build on that. Save writes text with
 * five numbers, which Load takes back without conversion.
 */
#include "common/scene/HsvColour.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vl
{
void HsvColour::Load(const std::string& text)
{
    float f[5] = {0.f, 1.f, 1.f, 1.f, 0.f};
    int got = std::sscanf(text.c_str(), "%f %f %f %f %f", &f[0], &f[1], &f[2], &f[3], &f[4]);
    if (got == 5)
    {
        h = f[0], s = f[1], v = f[2], a = f[3], n = f[4];
        return;
    }
    // Text without any number lands here too, since sscanf then returns 0 or EOF, which is
    // negative.
    if (got < 3)
    {
        LogO("NOT 3..5 components color!");
        f[0] = 0.f, f[1] = 1.f, f[2] = 1.f, f[3] = 1.f; // go on with the presets
    }

    float r = f[0], g = f[1], b = f[2];
    a = f[3];
    // The least channel is lifted to 0 and the lift kept in n. For "-0.2 0.3 1.8" n is 0.2 and the
    // channels become 0, 0.5 and 2.
    float m = std::min({r, g, b});
    n = m < 0.f ? -m : 0.f;
    if (m < 0.f) r += n, g += n, b += n;

    // v keeps the brightness above 1 that the scaled channels lose: 0, 0.5, 2 gives v 2 and 0,
    // 0.25, 1. Black has v 0 and is never divided.
    v = std::max({r, g, b});
    if (v > 1.f) r /= v, g /= v, b /= v;

    float bright = 0.f;
    Ogre::ColourValue(r, g, b, 1.f).getHSB(h, s, bright);
}

Ogre::ColourValue HsvColour::ToColourAlpha() const
{
    Ogre::ColourValue c(1.f, 1.f, 1.f, 1.f);
    c.setHSB(h, s, 1.f);
    // Undoes Load: 0, 0.25, 1 with v 2 and n 0.2 gives -0.2, 0.3, 1.8 again, so channels may leave
    // the range 0 to 1.
    return Ogre::ColourValue(v * c.r - n, v * c.g - n, v * c.b - n, a);
}

Ogre::ColourValue HsvColour::ToColour() const
{
    Ogre::ColourValue c = ToColourAlpha();
    c.a = 1.f;
    return c;
}

Ogre::Vector3 HsvColour::ToVec3() const
{
    Ogre::ColourValue c = ToColourAlpha();
    return Ogre::Vector3(c.r, c.g, c.b);
}
} // namespace vl

namespace vl
{
namespace
{
// "%.3f" (width 5) when it reads back the same float, else the shortest exact text.
std::string Component(float v)
{
    // Room enough for the largest float, which has 39 digits before the point.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%5.3f", v);
    const char* t = buf;
    while (*t == ' ') ++t;
    // 0.45 reads back from "0.450" and stays short; 0.0625 would come back as another float, so it
    // takes the exact text.
    if (std::strtof(t, nullptr) == v) return t;
    return FloatText(v);
}
} // namespace

std::string HsvColour::Save() const
{
    return Component(h) + " " + Component(s) + " " + Component(v) + " " + Component(std::min(a, 3.f)) + " " +
           Component(n);
}

std::string HsvColour::CheckRange(const std::string& name) const
{
    std::string out;
    auto above = [&](float x, float max, const char* text) {
        if (x > max) out += text;
    };
    auto below = [&](float x, const char* text) {
        if (x < 0.f) out += text;
    };
    above(h, 1.f, " h>1"), below(h, " h<0");
    above(s, 1.f, " s>1"), below(s, " s<0");
    above(v, 5.f, " v>5"), below(v, " v<0");
    above(a, 3.f, " a>2"), below(a, " a<0");
    above(n, 1.f, " n>1"), below(n, " n<0");
    // The name and values are added only when some range test has left its text.
    if (out.empty()) return out;
    return out + "  " + name + "  " + Save();
}

// The offset n and the alpha play no part here, so a colour with v 2 and one with v 1 show the
// same.
Ogre::Vector3 HsvColour::ToGuiColour() const
{
    Ogre::ColourValue c(1.f, 1.f, 1.f, 1.f);
    c.setHSB(h, s, 1.f);
    const float m = v < 1.f ? v : 1.f; // also 1 for a NaN
    return Ogre::Vector3(c.r * m, c.g * m, c.b * m);
}
} // namespace vl
