/*
 * Checks the figures and shapes drawn for one car: speed and boost texts, the damage flash, and
 * the needles and quads of the gauges. DamageFlash carries state from one Update to the next, so
 * its results depend on the sequence of calls and each scenario starts with a fresh object.
 * GaugeQuads fills the caller's array and returns the number of quads.
 */
#include "game/hud/HudCarTexts.h"
#include "game/hud/HudGauges.h"
#include <gtest/gtest.h>

TEST(HudCarTexts, SpeedRoundsToWholeUnitsAtLeastThreeWide)
{
    EXPECT_EQ(SpeedText(123.6f), "124");
    // The sign is dropped, so a negative speed reads like a positive one.
    EXPECT_EQ(SpeedText(-123.4f), "123");
    EXPECT_EQ(SpeedText(0.f), "  0");
    EXPECT_EQ(SpeedText(7.5f), "  8");
    EXPECT_EQ(SpeedText(1234.f), "1234");
}

TEST(HudCarTexts, BoostTextAndColourBrightenWithFuel)
{
    EXPECT_EQ(BoostText(3.26f), "3.3");
    const Ogre::ColourValue empty = BoostColour(0), full = BoostColour(20);
    EXPECT_FLOAT_EQ(empty.r, 0.25f);
    EXPECT_FLOAT_EQ(full.r, 0.6f);
    EXPECT_FLOAT_EQ(full.g, 1.f);
}

TEST(DamageFlash, JumpsOnRisingDamageAndFadesToItsFloor)
{
    DamageFlash f;
    f.Update(10, 0.f);
    const auto s = f.Update(50, 0.01f); // +40: 0.1 * 40 + 0.3 clamped to 1
    EXPECT_FLOAT_EQ(s.alpha, 1.f);
    EXPECT_EQ(s.text, " 50 %");
    EXPECT_FLOAT_EQ(s.textColour.g, 0.8f);

    DamageFlash g;
    float a = 1;
    for (int i = 0; i < 200; ++i) a = g.Update(80, 0.05f).alpha;
    EXPECT_NEAR(a, 0.3f, 1e-5); // 80 % never fades below 0.3

    DamageFlash h;
    for (int i = 0; i < 50; ++i) a = h.Update(99.5f, 0.1f).alpha;
    EXPECT_FLOAT_EQ(a, 1.f); // wrecked: flashing for good
}

TEST(DamageFlash, SmallHitGivesAWeakFlashThatFades)
{
    DamageFlash f;
    // A rise from 0 to 1 gives 0.1 * 1 + 0.3 = 0.4; with no new damage the next 0.1 s takes off
    // 0.1.
    EXPECT_NEAR(f.Update(1, 0.1f).alpha, 0.4f, 1e-5);
    EXPECT_NEAR(f.Update(1, 0.1f).alpha, 0.3f, 1e-5);
    for (int i = 0; i < 10; ++i) f.Update(1, 0.1f);
    EXPECT_NEAR(f.Update(1, 0.1f).alpha, 0.01f, 1e-5);
}

TEST(GaugeNeedles, AnglesByTypeAndUnit)
{
    // Angles fall from rest, which is 0 degrees for type 0 and -45 for type 1. Without mph a speed
    // of 100 turns the needle 100 * 1.125 = 112.5 degrees, to -112.5 or to -45 - 112.5 = -157.5. A
    // speed of -50 turns it as 50 would.
    const struct
    {
        int type;
        bool mph;
        float rpm, speed, a, b;
    } cases[] = {
        {0, false, 1000, 100, -30, -112.5f}, {1, false, 1000, 100, -72, -157.5f}, {0, true, 0, 100, 0, -180},
        {1, true, 0, 100, -45, -195},        {0, false, 0, -50, 0, -56.25f},
    };
    for (const auto& c : cases)
    {
        const NeedleAngles n = GaugeNeedleAngles(c.rpm, c.speed, c.type, c.mph);
        EXPECT_NEAR(n.rpm, c.a, 1e-3);
        EXPECT_NEAR(n.vel, c.b, 1e-3);
    }
}

TEST(GaugeQuads, CarHasFourQuadsOtherVehiclesTwo)
{
    GaugeInput in;
    in.velX = 0.5f, in.velY = -0.5f, in.size = 0.2f, in.aspect = 2.f;
    HudQuad q[4];
    EXPECT_EQ(GaugeQuads(in, q), 4);
    in.hasRpm = false;
    in.mph = true;
    ASSERT_EQ(GaugeQuads(in, q), 2);
    // Speed dial from the mph quarter, centred on the gauge, taller by the aspect.
    EXPECT_FLOAT_EQ(q[0].u[0], 0.5f);
    EXPECT_FLOAT_EQ(q[0].v[0], 0.5f);
    // Half the dial's width is 0.2 * 0.85 = 0.17, so the left edge is at 0.33; the aspect of 2
    // doubles that half to 0.34 in height.
    EXPECT_NEAR(q[0].x[0], 0.5f - 0.2f * 0.85f, 1e-6);
    EXPECT_NEAR(q[0].y[3], -0.5f + 0.2f * 0.85f * 2.f, 1e-6);
    // Needle corners lie on a circle (an ellipse by the aspect) of 1.4 gauge sizes.
    for (int k = 0; k < 4; ++k)
    {
        const float dx = (q[1].x[k] - 0.5f) / 0.85f, dy = (q[1].y[k] + 0.5f) / 0.85f / 2.f;
        EXPECT_NEAR(std::hypot(dx, dy), 1.4f * 0.2f, 1e-5);
    }
}

TEST(GaugeQuads, NeedleTurnsClockwiseWithSpeed)
{
    // The angles below are measured about the origin, so this test relies on the default gauge
    // centre.
    GaugeInput in;
    in.hasRpm = false;
    in.gaugesType = 0;
    HudQuad slow[4], fast[4];
    in.speed = 0;
    GaugeQuads(in, slow);
    in.speed = 80; // 90 degrees
    GaugeQuads(in, fast);
    // Vertex 0 at rest sits at 45 degrees; a quarter turn clockwise puts it at -45.
    EXPECT_NEAR(std::atan2(slow[1].y[0], slow[1].x[0]) * 57.29578f, 45.f, 1e-3);
    EXPECT_NEAR(std::atan2(fast[1].y[0], fast[1].x[0]) * 57.29578f, -45.f, 1e-3);
}
