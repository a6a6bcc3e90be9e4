#include "common/replay/NumText.h"
#include <cmath>
#include <cstdio>

namespace vl
{
std::string formatTimeMinSec(float t)
{
    // no number, or beyond what an int of minutes holds: the same "no time" text
    if (t == 0.f || !(std::fabs(t) < 1e9f)) return "-:--";
    const int minutes = static_cast<int>(t) / 60;
    const float seconds = std::floor(t - 60.f * minutes);
    return std::to_string(minutes) + ":" + FloatToStr(seconds, 0, 2, '0');
}
} // namespace vl
