#include "TextFormat.h"
#include <cstdio>

namespace vl
{
namespace
{
std::string PadLeft(std::string s, int width, char fill)
{
    if (width > 0 && static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), fill);
    return s;
}
}  // namespace

std::string FloatToStr(float v, int8_t prec, int8_t width, char fill)
{
    const int p = prec < 0 ? 0 : prec;
    char buf[512];  // room for the largest float at the largest precision
    std::snprintf(buf, sizeof buf, "%.*f", p, static_cast<double>(v));
    return PadLeft(buf, width, fill);
}

std::string IntToStr(int v, int8_t width)
{
    return PadLeft(std::to_string(v), width, ' ');
}
}  // namespace vl
