/*
 * Builds the placed objects of a scene and frees them again. CreateObjects looks up files once per
 * distinct name and hands the results to BuildObject, which CreateObject also uses for a single
 * entry. BuildObject picks one of two physics forms: a moving body loaded from a physics file, or
 * a fixed triangle mesh made from the drawn model. objBodies owns the importers behind the moving
 * bodies and objShapes lists the shapes of the fixed ones, and DestroyObject takes an object out
 * of both.
 */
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
#include <algorithm>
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

namespace
{
bool ObjectMeshExists(const std::string& name)
{
    // The name is checked before it is joined into a path. One that fails counts as a missing
    // mesh, and the callers then skip the physics file lookup too.
    if (!vl::IsPlainName(name + ".mesh")) return false;
    for (const char* folder : ObjectFolders)
        if (PathManager::FileExists(ModelsDir() + folder + "/" + name + ".mesh")) return true;
    return false;
}
bool ObjectPhysicsFileExists(const std::string& name)
{
    return PathManager::FileExists(ModelsDir() + "objects/" + name + ".bullet");
}
} // namespace

void SceneContainer::CreateObjects()
{
    assert(app && app->SceneMgr());
    std::map<std::string, bool> meshExists, hasPhysicsFile;
    for (const vl::SceneObject& o : scn->objects) meshExists[o.name] = hasPhysicsFile[o.name] = false;
    for (auto& [name, exists] : meshExists)
    {
        exists = ObjectMeshExists(name);
        if (!exists) LogO("Warning: CreateObjects mesh doesn't exist: " + name + ".mesh");
    }
    for (auto& [name, has] : hasPhysicsFile) has = meshExists[name] && ObjectPhysicsFileExists(name);
    for (size_t i = 0; i < scn->objects.size(); ++i)
        BuildObject(i, meshExists[scn->objects[i].name], hasPhysicsFile[scn->objects[i].name]);
}

bool SceneContainer::CreateObject(size_t i)
{
    assert(app && app->SceneMgr() && i < scn->objects.size());
    const std::string& name = scn->objects[i].name;
    const bool exists = ObjectMeshExists(name);
    if (!exists) LogO("Warning: CreateObjects mesh doesn't exist: " + name + ".mesh");
    return BuildObject(i, exists, exists && ObjectPhysicsFileExists(name));
}

bool SceneContainer::BuildObject(size_t i, bool meshExists, bool hasPhysicsFile)
{
    Ogre::SceneManager* mgr = app->SceneMgr();
    btDynamicsWorld* world = app->Physics();
    const vl::PresetsXml* presets = data ? data->presets.get() : nullptr;
    vl::SceneObject& o = scn->objects[i];
    // Worked out again on each build and stored before the early returns, so a skipped entry still
    // tells which kind it is. With dyn_objects off, a dynamic object is not even drawn.
    o.dynamic = o.isStatic ? false : hasPhysicsFile;
    if (o.dynamic && !app->Played().dyn_objects) return false;
    if (!meshExists || o.item) return false;

    Ogre::Entity* ent = nullptr;
    try
    {
        // A counter, not the list index: a deleted object's name is never handed out again.
        const std::string itemName = "oE" + std::to_string(objNames++);
        ent = mgr->createEntity(FreeName(mgr, itemName), o.name + ".mesh",
                                Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        if (!o.material.empty()) ent->setMaterialName(o.material);
    }
    catch (const Ogre::Exception& e)
    {
        LogO("Create object fail: " + e.getDescription());
        // The entity may have been made before the exception came. The entry does not hold it yet,
        // so it has to be freed here.
        if (ent) mgr->destroyEntity(ent);
        return false;
    }
    o.item = ent;
    app->ApplyTexFilter(ent);
    ent->setCastShadows(o.shadow);
    o.node = mgr->getRootSceneNode()->createChildSceneNode();
    o.SetNodeFromPose();
    o.node->attachObject(ent);
    ent->setVisibilityFlags(kObjectFlags);
    o.node->setScale(o.scale);
    // Just a model found in the presets is moved to another render queue, 83 when it is marked
    // alpha and 70 otherwise. An unknown name keeps the queue it has.
    if (const vl::PVeget* pv = presets ? presets->GetVeget(o.name) : nullptr)
        ent->setRenderQueueGroup(vl::render::RenderQueue(pv->alpha ? 83 : 70));

    if (!world) return true; // no physics (editor preview, tests)
    if (o.dynamic)
    {
        auto importer = std::make_unique<BulletWorldOffset>(world);
        importer->offset = btTransform(btQuaternion(o.rot.x, o.rot.y, o.rot.z, o.rot.w),
                                       btVector3(o.pos.x, o.pos.y, o.pos.z));
        const std::string file = ModelsDir() + "objects/" + o.name + ".bullet";
        const bool loaded = importer->loadFile(file.c_str());
        if (loaded && importer->lastBody)
        {
            o.motionState = importer->lastMotionState;
            o.rigidBody = importer->lastBody;
            btTransform t;
            // The start pose is read back from the motion state and not from o.pos, so
            // ResetObjects returns the body to where the loader put it.
            o.motionState->getWorldTransform(t);
            o.startTransform = new btTransform(t); // aligned by C++17 new
            // Moved into the map so that the importer outlives this function. The body is the key,
            // which is how DestroyObject finds it. On the other paths the unique_ptr frees the
            // importer on return.
            objBodies[o.rigidBody] = std::move(importer);
        }
        else if (!loaded)
            LogO(".bullet: Load Error: " + o.name);
        // a file without a body: drawn where it stands, nothing to move or reset
        return true;
    }
    // Position, rotation and scale go into the triangles themselves, which is why the collision
    // object below gets an identity transform. Setting the pose there as well would apply it
    // twice.
    Ogre::Matrix4 tr;
    tr.makeTransform(axes::ToOgreVec(&o.pos.x), o.scale, axes::ToOgreQuat90(&o.rot.x));
    BtOgre::StaticMeshToShapeConverter conv(ent, tr);
    if (conv.indices.empty()) return true; // nothing to collide with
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
    // Group 2 with mask -3, which has each bit set except the one worth 2. Since 2 & -3 is 0,
    // objects added with this pair are not tested against one another.
    world->addCollisionObject(co, 2, -3);
    objShapes.push_back(shape);
    o.collisionObject = co;
    return true;
}

int SceneContainer::ObjectOfItem(const Ogre::MovableObject* item) const
{
    // Without this a null item would match the first entry that has not been built, as its item is
    // null too.
    if (!item) return -1;
    for (size_t i = 0; i < scn->objects.size(); ++i)
        if (scn->objects[i].item == item) return int(i);
    return -1;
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
        // The body and its motion state both get the pose. Setting one alone would leave them
        // apart until the next time Bullet synchronises them.
        o.motionState->setWorldTransform(*o.startTransform);
    }
}

void SceneContainer::DestroyObject(size_t i)
{
    assert(i < scn->objects.size());
    vl::SceneObject& o = scn->objects[i];
    Ogre::SceneManager* mgr = app ? app->SceneMgr() : nullptr;
    btDynamicsWorld* world = app ? app->Physics() : nullptr;
    delete o.startTransform;
    o.startTransform = nullptr;
    if (o.node && mgr) mgr->destroySceneNode(o.node);
    if (o.item && mgr) mgr->destroyMovableObject(o.item);
    o.node = nullptr;
    o.item = nullptr;
    // The collision object leaves the world before its shape is freed.
    if (btCollisionObject* co = o.collisionObject)
    {
        if (world) world->removeCollisionObject(co);
        btCollisionShape* shape = co->getCollisionShape();
        delete co;
        // A shape is freed only if it is listed, and it leaves the list at once, so the sweep in
        // DestroyObjects cannot delete it a second time.
        auto it = std::find(objShapes.begin(), objShapes.end(), shape);
        if (it != objShapes.end())
        {
            delete shape;
            objShapes.erase(it);
        }
    }
    o.collisionObject = nullptr;
    if (o.rigidBody) objBodies.erase(o.rigidBody); // its importer takes it out of the world and frees it
    o.rigidBody = nullptr;
    o.motionState = nullptr;
}

void SceneContainer::DestroyObjects(bool clear)
{
    for (size_t i = 0; i < scn->objects.size(); ++i) DestroyObject(i);
    for (btCollisionShape* s : objShapes) delete s; // none should be left
    objShapes.clear();
    objBodies.clear();
    if (clear) scn->objects.clear();
}
