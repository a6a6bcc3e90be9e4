#include "common/scene/HsvColour.h"
#include <gtest/gtest.h>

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
