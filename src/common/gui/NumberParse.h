#pragma once
#include <string>

namespace vl
{
// A decimal number that may be followed only by blanks and tabs; anything else gives 0.
int ParseIntOrZero(const std::string& s);
float ParseFloatOrZero(const std::string& s);
}  // namespace vl
