#pragma once
#include <string>

namespace vl
{
// Fixed notation with prec decimals, padded on the left with fill to width.
std::string FloatToStr(float v, int prec, int width = 0, char fill = ' ');

// "-:--" for 0, else minutes and whole seconds: 65.7 gives 1:05.
std::string formatTimeMinSec(float t);
} // namespace vl
