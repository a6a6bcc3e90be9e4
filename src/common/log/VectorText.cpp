/*
 * Formats in the classic locale, so the global locale cannot change the decimal point.
 */
#include "common/log/VectorText.h"
#include <locale>
#include <sstream>

namespace vl
{
std::string VectorText(const Ogre::Vector3& v)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v.x << " " << v.y << " " << v.z;
    return s.str();
}
}  // namespace vl
