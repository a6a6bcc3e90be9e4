/*
 * Formats floats and doubles with std::to_chars, after giving NaN, the infinities and minus zero
 * fixed spellings; the sign of zero is therefore dropped.
 */
#include "FloatText.h"
#include <charconv>
#include <cmath>

namespace vl
{
template <class T> static std::string Shortest(T v)
{
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) v = 0;  // no "-0"
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
std::string FloatText(float v) { return Shortest(v); }
std::string FloatText(double v) { return Shortest(v); }
}  // namespace vl
