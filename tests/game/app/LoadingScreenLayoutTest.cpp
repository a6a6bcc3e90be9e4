/*
 * Checks the loading screen's pixel geometry, from background to box to bar, against whole numbers
 * worked out beforehand.
 */
#include "game/app/LoadingScreenLayout.h"
#include <gtest/gtest.h>

TEST(LoadingScreenLayout, BackgroundCoversTheWindowAtAspect16)
{
    struct Case
    {
        // The expected values fit a height 30 px above h: 1050 counts as 1080, so 1920 / 1.6 gives
        // 1200 and top is (1080 - 1200) / 2 = -60.
        int w, h;
        ScreenRect back;
    } cases[] = {
        {1920, 1050, {0, -60, 1920, 1200}},  // wider than 1.6: full width, cut top and bottom
        {1024, 738, {-102, 0, 1228, 768}},   // narrower: full height, cut left and right
        {1250, 751, {0, 0, 1250, 781}},      // 1250 / 781 is 1.6005: just wider
    };
    for (const Case& c : cases)
    {
        const ScreenRect r = LoadingBackRect(c.w, c.h);
        EXPECT_EQ(r.left, c.back.left) << c.w << "x" << c.h;
        EXPECT_EQ(r.top, c.back.top) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.back.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.back.height) << c.w << "x" << c.h;
    }
}

TEST(LoadingScreenLayout, BoxSitsCentredNearTheBottom)
{
    const LoadingScreenSize s;
    const ScreenRect box = LoadingBoxRect(s, 1024, 738);
    EXPECT_EQ(box.left, 222);
    EXPECT_EQ(box.top, 598);
    EXPECT_EQ(box.width, 600);
    EXPECT_EQ(box.height, 150);
    EXPECT_EQ(738 - box.top, 140) << "140 px above the bottom edge";
}

TEST(LoadingScreenLayout, BarWidthIsCutIn32BitFloats)
{
    const LoadingScreenSize s;
    // The full bar is 580 px and fractions are dropped: 2 % is 11.6, so 11. 85 % is 493 exactly,
    // but the float product lands just below and is cut to 492.
    const std::pair<float, int> cases[] = {{0.f, 0}, {50.f, 290}, {100.f, 580}, {85.f, 492}, {2.f, 11}};
    for (auto [percent, width] : cases) EXPECT_EQ(LoadingBarWidth(s, percent), width) << percent;
}
