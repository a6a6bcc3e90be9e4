/*
 * Runs the same text through the integer and the float parser, so a table row shows where they
 * part: 99999999999 overflows int and gives 0, while the float keeps it.
 */
#include "common/gui/NumberParse.h"
#include <gtest/gtest.h>

using namespace vl;

TEST(NumberParse, TrailingBlanksOnly)
{
    struct Case { const char* s; int i; float f; };
    const Case cases[] = {{"12", 12, 12.f},     {"12 \t", 12, 12.f}, {"12px", 0, 0.f}, {"", 0, 0.f},
                          {"-5", -5, -5.f},     {"abc", 0, 0.f},     {"0.25 ", 0, 0.25f},
                          {" 7", 7, 7.f},       {"99999999999", 0, 99999999999.f}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ParseIntOrZero(c.s), c.i) << c.s;
        EXPECT_FLOAT_EQ(ParseFloatOrZero(c.s), c.f) << c.s;
    }
}
