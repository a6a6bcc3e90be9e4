/*
 * Checks the conversion between float and 16-bit half values, and the packing of fractions into
 * bytes, against known results; values are cut toward zero, not rounded to the nearest.
 */
#include "common/replay/Half.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace vl;

TEST(Half, CutsTheMantissaAndWidensExactly)
{
    struct Case
    {
        float in;
        uint16_t bits;
    } cases[] = {
        {0.f, 0x0000},         {-0.f, 0x8000},          {1.f, 0x3c00},     {-2.f, 0xc000},
        {65504.f, 0x7bff},     {65535.f, 0x7bff},       {65536.f, 0x7c00}, {1e9f, 0x7c00},
        {-1e9f, 0xfc00},       {1.0009765f, 0x3c00}, // just below 1 + 2^-10: cut, not rounded up
        {1.00097656f, 0x3c01}, {5.9604645e-8f, 0x0001}, {1e-9f, 0x0000},   {6.1035156e-5f, 0x0400},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FloatToHalfBits(c.in), c.bits) << c.in;
        // All exponent bits set means infinity or NaN, which the checks after the loop cover.
        if ((c.bits & 0x7c00) != 0x7c00)
            EXPECT_EQ(HalfBitsToFloat(c.bits), HalfBitsToFloat(FloatToHalfBits(c.in)));
    }
    EXPECT_TRUE(std::isnan(HalfBitsToFloat(FloatToHalfBits(std::nanf("")))));
    EXPECT_TRUE(std::isinf(HalfBitsToFloat(0x7c00)));
    // Exponent field 13 and mantissa 341: 2^-2 * (1 + 341/1024).
    EXPECT_EQ(HalfBitsToFloat(0x3555), 0.333251953125f);
}

TEST(Half, BytePackingRoundsTowardZero)
{
    EXPECT_EQ(ToByte255(1.f), 255);
    // 0.999 * 255 = 254.7 is cut to 254; values outside 0 to 1 are clamped.
    EXPECT_EQ(ToByte255(0.999f), 254);
    EXPECT_EQ(ToByte255(0.5f), 127);
    EXPECT_EQ(ToByte255(-0.5f), 0);
    EXPECT_EQ(ToByte255(2.f), 255);
    EXPECT_EQ(ToSByte127(-1.f), -127);
    EXPECT_EQ(ToSByte127(-0.999f), -126);
    EXPECT_EQ(ToSByte127(0.5f), 63);
}
