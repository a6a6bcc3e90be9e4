/*
 * Checks that SceneObject puts its simulation pose on its Ogre node in render axes, and does
 * nothing while it has no node.
 */
#include "common/AxisConvert.h"
#include "common/scene/SceneItems.h"
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>

TEST(SceneObject, NodeTakesThePoseInRenderAxes)
{
    Ogre::Root root("", "", "");
    axes::InitFixedRotations();
    Ogre::SceneManager* sm = root.createSceneManager();
    vl::SceneObject o;
    o.SetNodeFromPose(); // no node yet: nothing happens

    o.node = sm->getRootSceneNode()->createChildSceneNode();
    o.pos = {1.f, 2.f, 3.f};              // simulation: z up
    o.rot = {0.f, 0.f, 0.38268343f, 0.92387953f}; // 45 degrees about simulation z
    o.SetNodeFromPose();
    // Simulation (x, y, z) becomes (x, z, -y), so (1, 2, 3) arrives as (1, 3, -2).
    EXPECT_EQ(o.node->_getDerivedPosition(), Ogre::Vector3(1.f, 3.f, -2.f));
    Ogre::Quaternion want = axes::ToOgreQuat90(&o.rot.x);
    EXPECT_TRUE(o.node->_getDerivedOrientation().equals(want, Ogre::Radian(1e-5f)));
    // An untouched node has the identity rotation, so the expected one must differ from it.
    EXPECT_FALSE(want.equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-3f)));
}
