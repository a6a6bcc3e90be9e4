/*
 * Checks the colours the HUD gives to speed, gear, place and distance, and the hex tag that
 * carries a colour inside a text. The speed and gear cases are tables run through ExpectColour,
 * which compares the channels, wants full opacity and names the case when it fails. Inputs past
 * the ends of a scale are included, since there the result has to hold or fall back.
 */
#include "game/hud/HudColours.h"
#include <gtest/gtest.h>

namespace
{
void ExpectColour(const Ogre::ColourValue& c, float r, float g, float b, const std::string& what)
{
    EXPECT_NEAR(c.r, r, 1e-5) << what;
    EXPECT_NEAR(c.g, g, 1e-5) << what;
    EXPECT_NEAR(c.b, b, 1e-5) << what;
    EXPECT_FLOAT_EQ(c.a, 1.f) << what;
}
} // namespace

TEST(SpeedToColour, FollowsTheScaleAndSaturatesAtBothEnds)
{
    // 700 and 1000 share a colour, and so do -150 and -1000: past either end the scale holds its
    // last value.
    const struct
    {
        float kmh, r, g, b;
    } cases[] = {
        {0, 0.1f, 0.4f, 1.0f},     {25, 0.2f, 0.5f, 1.0f},  {650, 0.5f, 0.5f, 1.0f},
        {1000, 0.8f, 0.8f, 1.0f},  {700, 0.8f, 0.8f, 1.0f}, {-150, 0.5f, 0.4f, 1.0f},
        {-1000, 0.5f, 0.4f, 1.0f}, {50, 0.3f, 0.6f, 1.0f},  {123.6f, 0.308f, 0.946f, 0.716f},
        {-25, 0.15f, 0.35f, 1.0f},
    };
    for (const auto& c : cases) ExpectColour(SpeedToColour(c.kmh), c.r, c.g, c.b, std::to_string(c.kmh));
}

TEST(SpeedToColour, NonFiniteSpeedGivesTheStandstillColour)
{
    ExpectColour(SpeedToColour(std::numeric_limits<float>::quiet_NaN()), 0.1f, 0.4f, 1.0f, "nan");
    // Infinity does not count as the top of the scale; it gets the same colour as speed 0.
    ExpectColour(SpeedToColour(std::numeric_limits<float>::infinity()), 0.1f, 0.4f, 1.0f, "inf");
}

TEST(ColourToHex, TruncatesAndClampsToSixDigits)
{
    // 0.5 * 255 is 127.5, cut to 127 or 7f; rounding up would give 80.
    EXPECT_EQ(ColourToHex(Ogre::ColourValue(1, 0.5f, 0)), "#ff7f00");
    EXPECT_EQ(ColourToHex(Ogre::ColourValue(0, 0, 0)), "#000000");
    // Out of range would print "#1fe..." and swallow the text after the tag.
    EXPECT_EQ(ColourToHex(Ogre::ColourValue(2.f, -1.f, 0.25f)), "#ff003f");
    EXPECT_EQ(ColourToHex(Ogre::ColourValue(std::numeric_limits<float>::quiet_NaN(), 1, 1)), "#00ffff");
}

TEST(GearTextAndColour, NamesAndClampsTheTable)
{
    // Past the table the colour stays that of gear 10 while the text still shows 12; below -1 both
    // stay at reverse.
    const struct
    {
        int gear;
        const char* text;
        float r, g, b;
    } cases[] = {
        {-1, "R", 0.3f, 1, 1},     {-5, "R", 0.3f, 1, 1},      {0, "N", 0.3f, 1, 0.3f},
        {1, "1", 1, 0.2f, 0.2f},   {6, "6", 0.9f, 0.9f, 0.9f}, {10, "10", 0.5f, 0.5f, 1},
        {12, "12", 0.5f, 0.5f, 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GearText(c.gear), c.text);
        ExpectColour(GearColour(c.gear), c.r, c.g, c.b, c.text);
    }
}

TEST(PlaceAndDistanceColours, StepAtTheirLimits)
{
    ExpectColour(PlaceColour(1), 0.4f, 1, 0.2f, "1st");
    ExpectColour(PlaceColour(7), 0.7f, 0.6f, 0.6f, "7th");
    EXPECT_STREQ(CollectDistColour(2.9f), "#20FFFF");
    // The limit itself belongs to the next step: 2.9 is still in the nearest one, 3 is not.
    EXPECT_STREQ(CollectDistColour(3.f), "#20FF20");
    EXPECT_STREQ(CollectDistColour(1999.f), "#8080E0");
    EXPECT_STREQ(CollectDistColour(5000.f), "#4080C0");
}
