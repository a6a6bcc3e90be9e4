#pragma once
#include <OgreVector.h>
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

namespace vl::xml
{
// Attribute readers of the data files: an absent attribute leaves the value as it
// was; a present one that is no number reads as 0 (false for a flag).
bool Has(const tinyxml2::XMLElement* e, const char* name);
bool Str(const tinyxml2::XMLElement* e, const char* name, std::string& v);
bool Int(const tinyxml2::XMLElement* e, const char* name, int& v);
bool Real(const tinyxml2::XMLElement* e, const char* name, float& v);
bool FlagPos(const tinyxml2::XMLElement* e, const char* name, bool& v); // true when > 0
bool FlagNZ(const tinyxml2::XMLElement* e, const char* name, bool& v);  // true when != 0
bool Vec2(const tinyxml2::XMLElement* e, const char* name, Ogre::Vector2& v);
bool Vec3(const tinyxml2::XMLElement* e, const char* name, Ogre::Vector3& v);
bool Vec4(const tinyxml2::XMLElement* e, const char* name, Ogre::Vector4& v);

// Text split at every "|", empty pieces dropped.
std::vector<std::string> SplitBars(const std::string& text);
} // namespace vl::xml
