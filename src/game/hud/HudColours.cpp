/*
 * Maps speed, gear, finish place and distance to colours and short texts. The table lookups clamp
 * their index, so values past either end get the end colour, and only the speed scale blends
 * between neighbouring entries.
 */
#include "game/hud/HudColours.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using Ogre::ColourValue;

namespace
{
struct Rgb
{
    float r, g, b;
    ColourValue C() const { return ColourValue(r, g, b, 1.f); }
};
} // namespace

// The whole part of the speed picks a band of 50, i, and the rest becomes the blend share t: 120
// gives i 2 and t 0.4, a mix of entries 5 and 6.
Ogre::ColourValue SpeedToColour(float kmh)
{
    static const std::array<Rgb, 18> table{{
        {0.5f, 0.4f, 1.0f},
        {0.4f, 0.3f, 1.0f},
        {0.2f, 0.3f, 1.0f},
        {0.1f, 0.4f, 1.0f},
        {0.3f, 0.6f, 1.0f},
        {0.4f, 0.9f, 0.9f},
        {0.2f, 1.0f, 0.5f},
        {0.5f, 1.0f, 0.1f},
        {0.9f, 0.9f, 0.1f},
        {1.0f, 0.7f, 0.0f},
        {1.0f, 0.5f, 0.0f},
        {1.0f, 0.2f, 0.4f},
        {1.0f, 0.3f, 0.7f},
        {1.0f, 0.3f, 1.0f},
        {1.0f, 0.5f, 1.0f},
        {0.7f, 0.5f, 1.0f},
        {0.5f, 0.5f, 1.0f},
        {0.8f, 0.8f, 1.0f},
    }};
    // Non-finite speeds would make the integer conversion undefined.
    const float v = std::isfinite(kmh) ? std::clamp(kmh, -1e6f, 1e6f) : 0.f;
    const int a = int(v), m = std::abs(a);
    int i;
    float t;
    if (a > 0)
    {
        i = a / 50;
        // At 700 the clamp below holds k at 16, so t must stay 1 to keep the last entry.
        t = a >= 700 ? 1.f : float(m % 50) / 50.f;
    }
    else
    {
        // Zero and reverse speeds run down the table: 0 gives i -1 and t 1, which is entry 3, just
        // where small forward speeds begin.
        i = -(m / 50) - 1;
        t = a <= -150 ? 0.f : 1.f - float(m % 50) / 50.f;
    }
    const int k = std::clamp(i + 3, 0, 16);
    ColourValue c = table[k].C() + (table[k + 1].C() - table[k].C()) * t;
    c.a = 1.f;
    return c;
}

std::string ColourToHex(const Ogre::ColourValue& c)
{
    // Out-of-range components would print more than two digits and break the tag.
    auto byte = [](float f) { return std::isfinite(f) ? int(std::clamp(f, 0.f, 1.f) * 255.f) : 0; };
    // Room for seven characters and the closing zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

Ogre::ColourValue GearColour(int gear)
{
    static const std::array<Rgb, 12> table{{
        {0.3f, 1.0f, 1.0f},
        {0.3f, 1.0f, 0.3f},
        {1.0f, 0.2f, 0.2f},
        {1.0f, 0.4f, 0.2f},
        {1.0f, 0.6f, 0.2f},
        {1.0f, 0.8f, 0.2f},
        {0.9f, 0.9f, 0.2f},
        {0.9f, 0.9f, 0.9f},
        {0.7f, 0.7f, 1.0f},
        {0.7f, 0.5f, 1.0f},
        {0.6f, 0.4f, 1.0f},
        {0.5f, 0.5f, 1.0f},
    }};
    return table[std::clamp(gear + 1, 0, 11)].C();
}

std::string GearText(int gear)
{
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return std::to_string(gear);
}

Ogre::ColourValue PlaceColour(int place)
{
    static const std::array<Rgb, 5> table{{
        {0.4f, 1.0f, 0.2f},
        {1.0f, 1.0f, 0.3f},
        {1.0f, 0.7f, 0.2f},
        {1.0f, 0.5f, 0.2f},
        {0.7f, 0.6f, 0.6f},
    }};
    return table[std::clamp(place - 1, 0, 4)].C();
}

const char* CollectDistColour(float d)
{
    static const struct
    {
        float below;
        const char* tag;
    } steps[] = {
        {3, "#20FFFF"},   {10, "#20FF20"},  {40, "#A0FF20"},   {100, "#FFFF20"},
        {400, "#FFB020"}, {800, "#FF8020"}, {1400, "#F080F0"}, {2000, "#8080E0"},
    };
    // The limits ascend, so the first match is the tightest; a distance of exactly 10 belongs to
    // the step below 40, and NaN matches none.
    for (const auto& s : steps)
        if (d < s.below) return s.tag;
    return "#4080C0";
}
