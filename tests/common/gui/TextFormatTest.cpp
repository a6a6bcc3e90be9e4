/*
 * Checks the text the GUI shows for numbers and lap times, and the colours it picks from fixed
 * scales. The formatters pad on the left up to a minimum width and never cut a longer number. The
 * scales take any index and hold it to their ends.
 */
#include "common/gui/ColourScales.h"
#include "common/gui/TextFormat.h"
#include "common/data/TracksIni.h"
#include <gtest/gtest.h>

using namespace vl;

TEST(TextFormat, FloatToStrTable)
{
    struct Case { float v; int prec, width; char fill; const char* text; };
    // The fill goes in front of the sign, so -1.5 at width 6 gives "00-1.5". A negative width pads
    // nothing.
    const Case cases[] = {
        {3.14159f, 2, 0, ' ', "3.14"},   {3.6f, 0, 4, ' ', "   4"},  {5.5f, 2, 5, '0', "05.50"},
        {1234.5f, 1, 4, ' ', "1234.5"},  {-1.5f, 1, 6, '0', "00-1.5"}, {0.05f, 1, 4, ' ', " 0.1"},
        {2.f, 0, 0, 'x', "2"},           {-0.25f, 3, 0, ' ', "-0.250"}, {7.f, 2, -3, '0', "7.00"},
        {1e30f, 0, 0, ' ', "1000000015047466219876688855040"}};
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.v, c.prec, c.width, c.fill), c.text) << c.v << " " << c.prec;
}

TEST(TextFormat, IntToStrFillsWithBlanks)
{
    EXPECT_EQ(IntToStr(7, 3), "  7");
    EXPECT_EQ(IntToStr(-12, 0), "-12");
    EXPECT_EQ(IntToStr(-12, 5), "  -12");
    EXPECT_EQ(IntToStr(12345, 2), "12345");
    // INT32_MIN has no positive counterpart in int, so it cannot be printed by negating it first.
    EXPECT_EQ(IntToStr(INT32_MIN, 0), "-2147483648");
}

TEST(TextFormat, TimeToStrTable)
{
    struct Case { float t; const char* text; };
    // Zero, also as -0, means no time and gives dashes, but 0.001 is a time. Minutes are split off
    // before the seconds are rounded, so 59.999 gives "0:60.00", and they are not carried into
    // hours: 3725.25 is 62 * 60 + 5.25.
    const Case cases[] = {{0.f, "-:--.--"}, {65.5f, "1:05.50"},   {3725.25f, "62:05.25"},
                          {59.999f, "0:60.00"}, {0.001f, "0:00.00"}, {-0.f, "-:--.--"},
                          {3600.f, "60:00.00"}, {9.25f, "0:09.25"}};
    for (const auto& c : cases) EXPECT_EQ(TimeToStr(c.t), c.text) << c.t;
}

TEST(ColourScales, ClampAtTheLastEntry)
{
    // The pairs below ask for the last index and one past it, and expect the same colour.
    EXPECT_EQ(ColorDiff(0), "#60C0FF");
    EXPECT_EQ(ColorDiff(8), "#FF7090");
    EXPECT_EQ(ColorDiff(100), "#FF7090");
    EXPECT_EQ(ColorRedScale(10), "#D01818");
    EXPECT_EQ(ColorRedScale(11), "#D01818");
    EXPECT_EQ(ColorGrayScale(6), "#FCFEFF");
    EXPECT_EQ(ColorGrayScale(7), "#FCFEFF");
    EXPECT_EQ(ColorVioletScale(9), "#C060C0");
    EXPECT_EQ(ColorVioletScale(1000), "#C060C0");
    EXPECT_EQ(ColorSpectrum(21), "#FF1010");
    EXPECT_EQ(ColorSpectrum(22), "#FF1010");
    EXPECT_EQ(ColorSpectrum(0), "#0040FF");
    EXPECT_EQ(ColorDiff(-3), "#60C0FF");  // callers never pass these; kept in the table
}
