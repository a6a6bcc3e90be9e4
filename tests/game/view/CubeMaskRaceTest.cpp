// The reflection cube of a race on the forest hills, the game running in this process:
// its six faces filter what they draw by their viewports' mask (the renderer reads the
// viewport's, not the camera's), so the car it stands in and the main and water sky domes
// stay out while the ground and the reflection dome are in; it stands where car 0 does.
// A player's view draws the main dome alone.
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "render/CubeReflect.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderWindow.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <gtest/gtest.h>

namespace
{
// Every object attached below a node, the node's own with them.
void ObjectsBelow(const Ogre::SceneNode* n, std::vector<const Ogre::MovableObject*>& out)
{
    for (const Ogre::MovableObject* o : n->getAttachedObjects()) out.push_back(o);
    for (const Ogre::Node* c : n->getChildren()) ObjectsBelow(static_cast<const Ogre::SceneNode*>(c), out);
}
} // namespace

TEST_F(InProcessRace, TheCubeLeavesOutItsCarAndTheOtherSkyDomes)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    for (int f = 0; f < 8; ++f) game.Frame(dt);
    Ogre::TexturePtr cube =
        Ogre::TextureManager::getSingleton().getByName(vl::render::CubeReflect::TextureName, Ogre::RGN_DEFAULT);
    ASSERT_TRUE(cube);
    uint32_t mask = 0;
    for (size_t f = 0; f < 6; ++f)
    {
        Ogre::RenderTarget* rt = cube->getBuffer(f)->getRenderTarget();
        ASSERT_EQ(rt->getNumViewports(), 1u) << "face " << f;
        mask = rt->getViewport(0)->getVisibilityMask();
        EXPECT_EQ(mask, vl::render::CubeReflect::VisibilityMask) << "face " << f;
        EXPECT_EQ(rt->getViewport(0)->getCamera()->getName(), "CubemapCam");
    }

    ASSERT_FALSE(app().cars.empty());
    const CarModel& car = *app().cars.front();
    ASSERT_NE(car.ndMain, nullptr);
    std::vector<const Ogre::MovableObject*> carObjects;
    ObjectsBelow(car.ndMain, carObjects);
    ASSERT_FALSE(carObjects.empty());
    for (const Ogre::MovableObject* o : carObjects)
        EXPECT_EQ(o->getVisibilityFlags() & mask, 0u) << "the cube draws the car's " << o->getName();
    for (const Ogre::Entity* e : car.items) EXPECT_EQ(e->getVisibilityFlags() & mask, 0u) << e->getName();

    const SceneContainer& sc = *app().sc;
    ASSERT_TRUE(sc.skyItem[0] && sc.skyItem[1] && sc.skyItem[2]) << "the forest hills have three sky domes";
    EXPECT_EQ(sc.skyItem[0]->getVisibilityFlags() & mask, 0u) << "the main dome";
    EXPECT_NE(sc.skyItem[1]->getVisibilityFlags() & mask, 0u) << "the reflection dome";
    EXPECT_EQ(sc.skyItem[2]->getVisibilityFlags() & mask, 0u) << "the water dome";

    // The ground is in: some entity of the track passes the mask.
    int seen = 0;
    auto all = app().SceneMgr()->getMovableObjectIterator("Entity");
    while (all.hasMoreElements()) seen += (all.getNext()->getVisibilityFlags() & mask) != 0;
    EXPECT_GT(seen, 0);

    const Ogre::Camera* cam = app().SceneMgr()->getCamera("CubemapCam");
    EXPECT_LT(cam->getDerivedPosition().distance(car.ndMain->_getDerivedPosition()), 0.01f)
        << "the cube stands away from car 0";

    // Each dome covers the whole picture: a player's view drawing all three drew the
    // sky three times over, two of them hidden under the last.
    int playerViews = 0;
    Ogre::RenderWindow* win = game.gs->getRenderWindow();
    for (unsigned short i = 0; i < win->getNumViewports(); ++i)
    {
        const Ogre::Viewport* vp = win->getViewport(i);
        if (vp->getCamera()->getName().rfind("Player", 0) != 0) continue;
        ++playerViews;
        const uint32_t view = vp->getVisibilityMask();
        EXPECT_NE(sc.skyItem[0]->getVisibilityFlags() & view, 0u) << "the main dome";
        EXPECT_EQ(sc.skyItem[1]->getVisibilityFlags() & view, 0u) << "the reflection dome";
        EXPECT_EQ(sc.skyItem[2]->getVisibilityFlags() & view, 0u) << "the water dome";
    }
    EXPECT_EQ(playerViews, 1);
}
