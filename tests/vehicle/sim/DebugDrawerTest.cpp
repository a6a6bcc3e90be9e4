/*
 * Checks the drawer that turns Bullet's debug shapes into coloured line segments. With null scene
 * pointers it only collects lines, so axes, colours and the replacing of one frame by the next can
 * be tested without rendering. The last test adds an Ogre root and scene to reach the error for a
 * missing unlit material system.
 */
#include "vehicle/BtOgreDebugDrawer.h"
#include "../../common/LogCapture.h"
#include "render/HlmsManager.h"
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// A world with one box, drawn without a scene: only the collected lines.
struct World
{
    // The members stand in order of need: the world keeps pointers to those above it and is
    // destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(1, 1, 1)};
    btCollisionObject obj;
    World()
    {
        obj.setCollisionShape(&box);
        world.addCollisionObject(&obj);
    }
    // obj is declared after the world and so is destroyed first; it has to be taken out before the
    // world is left with a dangling pointer.
    ~World() { world.removeCollisionObject(&obj); }
};
} // namespace

TEST(DebugDrawer, SegmentsAreStoredInRenderAxes)
{
    BtOgre::DebugDrawer d(nullptr, nullptr, nullptr, nullptr);
    d.drawLine(btVector3(0, 0, 0), btVector3(1, 2, 3), btVector3(1, 0.5f, 0));
    ASSERT_EQ(d.lineDrawer().getLines().size(), 1u);
    const BtOgre::Line& l = d.lineDrawer().getLines()[0];
    // Physics (x, y, z) becomes render (x, z, -y), so (1, 2, 3) is stored as (1, 3, -2).
    EXPECT_EQ(l.to[0], 1.f);
    EXPECT_EQ(l.to[1], 3.f);
    EXPECT_EQ(l.to[2], -2.f);
    EXPECT_EQ(l.colour[1], 0.5f);
    EXPECT_EQ(l.colour[3], 1.f);

    d.drawContactPoint(btVector3(0, 0, 0), btVector3(0, 0, 1), 0.05f, 0, btVector3(1, 1, 1));
    const BtOgre::Line& c = d.lineDrawer().getLines()[1];
    EXPECT_NEAR(c.to[1], 1.f, 1e-6); // 20 times the distance, up in render axes
    EXPECT_NEAR(c.to[2], 0.f, 1e-6);
}

TEST(DebugDrawer, EachFrameReplacesTheLastAndModeZeroClears)
{
    World w;
    BtOgre::DebugDrawer d(nullptr, &w.world, nullptr, nullptr);
    w.world.setDebugDrawer(&d);
    d.setDebugMode(btIDebugDraw::DBG_DrawWireframe);
    d.update();
    const size_t box = d.lineDrawer().getLines().size();
    // A box has twelve edges, hence at least twelve lines.
    EXPECT_GE(box, 12u);
    d.update(); // the first segment of the frame dropped the previous set
    EXPECT_EQ(d.lineDrawer().getLines().size(), box);
    d.setDebugMode(0);
    EXPECT_TRUE(d.lineDrawer().getLines().empty());
    d.update();
    EXPECT_TRUE(d.lineDrawer().getLines().empty());
    // 1 is the value of DBG_DrawWireframe, so the same set of lines comes back.
    d.setDebugMode(1);
    d.update();
    EXPECT_EQ(d.lineDrawer().getLines().size(), box);
    // d goes out of scope before w, so the world must let go of it first.
    w.world.setDebugDrawer(nullptr);
}

TEST(DebugDrawer, WarningsGoToTheLog)
{
    LogCapture log;
    BtOgre::DebugDrawer d(nullptr, nullptr, nullptr, nullptr);
    d.reportErrorWarning("bad shape");
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "BtOgre21Log : bad shape");
}

TEST(DebugDrawer, DrawingWithoutTheUnlitMaterialSystemIsAnError)
{
    LogCapture log;
    auto root = std::make_unique<Ogre::Root>("", "", "");
    Ogre::SceneManager* mgr = root->createSceneManager();
    {
        BtOgre::DebugDrawer d(mgr->getRootSceneNode(), nullptr, mgr, nullptr);
        d.drawLine(btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(1, 1, 1));
        d.setDebugMode(1);
        // A manager that has loaded nothing, so the line drawer finds no unlit system.
        vl::render::HlmsManager none;
        try
        {
            BtOgre::LineDrawer lines(mgr->getRootSceneNode(), "DebugLinesGenerated", mgr, &none);
            lines.update();
            FAIL() << "no error";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(),
                         "HlmsUnlit not loaded. The debug drawer needs HlmsUnlit to draw unlit shapes");
        }
    }
    EXPECT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("BtOgre21"));
    // The root goes last, after the inner scope has destroyed the drawers that use its scene.
    root.reset();
}
