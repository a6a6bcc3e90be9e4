// Terrain alignment to the road: the current terrain takes the height of the selected
// part of the current road, built a little wider for it, where a vertical ray meets it.
// That part gets collision of its own for the rays, removed again before the tool ends.
#include "app/App.h"
#include "Terra/Terra.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/road/RoadGroup.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/TerrainData.h"
#include "common/settings/EditorSettings.h"
#include "terrain/BrushOps.h"
#include "terrain/TerrainAlign.h"
#include <OgreTimer.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{
constexpr intptr_t AlignTag = 111; // user pointer of the alignment's own road collision

bool IsAlignCollision(const btCollisionObject* o)
{
    return o && reinterpret_cast<intptr_t>(o->getUserPointer()) == AlignTag;
}

// Only the alignment's road collision stops the ray: terrains, objects and the road's own
// collision let it pass, so it ends on the upper selected surface where roads cross.
class RayResult : public btCollisionWorld::RayResultCallback
{
public:
    RayResult(const btVector3& from, const btVector3& to) : from(from), to(to) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        if (!IsAlignCollision(r.m_collisionObject)) return 1.f;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point.setInterpolate3(from, to, r.m_hitFraction);
        return r.m_hitFraction;
    }
    btVector3 from, to, normal, point;
};

// Collision for the selected segments only, each segment its own group while it is built.
class SelectedCollision
{
public:
    SelectedCollision(SplineRoad& road, btCollisionWorld& world) : road(road), world(world)
    {
        merge = road.merge;
        road.merge = false;
        watch = road.onGroup;
        road.onGroup = [this](int lod, const RoadGroup& g, const RoadSegFlags& f, const RoadGroupTris& t)
        {
            if (watch) watch(lod, g, f, t);
            if (lod == 0 && !t.collis.empty() && this->road.selection.count(f.seg)) Add(t.collis);
        };
    }
    ~SelectedCollision()
    {
        road.onGroup = watch;
        road.merge = merge;
        Remove();
    }
    SelectedCollision(const SelectedCollision&) = delete;
    SelectedCollision& operator=(const SelectedCollision&) = delete;

private:
    void Add(const std::vector<Ogre::Vector3>& tris)
    {
        auto mesh = std::make_unique<btTriangleMesh>(true, false);
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            mesh->addTriangle(ToPhysics(tris[i]), ToPhysics(tris[i + 1]), ToPhysics(tris[i + 2]), false);
        auto* shape = new btBvhTriangleMeshShape(mesh.get(), true, true);
        shape->setMargin(0.01f);
        auto* o = new btCollisionObject();
        o->setCollisionShape(shape);
        o->forceActivationState(DISABLE_SIMULATION);
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                             btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
        o->setFriction(0.8f);
        o->setUserPointer(reinterpret_cast<void*>(AlignTag));
        world.addCollisionObject(o, 2, ~2);
        meshes.push_back(std::move(mesh));
    }
    // Every tagged object leaves the world with its shape, then the meshes they read go.
    void Remove()
    {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
        {
            btCollisionObject* o = world.getCollisionObjectArray()[i];
            if (!IsAlignCollision(o)) continue;
            delete o->getCollisionShape();
            if (btRigidBody* b = btRigidBody::upcast(o)) delete b->getMotionState();
            world.removeCollisionObject(o);
            delete o;
        }
        meshes.clear();
    }
    static btVector3 ToPhysics(const Ogre::Vector3& v) { return btVector3(v.x, -v.z, v.y); }

    SplineRoad& road;
    btCollisionWorld& world;
    bool merge = false;
    decltype(SplineRoad::onGroup) watch;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
};
} // namespace

bool App::AlignTerrainToRoad()
{
    SplineRoad* road = sc ? sc->road : nullptr;
    Ogre::Terra* ter = CurTerrain();
    btCollisionWorld* world = physics.World();
    if (!road || road->selection.empty() || !ter || !world || ter->getWidth() != ter->getDepth()) return false;
    Ogre::Timer all;

    const int n = int(ter->getWidth());
    const Ogre::Vector3 o = ter->getTerrainOrigin();
    const float w = ter->getXZDimensions().x;
    const float cx = o.x + w * 0.5f, cz = o.z + ter->getXZDimensions().y * 0.5f;
    int hits = 0;
    {
        // Every segment a little wider; only the selected ones collide.
        SelectedCollision selected(*road, *world);
        road->wMul = 1.f;
        road->wAdd = pSet->alignWidthAdd;
        road->RebuildRoad(true, true);
        world->updateAabbs();

        Ogre::Timer rays;
        hits = AlignToSurface(ter->editHeights(), n, w, pSet->alignSmooth,
                              [&](float x, float z, float& y)
                              {
                                  x += cx, z += cz; // renderer (x, y, z) is physics (x, -z, y)
                                  const btVector3 from(x, -z, 2000.f), to(x, -z, -2750.f);
                                  RayResult ray(from, to);
                                  world->rayTest(from, to, ray);
                                  if (!ray.hasHit()) return false;
                                  y = ray.point.z();
                                  return true;
                              });
        LogO(":::* Time rays  Hmap: " + std::to_string(n) + "  " +
             vl::FloatToStr(float(rays.getMilliseconds()), 0, 3) + " ms  hits " + std::to_string(hits));
    }

    // Its own width and collision come back with the rebuild in a later frame; the
    // points stay on the terrain they now shape.
    ter->updateHeightRect(0, 0, uint32_t(n), uint32_t(n));
    DirtyRect d;
    d.x1 = d.z1 = n;
    CopyHeightsToTrack(d);
    for (int i : road->selection)
        if (i >= 0 && i < road->getNumPoints()) road->mP[size_t(i)].onTer = true;
    road->RequestRebuild(true);
    LogO(":::* Time Ter Align: " + vl::FloatToStr(float(all.getMilliseconds()), 0, 3) + " ms");
    return hits > 0;
}
