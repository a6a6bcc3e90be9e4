/*
 * Checks the numbers LayoutPlayerHud gives for one full view, for two views side by side and for
 * two stacked. Gauge and map positions are in screen units from -1 to 1 with y upward, while
 * digits and texts are in whole pixels from the top left. Each test makes its own sizes and needs
 * no window.
 */
#include "game/HudLayout.h"
#include <gtest/gtest.h>

TEST(HudLayout, OnePlayerFullHd)
{
    HudLayoutSizes s;
    s.gauges = 0.19f;
    s.gaugesType = 0;
    const HudPlayerLayout l = LayoutPlayerHud(HudViewRect{}, 1920, 1080, s);
    EXPECT_NEAR(l.gaugeSize, 0.19f, 1e-6);
    EXPECT_NEAR(l.rpmX, 0.8955f, 1e-4);
    EXPECT_NEAR(l.rpmY, -0.2569f, 1e-4);
    // In pixels this is (0.791 + 1) / 2 * 1920 = 1719, so the speed digits at 1759 start 40 to the
    // right of it.
    EXPECT_NEAR(l.velX, 0.791f, 1e-4);
    EXPECT_NEAR(l.velY, -0.6656f, 1e-4);
    EXPECT_EQ(l.gear.x, 1809);
    EXPECT_EQ(l.gear.y, 710);
    EXPECT_EQ(l.speed.x, 1759);
    EXPECT_EQ(l.speed.y, 987);
    EXPECT_EQ(l.speedBack.x, 1759 - 32);
    EXPECT_EQ(l.timesLabels.x, 40);
    EXPECT_EQ(l.timesValues.x, 200);
    EXPECT_EQ(l.countdown.x, 960 - 100);
    EXPECT_EQ(l.countdown.y, 540 - 60);
}

TEST(HudLayout, GaugeTypeMovesTheSpeedDigitsIntoTheDial)
{
    HudLayoutSizes s;
    s.gaugesType = 1;
    const HudPlayerLayout l = LayoutPlayerHud(HudViewRect{}, 1920, 1080, s);
    // The gauges size is left at its default here, unlike the test above, so the two speed
    // positions aren't directly comparable.
    EXPECT_EQ(l.speed.x, 1674);
}

TEST(HudLayout, TwoPlayersSideBySideKeepToTheirHalves)
{
    HudLayoutSizes s;
    const HudViewRect left{0, 0, 0.5f, 1}, right{0.5f, 0, 0.5f, 1};
    const HudPlayerLayout a = LayoutPlayerHud(left, 1920, 1080, s), b = LayoutPlayerHud(right, 1920, 1080, s);
    // The countdown is centred in each player's own half.
    EXPECT_EQ(a.countdown.x, 480 - 100);
    EXPECT_EQ(b.countdown.x, 1440 - 100);
    EXPECT_EQ(a.countdown.y, b.countdown.y);
    // Smaller gauges, at the bottom right of each half.
    EXPECT_NEAR(a.gaugeSize, s.gauges * 0.75f, 1e-6);
    EXPECT_LT(a.velX, 0.f);
    EXPECT_GT(b.velX, 0.f);
    // Half the screen is 960 pixels, or 1.0 in units that span -1 to 1.
    EXPECT_NEAR(b.velX - a.velX, 1.f, 1e-5);
    EXPECT_LE(b.speed.x, 1920 - 100);
    EXPECT_LE(a.speed.x, 960 - 100);
    // The track map starts at each view's left edge.
    EXPECT_NEAR(a.mapX, -1.f + 1.3f * a.mapScaleX, 1e-5);
    EXPECT_NEAR(b.mapX, 0.f + 1.3f * b.mapScaleX, 1e-5);
    EXPECT_EQ(b.timesLabels.x, 960 + 40);
}

TEST(HudLayout, TopAndBottomPlayersStackVertically)
{
    HudLayoutSizes s;
    const HudPlayerLayout top = LayoutPlayerHud({0, 0, 1, 0.5f}, 1920, 1080, s);
    const HudPlayerLayout bot = LayoutPlayerHud({0, 0.5f, 1, 0.5f}, 1920, 1080, s);
    // Top minus bottom is positive because y grows upward here, while the pixel checks below grow
    // downward.
    EXPECT_NEAR(top.velY - bot.velY, 1.f, 1e-5);
    EXPECT_LE(top.speed.y, 540 - 91);
    EXPECT_EQ(bot.warnBack.y, 540 + 15);
    EXPECT_EQ(bot.camText.y, 1080 - 30);
}
