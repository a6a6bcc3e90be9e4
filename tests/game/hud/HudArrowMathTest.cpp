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
