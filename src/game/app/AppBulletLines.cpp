// Physics debug lines over the race: a developer aid that exists only while
// "tweak.bulletLines" is on. The simulation thread steps the world, so the
// world is drawn under the same lock the simulation pass holds.
#include "game/app/App.h"
#include "OgreCommon/GraphicsSystem.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "vehicle/BtOgreDebugDrawer.h"
#include "vehicle/GameSim.h"
#include <OgreSceneManager.h>
#include <stdexcept>

void App::CreateBulletLines()
{
    if (bulletLines || !pSet || !pSet->bulletLines || !mSceneMgr) return;
    btDynamicsWorld* world = Physics();
    if (!world) return;
    bulletLines = std::make_unique<BtOgre::DebugDrawer>(
        mSceneMgr->getRootSceneNode(), world, mSceneMgr,
        mGraphicsSystem ? mGraphicsSystem->getHlmsManager() : nullptr);
    std::lock_guard<std::mutex> lock(physicsMutex);
    world->setDebugDrawer(bulletLines.get());
    bulletLines->setDebugMode(1);
}

void App::DestroyBulletLines()
{
    if (!bulletLines) return;
    {
        std::lock_guard<std::mutex> lock(physicsMutex);
        btDynamicsWorld* world = Physics();
        if (world && world->getDebugDrawer() == bulletLines.get()) world->setDebugDrawer(nullptr);
    }
    bulletLines.reset();
}

void App::UpdateBulletLines()
{
    if (!bulletLines || loading) return;
    std::lock_guard<std::mutex> lock(physicsMutex);
    bulletLines->setDebugMode(pSet->bulletDebug ? 1 : 0);
    try
    {
        bulletLines->update();
    }
    catch (const std::runtime_error& e)
    {
        // Without its material the drawer can't draw at all: say so once and go on without it.
        LogO(std::string("!Error: physics debug lines off: ") + e.what());
        btDynamicsWorld* world = Physics();
        if (world && world->getDebugDrawer() == bulletLines.get()) world->setDebugDrawer(nullptr);
        bulletLines.reset();
    }
}
