/*
 * Text helpers for the career files: one reads a time, the other removes colour codes.
 */
#include "common/career/CareerDefs.h"
#include <OgreStringConverter.h>
#include <regex>

namespace vl
{
float StrToTime(const std::string& text)
{
    using Ogre::StringConverter;
    // For example "2:05.5" gives 2 * 60 + 5.5 = 125.5 seconds.
    size_t colon = text.find(':');
    if (colon == std::string::npos) return StringConverter::parseReal(text, 0.f);
    // "m:s"; an empty side reads as 0
    return StringConverter::parseReal(text.substr(0, colon), 0.f) * 60.f +
           StringConverter::parseReal(text.substr(colon + 1), 0.f);
}

std::string StripColours(const std::string& text)
{
    // Static, so the pattern is compiled once.
    static const std::regex code("#[0-9a-fA-F]{6}");
    return std::regex_replace(text, code, "");
}
} // namespace vl
