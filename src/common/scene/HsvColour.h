#pragma once
#include <OgreColourValue.h>
#include <OgreVector.h>
#include <string>

namespace vl
{
// A colour as hue, saturation, value, alpha and a negative offset: the fully
// bright colour of (h, s) times v, minus n. Lets files hold colours brighter
// than white and darker than black.
struct HsvColour
{
    float h = 0.f, s = 0.f, v = 0.f, a = 0.f, n = 0.f;

    HsvColour() = default;
    HsvColour(float h, float s, float v, float a, float n) : h(h), s(s), v(v), a(a), n(n) {}

    // Five numbers are h s v a n; three or four are r g b [a], converted.
    void Load(const std::string& text);

    // The five numbers as text, 3 decimals each where that reads back the same value (else the
    // shortest text that does), the alpha at most 3.
    std::string Save() const;
    // Empty when every component lies in its range, else the texts of those outside,
    // then the name and the colour's text (the batch scene check).
    std::string CheckRange(const std::string& name) const;
    // The GUI swatch: the hue and saturation at full brightness times v (at most 1).
    Ogre::Vector3 ToGuiColour() const;

    Ogre::ColourValue ToColour() const;      // alpha 1
    Ogre::ColourValue ToColourAlpha() const; // alpha a
    Ogre::Vector3 ToVec3() const;            // rgb only

    bool operator==(const HsvColour& o) const
    {
        return h == o.h && s == o.s && v == o.v && a == o.a && n == o.n;
    }
    bool operator!=(const HsvColour& o) const { return !(*this == o); }
};
} // namespace vl
