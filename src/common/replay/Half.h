#pragma once
#include <cstdint>

namespace vl
{
// IEEE 754 binary16. Made from a float by cutting the mantissa (no rounding),
// widened back exactly; overflow gives infinity and NaN stays NaN.
uint16_t FloatToHalfBits(float f);
float HalfBitsToFloat(uint16_t h);

struct Half
{
    uint16_t bits = 0;

    Half() = default;
    Half(float f) : bits(FloatToHalfBits(f)) {}
    operator float() const { return HalfBitsToFloat(bits); }
    static Half FromBits(uint16_t b)
    {
        Half h;
        h.bits = b;
        return h;
    }
};

// Packing of 0..1 values into a byte and -1..1 values into a signed byte, toward zero.
uint8_t ToByte255(float v);
int8_t ToSByte127(float v);
} // namespace vl
