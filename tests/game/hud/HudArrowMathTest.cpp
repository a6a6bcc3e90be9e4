/*
 * Checks the geometry of the HUD's guide arrows and trophy cup with plain vectors, without a scene
 * or a window. CheckpointRotation writes a rotation, ViewAgreement compares it with the camera's
 * and ArrowDiffuse turns the result into a colour, so the first test runs the three as a chain.
 * The others cover an arrow without a usable direction, the cup's approach, marker sizes and the
 * gem arrow's place.
 */
#include "game/hud/HudArrowMath.h"
#include <gtest/gtest.h>

using namespace HudArrowMath;

TEST(HudArrowMath, ArrowColourByAgreementWithTheView)
{
    const Ogre::Quaternion cam = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion q;
    // Checkpoint straight ahead of a camera looking along -z.
    ASSERT_TRUE(CheckpointRotation(Ogre::Vector3(0, 0, -50), Ogre::Vector3::ZERO, q));
    const Ogre::ColourValue ahead = ArrowDiffuse(ViewAgreement(q, cam));
    EXPECT_NEAR(ahead.r, 0.f, 1e-5);
    EXPECT_NEAR(ahead.g, 0.8f, 1e-5);
    ASSERT_TRUE(CheckpointRotation(Ogre::Vector3(0, 0, 50), Ogre::Vector3::ZERO, q));
    const Ogre::ColourValue behind = ArrowDiffuse(ViewAgreement(q, cam));
    EXPECT_NEAR(behind.r, 0.8f, 1e-5);
    EXPECT_NEAR(behind.g, 0.f, 1e-5);
    EXPECT_NEAR(ArrowSpecular(0.5f).r, 0.15f, 1e-6);
}

TEST(HudArrowMath, CarOnTheCheckpointLeavesTheArrowAlone)
{
    // A start rotation other than identity, so that a q overwritten on failure would show.
    Ogre::Quaternion q(Ogre::Degree(33), Ogre::Vector3::UNIT_Y);
    const Ogre::Quaternion before = q;
    EXPECT_FALSE(
        CheckpointRotation(Ogre::Vector3(5, 3, 5), Ogre::Vector3(5, 0, 5), q)); // only height differs
    EXPECT_TRUE(q == before);
    EXPECT_FALSE(CheckpointRotation(Ogre::Vector3(NAN, 0, 0), Ogre::Vector3::ZERO, q));
}

TEST(HudArrowMath, CupFliesInAndSettles)
{
    float f = 10.f;
    EXPECT_FLOAT_EQ(CupDistance(f), 11.6f);
    f = CupFlyIn(f, 1.f / 60.f);
    EXPECT_NEAR(CupDistance(f), 10.92f, 0.01f);
    // CupFlyIn returns the new value, which has to be fed back in; 600 frames are ten seconds,
    // enough to settle at 1.6.
    for (int i = 0; i < 600; ++i) f = CupFlyIn(f, 1.f / 60.f);
    EXPECT_FLOAT_EQ(CupDistance(f), 1.6f);
}

TEST(HudArrowMath, MarkerScales)
{
    const Ogre::Vector3 near = CollectArrowScale(3.f, 1.f), far = CollectArrowScale(60.f, 1.f);
    EXPECT_NEAR(near.y, 1.3f, 1e-5); // a = 0.2
    EXPECT_NEAR(far.y, 0.5f, 1e-5);  // a = 1
    EXPECT_NEAR(near.z, (0.6f * 1.3f + 2.f) * 1.3f, 1e-5);
    const Ogre::Vector3 chk = CheckArrowScale(1.f);
    EXPECT_FLOAT_EQ(chk.x, 0.25f);
    EXPECT_FLOAT_EQ(chk.y, 0.5f);
    EXPECT_FLOAT_EQ(chk.z, 1.0f);
}

// Where a gem arrow stands: over the car, or in the driver's view ahead of the windscreen
// along the car's own axes (its nose is -x, its roof -y), however the car is turned.
TEST(HudArrowMath, CollectArrowStandsOverTheCarOrAheadOfTheDriver)
{
    struct Case
    {
        const char* what;
        Ogre::Quaternion rot;
        bool inCar;
        Ogre::Vector3 pos, away;
    };
    const Ogre::Vector3 car(10, 2, -5), gem(40, 2, -5);
    const Ogre::Quaternion turned(Ogre::Degree(90), Ogre::Vector3::UNIT_Y); // its x axis now -z
    // The follow view lifts the arrow by 1 however the car is turned. In-car it goes 9 along the
    // nose and 0.3 along -y: unturned, x is 10 - 9 = 1 and y is 2 - 0.3 = 1.7; turned, the nose is
    // +z, so z is -5 + 9 = 4. There the direction is taken from the car itself, not from a lifted
    // point.
    const Case cases[] = {
        {"follow view", Ogre::Quaternion::IDENTITY, false, {10, 3, -5}, Ogre::Vector3(10, 3, -5) - gem},
        {"follow view, turned car", turned, false, {10, 3, -5}, Ogre::Vector3(10, 3, -5) - gem},
        {"in-car", Ogre::Quaternion::IDENTITY, true, {1, 1.7f, -5}, car - gem},
        {"in-car, turned car", turned, true, {10, 1.7f, 4}, car - gem},
    };
    for (const Case& c : cases)
    {
        const CollectFrom f = CollectArrowFrom(car, c.rot, c.inCar, gem);
        EXPECT_LT(f.pos.distance(c.pos), 1e-4f) << c.what;
        EXPECT_LT(f.away.distance(c.away), 1e-4f) << c.what;
    }
}
