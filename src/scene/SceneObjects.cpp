#include "BulletWorldOffset.h"
#include "UniqueName.h"
#include "common/AxisConvert.h"
#include "common/settings/GameSetup.h"
#include "common/log/Log.h"
#include "vehicle/BodyTag.h"
#include "common/PathManager.h"
#include "common/data/DataSets.h"
#include "common/data/PlainName.h"
#include "common/data/PresetsXml.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include "vehicle/BtOgreMeshToShape.h"
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <btBulletDynamicsCommon.h>
#include <cassert>
#include <map>

namespace
{
// Sub-folders of "models" holding object meshes, searched in this order; only the
// first holds physics files.
const char* const ObjectFolders[] = {"objects",  "rocks",    "objects2", "obstacles",
                                     "objects0", "objectsC", "rockshex"};
const uint32_t kObjectFlags = 32;
const int kStaticTag = 2048; // shape tag of placed static objects

std::string ModelsDir()
{
    return PathManager::DataDir + "/models/";
}
} // namespace

void SceneContainer::CreateObjects()
{
    assert(app && app->SceneMgr());
    std::map<std::string, bool> meshExists, hasPhysicsFile;
    for (const vl::SceneObject& o : scn->objects) meshExists[o.name] = hasPhysicsFile[o.name] = false;

    for (auto& [name, exists] : meshExists)
    {
        if (vl::IsPlainName(name + ".mesh"))
            for (const char* folder : ObjectFolders)
                if (PathManager::FileExists(ModelsDir() + folder + "/" + name + ".mesh"))
                {
                    exists = true;
                    break;
                }
        if (!exists) LogO("Warning: CreateObjects mesh doesn't exist: " + name + ".mesh");
    }
    for (auto& [name, has] : hasPhysicsFile)
        has = meshExists[name] && PathManager::FileExists(ModelsDir() + "objects/" + name + ".bullet");

    Ogre::SceneManager* mgr = app->SceneMgr();
    btDynamicsWorld* world = app->Physics();
    const vl::PresetsXml* presets = data ? data->presets.get() : nullptr;
    if (!objImporter && world) objImporter = std::make_unique<BulletWorldOffset>(world);

    for (size_t i = 0; i < scn->objects.size(); ++i)
    {
        vl::SceneObject& o = scn->objects[i];
        o.dynamic = o.isStatic ? false : hasPhysicsFile[o.name];
        if (o.dynamic && !app->Played().dyn_objects) continue;
        if (!meshExists[o.name] || o.item) continue;

        Ogre::Entity* ent = nullptr;
        const std::string itemName = "oE" + std::to_string(i);
        try
        {
            ent = mgr->createEntity(mgr->hasEntity(itemName) ? UniqueName(itemName) : itemName,
                                    o.name + ".mesh",
                                    Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
            if (!o.material.empty()) ent->setMaterialName(o.material);
        }
        catch (const Ogre::Exception& e)
        {
            LogO("Create object fail: " + e.getDescription());
            if (ent) mgr->destroyEntity(ent);
            continue;
        }
        o.item = ent;
        app->ApplyTexFilter(ent);
        ent->setCastShadows(o.shadow);
        o.node = mgr->getRootSceneNode()->createChildSceneNode();
        o.SetNodeFromPose();
        o.node->attachObject(ent);
        ent->setVisibilityFlags(kObjectFlags);
        o.node->setScale(o.scale);
        if (const vl::PVeget* pv = presets ? presets->GetVeget(o.name) : nullptr)
            ent->setRenderQueueGroup(vl::render::RenderQueue(pv->alpha ? 83 : 70));

        if (!world) continue; // no physics (editor preview, tests)
        if (o.dynamic)
        {
            const btQuaternion q(o.rot.x, o.rot.y, o.rot.z, o.rot.w);
            objImporter->offset = btTransform(q, btVector3(o.pos.x, o.pos.y, o.pos.z));
            objImporter->lastBody = nullptr;
            objImporter->lastMotionState = nullptr;
            const std::string file = ModelsDir() + "objects/" + o.name + ".bullet";
            if (objImporter->loadFile(file.c_str()) && objImporter->lastBody)
            {
                o.motionState = objImporter->lastMotionState;
                o.rigidBody = objImporter->lastBody;
                btTransform t;
                o.motionState->getWorldTransform(t);
                o.startTransform = new btTransform(t); // aligned by C++17 new
            }
            else
                LogO(".bullet: Load Error: " + o.name);
            continue;
        }
        const Ogre::Matrix4 tr = [&]
        {
            Ogre::Matrix4 m;
            m.makeTransform(axes::ToOgreVec(&o.pos.x), o.scale, axes::ToOgreQuat90(&o.rot.x));
            return m;
        }();
        BtOgre::StaticMeshToShapeConverter conv(ent, tr);
        if (conv.indices.empty()) continue; // nothing to collide with
        btBvhTriangleMeshShape* shape = conv.createTriMeshShape();
        ShapeTag::Set(shape, kStaticTag);
        auto* co = new btCollisionObject();
        co->setActivationState(DISABLE_SIMULATION);
        co->setCollisionShape(shape);
        co->setWorldTransform(btTransform::getIdentity());
        co->setFriction(0.7f);
        co->setRestitution(0.f);
        co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
        world->addCollisionObject(co, 2, -3);
        objShapes.push_back(shape);
        o.collisionObject = co;
    }
}

void SceneContainer::ResetObjects()
{
    for (vl::SceneObject& o : scn->objects)
    {
        if (!o.dynamic || !o.motionState || !o.startTransform || !o.rigidBody) continue;
        btRigidBody* b = o.rigidBody;
        b->clearForces();
        b->setHitFraction(0.f);
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(WANTS_DEACTIVATION);
        b->setWorldTransform(*o.startTransform);
        o.motionState->setWorldTransform(*o.startTransform);
    }
}

void SceneContainer::DestroyObjects(bool clear)
{
    Ogre::SceneManager* mgr = app ? app->SceneMgr() : nullptr;
    btDynamicsWorld* world = app ? app->Physics() : nullptr;
    for (vl::SceneObject& o : scn->objects)
    {
        delete o.startTransform;
        o.startTransform = nullptr;
        if (o.node && mgr) mgr->destroySceneNode(o.node);
        if (o.item && mgr) mgr->destroyMovableObject(o.item);
        o.node = nullptr;
        o.item = nullptr;
        if (o.collisionObject)
        {
            if (world) world->removeCollisionObject(o.collisionObject);
            delete o.collisionObject;
        }
        o.collisionObject = nullptr;
        o.rigidBody = nullptr; // freed with the importer below
        o.motionState = nullptr;
    }
    for (btCollisionShape* s : objShapes) delete s;
    objShapes.clear();
    objImporter.reset();
    if (clear) scn->objects.clear();
}
