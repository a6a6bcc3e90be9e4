/*
 * Collects the line segments of Bullet's debug drawing and shows them as one Ogre line list.
 * DebugDrawer::update asks the world to draw, the world calls back into drawLine, which turns the
 * axes and stores the segment in LineDrawer, and LineDrawer::update then rebuilds the manual
 * object from the stored lines. The flag drawn marks the end of a set, so the lines remain
 * readable after an update until the next segment arrives. The manual object and its material are
 * created on first use.
 */
#include "BtOgreDebugDrawer.h"
#include "common/log/Log.h"
#include "render/HlmsManager.h"
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <stdexcept>

namespace BtOgre
{
namespace
{
const char* Prefix = "BtOgre21Log : ";
}

LineDrawer::LineDrawer(Ogre::SceneNode* n, std::string nm, Ogre::SceneManager* mgr,
                       vl::render::HlmsManager* h)
    : node(n), name(std::move(nm)), sceneManager(mgr), hlms(h)
{
}

LineDrawer::~LineDrawer() { destroy(); }

void LineDrawer::destroy()
{
    clear();
    if (manualObject && sceneManager) sceneManager->destroyManualObject(manualObject);
    // Null marks the object as gone, so the destructor may call destroy again after DebugDrawer
    // has done so.
    manualObject = nullptr;
}

void LineDrawer::clear()
{
    if (manualObject) manualObject->clear();
    lines.clear();
}

// Runs on each update that has somewhere to draw, but creates the datablock just once. It throws
// when the unlit Hlms is missing or creation fails, and the exception leaves through update.
void LineDrawer::EnsureMaterial()
{
    vl::render::Hlms* unlit = hlms ? hlms->GetHlms(vl::render::HLMS_UNLIT) : nullptr;
    if (!unlit)
        throw std::runtime_error(
            "HlmsUnlit not loaded. The debug drawer needs HlmsUnlit to draw unlit shapes");
    if (unlit->HasDatablock(name)) return;
    LogO(std::string(Prefix) + "BtOgre's datablock not found, creating...");
    vl::render::MaterialDesc desc;
    if (!unlit->CreateDatablock(name, desc, DebugDrawer::Group))
        throw std::runtime_error("BtOgre Line Drawer failed to create HLMS Unlit datablock " + name);
}

void LineDrawer::update()
{
    if (!sceneManager || !node) return; // nowhere to draw
    if (!manualObject)
    {
        LogO(std::string(Prefix) + "Create manual object");
        manualObject = sceneManager->createManualObject();
        LogO(std::string(Prefix) + "Set no shadows");
        manualObject->setCastShadows(false);
        manualObject->setVisibilityFlags(221);
        manualObject->setDynamic(true);
        LogO(std::string(Prefix) + "Attach object to node");
        node->attachObject(manualObject);
        LogO(std::string(Prefix) + "done creating object");
    }
    EnsureMaterial();
    // Empties the Ogre object alone; calling the class's own clear would also drop the lines about
    // to be drawn.
    manualObject->clear();
    if (lines.empty()) return; // an empty section is not allowed in OGRE 1.x
    manualObject->begin(name, Ogre::RenderOperation::OT_LINE_LIST, DebugDrawer::Group);
    // The vertices are not shared between segments: segment k uses the indices 2k and 2k + 1, so
    // the third one uses 4 and 5.
    indexCount = 0;
    for (const Line& l : lines)
    {
        const Ogre::ColourValue c(l.colour[0], l.colour[1], l.colour[2], l.colour[3]);
        manualObject->position(l.from[0], l.from[1], l.from[2]);
        manualObject->colour(c);
        manualObject->index(indexCount);
        manualObject->position(l.to[0], l.to[1], l.to[2]);
        manualObject->colour(c);
        manualObject->index(indexCount + 1);
        indexCount += 2;
    }
    manualObject->end();
}

// The drawer is given node, so node must stay declared before it in the class. A null parent gives
// a null node, and LineDrawer::update then returns at once.
DebugDrawer::DebugDrawer(Ogre::SceneNode* parent, btDynamicsWorld* w, Ogre::SceneManager* mgr,
                         vl::render::HlmsManager* hlms)
    : node(parent ? parent->createChildSceneNode() : nullptr), world(w), drawer(node, Material, mgr, hlms)
{
    // The datablock and the manual object's section both name this group, so it is made before the
    // first update.
    if (Ogre::ResourceGroupManager::getSingletonPtr() &&
        !Ogre::ResourceGroupManager::getSingleton().resourceGroupExists(Group))
        Ogre::ResourceGroupManager::getSingleton().createResourceGroup(Group, false);
}

DebugDrawer::~DebugDrawer()
{
    // The manual object is attached to node and has to go first; the drawer's own destructor runs
    // only after this body, when the node is already destroyed.
    drawer.destroy();
    if (node) node->getCreator()->destroySceneNode(node);
}

void DebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& colour)
{
    // The old set is dropped by the first segment of the new one, not by update itself.
    if (drawn)
    {
        drawer.clear();
        drawn = false;
    }
    // simulation (x, y, z) to render (x, z, -y)
    drawer.add({{from.x(), from.z(), -from.y()},
                {to.x(), to.z(), -to.y()},
                {colour.x(), colour.y(), colour.z(), 1.f}});
}

void DebugDrawer::drawContactPoint(const btVector3& p, const btVector3& n, btScalar distance, int,
                                   const btVector3& c)
{
    drawLine(p, p + n * distance * 20, c);
}

void DebugDrawer::reportErrorWarning(const char* text)
{
    LogO(std::string(Prefix) + text);
}

void DebugDrawer::setDebugMode(int mode)
{
    debugMode = mode;
    // Switching off empties the picture at once instead of waiting for the next update.
    if (mode == 0) drawer.clear();
}

void DebugDrawer::update()
{
    if (debugMode != 0 && world)
    {
        // The segments arrive through drawLine during this call, so it has to come before
        // drawer.update. The world calls this object only if it was set as its debug drawer.
        world->debugDrawWorld();
        drawer.update();
    }
    else
        drawer.clear();
    drawn = true;
}
} // namespace BtOgre
