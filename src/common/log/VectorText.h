#pragma once
#include <OgreVector.h>
#include <string>

namespace vl
{
// A vector in a log line as the renderer writes one: six significant digits a number,
// blanks between. Not for files: those take FloatText.
std::string VectorText(const Ogre::Vector3& v);
}  // namespace vl
