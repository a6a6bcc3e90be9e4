/*
 * Turns an integer into a colour string by table lookup, all scales sharing one helper that clamps
 * the index.
 */
#include "ColourScales.h"
#include "common/ColourTables.h"

namespace vl
{
namespace
{
template <size_t N> std::string Pick(const std::array<std::string, N>& table, int i)
{
    // With N = 9, last is 8: an index of -3 reads entry 0 and 12 reads entry 8.
    const int last = static_cast<int>(N) - 1;
    return table[i < 0 ? 0 : i > last ? last : i];
}
}  // namespace

std::string ColorDiff(int i) { return Pick(DifficultyColours, i); }
std::string ColorRedScale(int i) { return Pick(RedScaleColours, i); }
std::string ColorGrayScale(int i) { return Pick(GrayScaleColours, i); }
std::string ColorVioletScale(int i) { return Pick(VioletScaleColours, i); }
std::string ColorSpectrum(int i) { return Pick(SpectrumColours, i); }
}  // namespace vl
