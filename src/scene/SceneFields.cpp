/*
 * Gives the scene's force fields their looks and their effect. CreateField makes a node, then a
 * cube and particles on it, and, when the host has item triggers on and a physics world, a trigger
 * volume whose body tag carries the field's type, force, direction and teleport target.
 * DestroyField undoes one entry but keeps its description, and DestroyFields can empty the list as
 * well.
 */
#include "FieldLook.h"
#include "TriggerBody.h"
#include "UniqueName.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include "vehicle/BodyTag.h"
#include "vehicle/TrackEnv.h"
#include <OgreEntity.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreException.h>
#include <btBulletDynamicsCommon.h>
#include <cassert>

namespace
{
const int kFieldTag = 2560;
} // namespace

void SceneContainer::CreateFields()
{
    for (size_t i = 0; i < scn->fields.size(); ++i) CreateField(static_cast<int>(i));
}

void SceneContainer::CreateField(int i)
{
    assert(i >= 0 && i < static_cast<int>(scn->fields.size()));
    vl::SceneField& f = scn->fields[static_cast<size_t>(i)];
    Ogre::SceneManager* mgr = app->SceneMgr();
    const vl::FieldLook look = vl::FieldLookOf(f.type);

    // A field keeps working without its looks when the data lacks them.
    f.node = mgr->getRootSceneNode()->createChildSceneNode(f.pos);
    try
    {
        auto* item = mgr->createEntity(UniqueName("fE" + std::to_string(i)), "cube.mesh",
                                       Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        f.item = item;
        item->setMaterialName(look.material);
        item->setCastShadows(false);
        item->setRenderQueueGroup(vl::render::RenderQueue(83));
        // Reached only once the cube exists, so a node that ends up with just particles keeps its
        // scale of 1.
        f.node->setScale(f.size);
        f.node->attachObject(item);
        item->setVisibilityFlags(32);
    }
    catch (const Ogre::Exception& e)
    {
        LogO("Create field fail: " + e.getDescription());
    }
    try
    {
        f.particleSystem = mgr->createParticleSystem(UniqueName("fP" + std::to_string(i)), look.particles);
        f.particleSystem->setVisibilityFlags(128);
        f.particleSystem->setRenderQueueGroup(vl::render::RenderQueue(110));
        f.node->attachObject(f.particleSystem);
    }
    catch (const Ogre::Exception&)
    {
        LogO(std::string("Warning: field particle system: ") + look.particles + " doesn't exist");
    }
    f.UpdateEmitDir();
    if (f.particleSystem && f.particleSystem->getNumEmitters() > 0)
        f.particleSystem->getEmitter(0)->setEmissionRate(200.f);
    // Brings the node's derived transform up to date now, without waiting for the next rendered
    // frame.
    f.node->_update(true, false);

    // Without a world the field is visual only: no tag, force data or shape is allocated for it.
    btDynamicsWorld* world = app->ItemTriggers() ? app->Physics() : nullptr;
    if (world)
    {
        auto* tag = new BodyTag();
        tag->kind = BodyTag::Field;
        // the teleport target is kept in simulation axes, as the start places are
        tag->field = new ForceField{f.type, f.force, Vec3(f.dir.x, f.dir.y, f.dir.z),
                                    Vec3(f.pos2.x, f.pos2.y, f.pos2.z)};
        auto* box = new btBoxShape(vl::FieldHalfExtents(f.size));
        // The shape number is the base plus the list index, so field 3 gets 2563. The index is the
        // one at creation time and does not follow an entry that later moves in the list.
        f.collisionObject = AddTrigger(world, box, kFieldTag + i, f.pos, tag);
    }
}

void SceneContainer::DestroyField(size_t i)
{
    assert(i < scn->fields.size());
    Ogre::SceneManager* mgr = app ? app->SceneMgr() : nullptr;
    vl::SceneField& f = scn->fields[i];
    if (mgr)
    {
        if (f.particleSystem) mgr->destroyParticleSystem(f.particleSystem);
        if (f.node) mgr->destroySceneNode(f.node);
        if (f.item) mgr->destroyMovableObject(f.item);
    }
    // Nulled even without a scene manager, so a repeated call finds no render object to free
    // twice.
    f.particleSystem = nullptr;
    f.node = nullptr;
    f.item = nullptr;
    // Stands outside the scene manager check, because the trigger belongs to physics and has to be
    // handled either way.
    FreeTrigger(app ? app->Physics() : nullptr, f.collisionObject);
}

void SceneContainer::DestroyFields(bool clear)
{
    for (size_t i = 0; i < scn->fields.size(); ++i) DestroyField(i);
    if (clear) scn->fields.clear();
}
