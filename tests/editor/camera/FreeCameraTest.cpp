#include "camera/FreeCamera.h"
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

namespace
{
// A scene graph without any renderer: nodes only.
class FreeCameraTest : public ::testing::Test
{
protected:
    FreeCameraTest() : root("", "", "")
    {
        sm = root.createSceneManager();
        node = sm->getRootSceneNode()->createChildSceneNode();
        node->setFixedYawAxis(true);
    }
    // Runs n frames of dt with the input; the camera's position.
    Ogre::Vector3 Fly(FreeCamera& cam, const FreeCameraInput& in, int n, float dt = 1.f / 30.f)
    {
        for (int i = 0; i < n; ++i) cam.Update(dt, in, *node);
        return node->getPosition();
    }
    Ogre::Root root;
    Ogre::SceneManager* sm = nullptr;
    Ogre::SceneNode* node = nullptr;
};
} // namespace

TEST_F(FreeCameraTest, KeysFlyWhereItLooks)
{
    FreeCamera cam;
    FreeCameraInput in;
    in.move.z = -1.f; // W: forward, the camera looks down -z
    const Ogre::Vector3 p = Fly(cam, in, 30);
    EXPECT_LT(p.z, -10.f);
    EXPECT_NEAR(p.x, 0.f, 1e-3f);

    // Alt is 16 times faster than no modifier.
    FreeCamera slow, fast;
    FreeCameraInput a = in, b = in;
    CameraSpeedMultipliers(false, false, false, a.moveMul, a.rotMul);
    CameraSpeedMultipliers(false, false, true, b.moveMul, b.rotMul);
    node->setPosition(0, 0, 0);
    const float da = -Fly(slow, a, 60).z;
    node->setPosition(0, 0, 0);
    const float db = -Fly(fast, b, 60).z;
    EXPECT_NEAR(db / da, 16.f, 0.5f);
}

TEST_F(FreeCameraTest, MouseTurnsOnlyWhileLookingWithTheLeftButton)
{
    FreeCamera cam;
    FreeCameraInput in;
    in.mouseDx = 40.f;
    in.left = true;
    in.mouseLook = false; // the GUI has the mouse
    Fly(cam, in, 10);
    EXPECT_TRUE(node->getOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Degree(0.01f)));

    in.mouseLook = true;
    for (int i = 0; i < 10; ++i) cam.Update(1.f / 30.f, in, *node);
    const Ogre::Vector3 dir = node->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    EXPECT_GT(dir.x, 0.05f) << "mouse right turns the view right";
    EXPECT_NEAR(dir.y, 0.f, 1e-3f);

    // Right button drags sideways instead of turning.
    FreeCamera drag;
    node->resetOrientation();
    node->setPosition(0, 0, 0);
    FreeCameraInput r;
    r.mouseDx = 40.f, r.right = true, r.mouseLook = true;
    const Ogre::Vector3 p = Fly(drag, r, 10);
    EXPECT_GT(p.x, 0.1f);
    EXPECT_TRUE(node->getOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Degree(0.01f)));
}

TEST_F(FreeCameraTest, FullInertiaStillMovesAndNoTerrainUsesScale100)
{
    FreeCamera heavy;
    heavy.inertia = 1.f;
    FreeCameraInput in;
    in.move.x = 1.f;
    EXPECT_GT(Fly(heavy, in, 30).x, 0.f);
    // 4 ms steps: a frame shorter than one step moves nothing yet.
    FreeCamera cam;
    node->setPosition(0, 0, 0);
    cam.Update(0.003f, in, *node);
    EXPECT_EQ(node->getPosition(), Ogre::Vector3::ZERO);
    EXPECT_EQ(cam.sizeScale, 100.f);
}

// The motion mouse editing reads: a drag glides on after the mouse stops, and the frames
// add up to the whole drag (pixels x 0.13) at slow and fast frame rates.
TEST_F(FreeCameraTest, SmoothedMouseKeepsTheWholeDragAndGlides)
{
    for (const float dt : {1.f / 15.f, 1.f / 60.f, 1.f / 144.f})
    {
        FreeCamera cam;
        FreeCameraInput in;
        float sum = 0.f;
        const int dragFrames = int(0.2f / dt);
        for (int i = 0; i < dragFrames; ++i)
        {
            in.mouseDx = 10.f;
            cam.Update(dt, in, *node);
            sum += cam.mouseSmooth.x;
        }
        in.mouseDx = 0.f;
        cam.Update(dt, in, *node);
        EXPECT_GT(cam.mouseSmooth.x, 0.f) << "still gliding after the mouse stopped, dt " << dt;
        sum += cam.mouseSmooth.x;
        for (int i = 0; i < int(3.f / dt); ++i)
        {
            cam.Update(dt, in, *node);
            sum += cam.mouseSmooth.x;
        }
        EXPECT_NEAR(sum, float(dragFrames) * 10.f * 0.13f, 0.02f * float(dragFrames) * 1.3f) << "dt " << dt;
        EXPECT_EQ(node->getOrientation(), Ogre::Quaternion::IDENTITY) << "no mouse look: the camera stays";
    }
}
