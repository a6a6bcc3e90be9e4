/*
 * Pure slider arithmetic without widgets. The free functions link pointer, wheel and track pixels
 * to a position 0..1, and SliderRange links that position to a setting's range. For a non-zero
 * range ToFloat undoes ToPos, apart from rounding.
 */
#include "SliderMath.h"
#include <cmath>

namespace vl
{
float Clamp01(float v)
{
    v = v < 1.f ? v : 1.f;
    return v > 0.f ? v : 0.f;
}

float SliderValueAt(int x, int parentLeft, int trackWidth, int parentWidth)
{
    // Half the track is taken off so that its middle lands under the pointer: x 150, left 30,
    // track 20 and parent 220 give 110 / 200 = 0.55.
    const int num = x - parentLeft - trackWidth / 2;
    const int den = parentWidth - trackWidth;
    if (den == 0) return num >= 0 ? 1.f : 0.f;  // no travel: the side of the pointer decides
    return Clamp01(static_cast<float>(num) / static_cast<float>(den));
}

float SliderWheel(float value, int rel)
{
    return Clamp01(value - static_cast<float>(rel) / 120.f * 0.5f * 0.125f);
}

int SliderTrackX(int parentWidth, int trackWidth, float value)
{
    return static_cast<int>(static_cast<float>(parentWidth - trackWidth) * value);
}

namespace
{
// std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken off and
// put back.
float SignedPow(float x, float e)
{
    return x >= 0.f ? std::pow(x, e) : -std::pow(-x, e);
}
}  // namespace

float SliderRange::ToPos(float v) const
{
    const float t = (v - min) / range;
    return power == 1.f ? t : SignedPow(t, 1.f / power);
}

float SliderRange::ToFloat(float p) const
{
    if (power != 1.f) p = SignedPow(p, power);
    return p * range + min;
}

int SliderRange::ToInt(float p) const
{
    if (power != 1.f) p = SignedPow(p, power);
    // The cast cuts toward zero: 2.5 becomes 2.95 and gives 2, while 2.6 becomes 3.05 and gives 3.
    return static_cast<int>(p * range + min + 0.45f);
}

float SliderRange::Clamp(float v) const
{
    // A negative range runs downward: min 10 with range -8 limits to 2..10.
    const float lo = range >= 0.f ? min : min + range;
    const float hi = range >= 0.f ? min + range : min;
    return v < lo ? lo : v > hi ? hi : v;
}
}  // namespace vl
