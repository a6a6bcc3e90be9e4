// Terrain alignment to the road: the current terrain takes the height of the selected
// part of the current road, built a little wider for it, where a vertical ray meets it.
// Only that part collides for the rays; the next plain rebuild takes its collision away.
#include "app/App.h"
#include "Terra/Terra.h"
#include "common/gui/TextFormat.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/TerrainData.h"
#include "common/settings/EditorSettings.h"
#include "terrain/BrushOps.h"
#include "terrain/TerrainAlign.h"
#include <OgreTimer.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>

namespace
{
// Road and pipe surfaces stop the ray; terrains, objects and walls let it pass, so it
// ends on the upper selected surface where roads cross.
bool IsRoadSurface(const btCollisionObject* o)
{
    return o && o->getUserIndex() >= 0x100 && o->getUserIndex() < 0x300;
}

class RayResult : public btCollisionWorld::RayResultCallback
{
public:
    RayResult(const btVector3& from, const btVector3& to) : from(from), to(to) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override
    {
        if (!IsRoadSurface(r.m_collisionObject)) return 1.f;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        point.setInterpolate3(from, to, r.m_hitFraction);
        return r.m_hitFraction;
    }
    btVector3 from, to, point;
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
        // Every segment a little wider; only the selected ones collide, each built on its
        // own so that no merged piece reaches into segments that are not selected.
        const bool merge = road->merge;
        road->merge = false;
        road->wMul = 1.f;
        road->wAdd = pSet->alignWidthAdd;
        road->RebuildRoad(true, true);
        road->merge = merge;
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

    // Its own width comes back, and the collision goes, with the rebuild in a later frame;
    // the points stay on the terrain they now shape.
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
