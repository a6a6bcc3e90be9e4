/*
 * Converts floats to half precision and back by handling the sign, exponent and mantissa bits
 * directly, and packs values into bytes with clamping.
 */
#include "common/replay/Half.h"
#include <cmath>
#include <cstring>

namespace vl
{
uint16_t FloatToHalfBits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    const uint16_t sign = static_cast<uint16_t>((b >> 16) & 0x8000u);
    const int e = static_cast<int>((b >> 23) & 0xffu) - 127;
    const uint32_t m = b & 0x7fffffu;
    if (e == 128) // infinity or NaN; a NaN keeps a nonzero mantissa
        return static_cast<uint16_t>(sign | 0x7c00u | (m ? (0x200u | (m >> 13)) : 0u));
    if (e > 15) return static_cast<uint16_t>(sign | 0x7c00u);
    // Moves the exponent's bias from 127 to 15 and cuts 13 mantissa bits: 1.5 becomes 0x3e00.
    if (e >= -14) return static_cast<uint16_t>(sign | ((e + 15) << 10) | (m >> 13));
    if (e < -24) return sign;
    // The implied leading bit is made explicit and shifted into place: 2^-24 shifts by 23 and
    // leaves 1, the smallest half.
    return static_cast<uint16_t>(sign | ((m | 0x800000u) >> (-1 - e))); // subnormal
}

float HalfBitsToFloat(uint16_t h)
{
    const uint32_t sign = (h & 0x8000u) << 16;
    const uint32_t e = (h >> 10) & 0x1fu, m = h & 0x3ffu;
    float f;
    if (e == 0)
        f = std::ldexp(static_cast<float>(m), -24);
    else if (e == 31)
        f = m ? std::nanf("") : INFINITY;
    else
        f = std::ldexp(static_cast<float>(m | 0x400u), static_cast<int>(e) - 25);
    uint32_t b;
    std::memcpy(&b, &f, 4);
    // Set as a bit, so that negative zero keeps its sign too.
    b |= sign;
    std::memcpy(&f, &b, 4);
    return f;
}

uint8_t ToByte255(float v)
{
    const float x = v * 255.f;
    // Written as a negation so that NaN gives 0 as well.
    if (!(x > 0.f)) return 0;
    return x >= 255.f ? 255 : static_cast<uint8_t>(x);
}

int8_t ToSByte127(float v)
{
    const float x = v * 127.f;
    // NaN would pass both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(x)) return 0;
    if (x >= 127.f) return 127;
    if (x <= -127.f) return -127;
    return static_cast<int8_t>(x);
}
} // namespace vl
