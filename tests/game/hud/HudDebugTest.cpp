// The tire force drawing of the HUD's developer aids.
#include "game/hud/HudDebug.h"
#include <gtest/gtest.h>

namespace
{
bool Same(const Ogre::ColourValue& a, const Ogre::ColourValue& b)
{
    return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f;
}
const Ogre::ColourValue Grey(0.8f, 0.8f, 0.8f), Orange(0.9f, 0.4f, 0), Green(0.2f, 1, 0.2f), Yellow(1, 1, 0);
} // namespace

TEST(TireVisLines, WheelInTheAirDrawsAxesDotsAndACollapsedEllipse)
{
    TireVisInput air;
    air.forceA = 0.7f, air.forceB = 0.4f, air.limitX = 1.1f, air.limitY = 1.f; // stale values count for nothing
    const std::vector<HudLine> v = TireVisLines(air, 6000.f, 1.f);
    ASSERT_EQ(v.size(), 68u);
    EXPECT_TRUE(Same(v[0].colour, Grey) && Same(v[1].colour, Grey));
    EXPECT_FLOAT_EQ(v[0].x0, -1.f);
    EXPECT_FLOAT_EQ(v[0].x1, 1.f);
    EXPECT_FLOAT_EQ(v[1].y1, 1.f);
    for (size_t i = 2; i < 36; ++i) // 9 orange and 25 green dots
    {
        EXPECT_TRUE(Same(v[i].colour, i < 11 ? Orange : Green)) << i;
        EXPECT_FLOAT_EQ(v[i].x0, v[i].x1) << i;
        EXPECT_FLOAT_EQ(v[i].y0, v[i].y1) << i;
        EXPECT_LE(std::abs(v[i].x0), 0.04f + 1e-6f) << i;
    }
    for (size_t i = 36; i < 68; ++i)
    {
        EXPECT_TRUE(Same(v[i].colour, Yellow)) << i;
        EXPECT_FLOAT_EQ(v[i].x0, 0.f);
        EXPECT_FLOAT_EQ(v[i].y0, 0.f) << i;
    }
}

TEST(TireVisLines, ForcesAndTheirLimitsOnTheWheelsDrawing)
{
    TireVisInput t;
    t.contact = true;
    t.forceA = 0.6f, t.forceB = -0.3f, t.forceC = 0.9f, t.forceD = 0.2f;
    t.limitX = 1.2f, t.limitY = 1.f;
    struct Case
    {
        float r, x;
        float tipX, tipY; // centre line of the orange vector
        float ellipseX;   // first ellipse point
    } cases[] = {
        {6000, 1, -0.6f, -0.3f, 1.2f},   // force shares as they are
        {6000, -1, 0.6f, -0.3f, -1.2f},  // the x direction turned round
        {3000, 1, -0.3f, -0.15f, 0.6f},  // half the range: half as long
        {12000, 1, -1.2f, -0.6f, 0.f},   // the limit beyond twice the scale: no ellipse
    };
    for (const Case& c : cases)
    {
        const std::vector<HudLine> v = TireVisLines(t, c.r, c.x);
        ASSERT_EQ(v.size(), 68u);
        const HudLine& mid = v[2 + 4]; // k = 0, l = 0 of the 3 x 3 bundle
        EXPECT_NEAR(mid.x1, c.tipX, 1e-5f) << c.r << " " << c.x;
        EXPECT_NEAR(mid.y1, c.tipY, 1e-5f) << c.r;
        EXPECT_NEAR(v[36].x0, c.ellipseX, 1e-5f) << c.r;
    }
    // the green bundle is 5 x 5 lines, 0.02 apart
    const std::vector<HudLine> v = TireVisLines(t, 6000, 1);
    EXPECT_NEAR(v[11].x0, -0.04f, 1e-6f);
    EXPECT_NEAR(v[11].y0, -0.04f, 1e-6f);
    EXPECT_NEAR(v[35].x1, 0.04f - 0.9f, 1e-6f);
    EXPECT_NEAR(v[35].y1, 0.04f + 0.2f, 1e-6f);
    // the ellipse closes on itself
    EXPECT_NEAR(v[67].x1, v[36].x0, 1e-5f);
    EXPECT_NEAR(v[67].y1, v[36].y0, 1e-5f);
}
