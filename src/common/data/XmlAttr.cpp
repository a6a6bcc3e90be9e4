/*
 * Reads typed values from XML attributes and splits bar-separated text. The typed readers share
 * one pattern: look the attribute up, return false without touching the output if it is absent,
 * otherwise convert and return true. The result therefore tells whether the attribute is present,
 * not whether its text was valid, and callers can preset a default in the output variable.
 */
#include "common/data/XmlAttr.h"
#include <OgreStringConverter.h>
#include <cassert>
#include <tinyxml2.h>

namespace vl::xml
{
using Ogre::StringConverter;

bool Has(const tinyxml2::XMLElement* e, const char* name)
{
    assert(e && name);
    return e->Attribute(name) != nullptr;
}

bool Str(const tinyxml2::XMLElement* e, const char* name, std::string& v)
{
    const char* a = e->Attribute(name);
    if (!a) return false;
    v = a;
    return true;
}

bool Int(const tinyxml2::XMLElement* e, const char* name, int& v)
{
    const char* a = e->Attribute(name);
    if (!a) return false;
    v = StringConverter::parseInt(a, 0);
    return true;
}

bool Real(const tinyxml2::XMLElement* e, const char* name, float& v)
{
    const char* a = e->Attribute(name);
    if (!a) return false;
    v = StringConverter::parseReal(a, 0.f);
    return true;
}

// Goes through Int, so "-1" gives false here but true in FlagNZ, while "2" is true in both.
bool FlagPos(const tinyxml2::XMLElement* e, const char* name, bool& v)
{
    // A local value is used so that v stays as it was when Int finds no attribute.
    int i = 0;
    if (!Int(e, name, i)) return false;
    v = i > 0;
    return true;
}

bool FlagNZ(const tinyxml2::XMLElement* e, const char* name, bool& v)
{
    int i = 0;
    if (!Int(e, name, i)) return false;
    v = i != 0;
    return true;
}

bool Vec2(const tinyxml2::XMLElement* e, const char* name, Ogre::Vector2& v)
{
    const char* a = e->Attribute(name);
    if (!a) return false;
    v = StringConverter::parseVector2(a, Ogre::Vector2::ZERO);
    return true;
}

bool Vec3(const tinyxml2::XMLElement* e, const char* name, Ogre::Vector3& v)
{
    const char* a = e->Attribute(name);
    if (!a) return false;
    v = StringConverter::parseVector3(a, Ogre::Vector3::ZERO);
    return true;
}

bool Vec4(const tinyxml2::XMLElement* e, const char* name, Ogre::Vector4& v)
{
    const char* a = e->Attribute(name);
    if (!a) return false;
    v = StringConverter::parseVector4(a, Ogre::Vector4::ZERO);
    return true;
}

std::vector<std::string> SplitBars(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    // For "a||b" start goes 0, 2, 3 and then 5, giving "a" and "b". The last piece has no bar, so
    // its end is the text size and start then passes it, which ends the loop; empty text gives an
    // empty list.
    while (start <= text.size())
    {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        if (bar > start) out.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return out;
}
} // namespace vl::xml
