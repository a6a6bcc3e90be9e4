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
