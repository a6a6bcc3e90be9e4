#pragma once
#include <cstdint>
#include <string>

namespace vl
{
// Fixed-point text with prec decimals, right-aligned to at least width characters
// with fill on the left (also left of a minus sign); width 0 adds nothing.
std::string FloatToStr(float v, int8_t prec, int8_t width = 0, char fill = ' ');
// Decimal text, right-aligned with blanks to at least width characters.
std::string IntToStr(int v, int8_t width);
}  // namespace vl
