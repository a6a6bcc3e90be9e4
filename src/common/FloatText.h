#pragma once
#include <string>

namespace vl
{
// Shortest decimal text that reads back to exactly the same value.
// Used wherever files are written (OGRE 1.12's toString keeps one digit).
std::string FloatText(float v);
std::string FloatText(double v);
}  // namespace vl
