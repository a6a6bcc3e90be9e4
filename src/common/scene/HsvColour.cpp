#include "common/scene/HsvColour.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cstdio>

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
    if (got < 3)
    {
        LogO("NOT 3..5 components color!");
        f[0] = 0.f, f[1] = 1.f, f[2] = 1.f, f[3] = 1.f; // go on with the presets
    }

    float r = f[0], g = f[1], b = f[2];
    a = f[3];
    float m = std::min({r, g, b});
    n = m < 0.f ? -m : 0.f;
    if (m < 0.f) r += n, g += n, b += n;

    v = std::max({r, g, b});
    if (v > 1.f) r /= v, g /= v, b /= v;

    float bright = 0.f;
    Ogre::ColourValue(r, g, b, 1.f).getHSB(h, s, bright);
}

Ogre::ColourValue HsvColour::ToColourAlpha() const
{
    Ogre::ColourValue c(1.f, 1.f, 1.f, 1.f);
    c.setHSB(h, s, 1.f);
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
