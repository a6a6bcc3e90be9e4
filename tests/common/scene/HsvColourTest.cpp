/*
 * Checks how a colour text becomes hue, saturation, value, alpha and a negative offset, and how
 * that goes back to RGB and to text. The count of numbers in the text decides its meaning: five
 * are taken as the stored components, three or four as RGB with optional alpha, and fewer give a
 * preset. The remaining tests cover saving, the range message and the colour shown in the GUI.
 */
#include "common/scene/HsvColour.h"
#include <gtest/gtest.h>
#include <cmath>

using vl::HsvColour;

namespace
{
struct RgbCase
{
    const char* text;
    float r, g, b, a; // expected effective colour
};
} // namespace

TEST(HsvColour, FiveNumbersAreStoredAsTheyStand)
{
    HsvColour c;
    c.Load("0.3 0.4 1.5 0.8 0.05");
    EXPECT_EQ(c, HsvColour(0.3f, 0.4f, 1.5f, 0.8f, 0.05f));
}

TEST(HsvColour, RgbTextsConvertBackToTheSameColour)
{
    const RgbCase cases[] = {
        {"1 0 0", 1.f, 0.f, 0.f, 1.f},
        {"0.5 0.5 0.5", 0.5f, 0.5f, 0.5f, 1.f},
        {"-0.2 0.3 0.1", -0.2f, 0.3f, 0.1f, 1.f}, // below black: a negative offset
        {"2 1 1 0.5", 2.f, 1.f, 1.f, 0.5f},       // above white: value over 1
        {"0.1 0.6 0.3 0.25", 0.1f, 0.6f, 0.3f, 0.25f},
    };
    for (const RgbCase& k : cases)
    {
        SCOPED_TRACE(k.text);
        HsvColour c;
        c.Load(k.text);
        Ogre::ColourValue v = c.ToColourAlpha();
        EXPECT_NEAR(v.r, k.r, 1e-5f);
        EXPECT_NEAR(v.g, k.g, 1e-5f);
        EXPECT_NEAR(v.b, k.b, 1e-5f);
        EXPECT_NEAR(v.a, k.a, 1e-6f);
        // ToColour gives alpha 1 even for the texts that carry 0.5 or 0.25; only ToColourAlpha
        // passes the stored alpha on.
        EXPECT_FLOAT_EQ(c.ToColour().a, 1.f);
    }
}

TEST(HsvColour, ComponentsOfConvertedRgb)
{
    HsvColour red, grey, dark, bright;
    red.Load("1 0 0");
    grey.Load("0.5 0.5 0.5");
    dark.Load("-0.2 0.3 0.1");
    bright.Load("2 1 1 0.5");
    EXPECT_EQ(red, HsvColour(0.f, 1.f, 1.f, 1.f, 0.f));
    EXPECT_FLOAT_EQ(grey.s, 0.f);
    EXPECT_FLOAT_EQ(grey.v, 0.5f);
    // The lowest channel, -0.2, becomes the offset n = 0.2. Adding it to each channel gives 0, 0.5
    // and 0.3, whose largest is the value 0.5.
    EXPECT_NEAR(dark.n, 0.2f, 1e-6f);
    EXPECT_NEAR(dark.v, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(bright.v, 2.f);
    EXPECT_FLOAT_EQ(bright.a, 0.5f);
}

TEST(HsvColour, TooFewNumbersGiveTheCyanPreset)
{
    for (const char* text : {"0.3 0.4", "", "word"})
    {
        SCOPED_TRACE(text);
        HsvColour c;
        c.Load(text);
        Ogre::ColourValue v = c.ToColourAlpha();
        EXPECT_NEAR(v.r, 0.f, 1e-6f);
        EXPECT_NEAR(v.g, 1.f, 1e-6f);
        EXPECT_NEAR(v.b, 1.f, 1e-6f);
        EXPECT_FLOAT_EQ(v.a, 1.f);
    }
}

TEST(HsvColour, SavedTextReadsBackTheSameColour)
{
    struct Case
    {
        HsvColour c;
        const char* text; // null: only the read back is checked
    };
    // Three decimals are written when they read back as the same floats, as for 0.16. A third
    // needs more digits, so its text is left open and only the round trip is compared.
    const Case cases[] = {
        {{0.16f, 0.5f, 0.2f, 0.7f, 0.f}, "0.160 0.500 0.200 0.700 0.000"},
        {{0.58f, 0.31f, 0.86f, 1.f, 0.f}, "0.580 0.310 0.860 1.000 0.000"},
        {{1.f / 3.f, 0.123456f, 2.5f, 1.f, 0.0001f}, nullptr}, // more digits than three: kept exactly
    };
    for (const Case& k : cases)
    {
        const std::string text = k.c.Save();
        if (k.text) EXPECT_EQ(text, k.text);
        HsvColour back;
        back.Load(text);
        EXPECT_EQ(back, k.c) << text;
    }
    EXPECT_EQ(HsvColour(0.f, 0.f, 0.f, 4.5f, 0.f).Save(), "0.000 0.000 0.000 3.000 0.000"); // alpha at most 3
}

TEST(HsvColour, RangeCheckNamesEveryComponentOutside)
{
    // The limits themselves are inside the range, at both ends, and a colour inside gives an empty
    // message.
    EXPECT_EQ(HsvColour(1.f, 1.f, 5.f, 3.f, 1.f).CheckRange("amb"), "");
    EXPECT_EQ(HsvColour(0.f, 0.f, 0.f, 0.f, 0.f).CheckRange("amb"), "");
    EXPECT_EQ(HsvColour(-0.1f, 1.5f, 6.f, 3.5f, -1.f).CheckRange("fog"),
              " h<0 s>1 v>5 a>2 n<0  fog  " + HsvColour(-0.1f, 1.5f, 6.f, 3.5f, -1.f).Save());
    EXPECT_EQ(HsvColour(1.2f, 0.5f, 0.3f, 1.f, 0.f).CheckRange("amb"), " h>1  amb  1.200 0.500 0.300 1.000 0.000");
    // NaN compares false with both limits, so it gets neither the "h<0" nor the "h>1" mark.
    EXPECT_EQ(HsvColour(NAN, 0.5f, 0.3f, 1.f, 0.f).CheckRange("x").find(" h"), std::string::npos);
}

TEST(HsvColour, GuiColourIsTheHueAtBrightnessUpToOne)
{
    // Brightness 2 is cut to 1, while 0.5 below stays; alpha and the offset n do not change the
    // result.
    EXPECT_EQ(HsvColour(0.f, 1.f, 2.f, 1.f, 0.f).ToGuiColour(), Ogre::Vector3(1.f, 0.f, 0.f));
    EXPECT_EQ(HsvColour(0.f, 1.f, 0.5f, 0.2f, 0.7f).ToGuiColour(), Ogre::Vector3(0.5f, 0.f, 0.f));
}
