#include "common/replay/NumText.h"
#include <cmath>
#include <cstdio>

namespace vl
{
std::string FloatToStr(float v, int prec, int width, char fill)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", prec, static_cast<double>(v));
    std::string s = buf;
    if (width > 0 && static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<size_t>(width) - s.size(), fill);
    return s;
}

std::string formatTimeMinSec(float t)
{
    if (t == 0.f) return "-:--";
    const int minutes = static_cast<int>(t) / 60;
    const float seconds = std::floor(t - 60.f * minutes);
    return std::to_string(minutes) + ":" + FloatToStr(seconds, 0, 2, '0');
}
} // namespace vl
