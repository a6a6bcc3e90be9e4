#pragma once
#include <string>

namespace vl
{
// Colour tag ("#RRGGBB") of a fixed scale; indices past the end give the last colour,
// negative ones the first.
std::string ColorDiff(int i);         // difficulty, 9 steps, 0 easiest
std::string ColorRedScale(int i);     // 11 steps, pale to deep red
std::string ColorGrayScale(int i);    // 7 steps, grey to nearly white
std::string ColorVioletScale(int i);  // 10 steps, lavender to violet
std::string ColorSpectrum(int i);     // 22 steps, rainbow then greys and reds
}  // namespace vl
