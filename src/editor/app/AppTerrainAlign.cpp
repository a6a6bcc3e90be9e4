// Terrain alignment to the road: the current terrain takes the height of the selected
// part of the current road, built a little wider for it, where a vertical ray meets it.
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
// Road and pipe surfaces only: terrains, objects and walls do not stop the ray.
struct RoadRay : btCollisionWorld::ClosestRayResultCallback
{
    RoadRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o && o->getUserIndex() >= 0x100 && o->getUserIndex() < 0x300;
    }
};

// Points along the selected segments with their half width: a hit counts only near them,
// since a merged piece of road collision can span segments that are not selected.
struct SelectedStrip
{
    std::vector<Ogre::Vector3> pos;
    std::vector<float> halfW;

    void Build(const SplineRoad& road, float widthAdd)
    {
        const int n = road.getNumPoints();
        for (int seg : road.selection)
        {
            if (seg < 0 || seg >= n || (!road.isLooped && seg >= n - 1)) continue;
            for (int k = 0; k <= 16; ++k)
            {
                const float t = float(k) / 16.f;
                pos.push_back(road.Interpolate(seg, t));
                halfW.push_back(road.InterpWidth(seg, t) * 0.5f + widthAdd * 0.5f);
            }
        }
    }
    bool Near(float x, float z) const
    {
        for (size_t i = 0; i < pos.size(); ++i)
        {
            const float dx = pos[i].x - x, dz = pos[i].z - z, r = halfW[i] * 1.5f + 1.f;
            if (dx * dx + dz * dz <= r * r) return true;
        }
        return false;
    }
};
} // namespace

bool App::AlignTerrainToRoad()
{
    SplineRoad* road = sc ? sc->road : nullptr;
    Ogre::Terra* ter = CurTerrain();
    btCollisionWorld* world = physics.World();
    if (!road || road->selection.empty() || !ter || !world || ter->getWidth() != ter->getDepth()) return false;
    Ogre::Timer all;

    // Every segment a little wider, with its collision in the editor's world.
    road->wMul = 1.f;
    road->wAdd = pSet->alignWidthAdd;
    road->RebuildRoad(true, true);
    world->updateAabbs();
    SelectedStrip strip;
    strip.Build(*road, pSet->alignWidthAdd);

    const int n = int(ter->getWidth());
    const Ogre::Vector3 o = ter->getTerrainOrigin();
    const float w = ter->getXZDimensions().x;
    const float cx = o.x + w * 0.5f, cz = o.z + ter->getXZDimensions().y * 0.5f;
    Ogre::Timer rays;
    const int hits = AlignToSurface(ter->editHeights(), n, w, pSet->alignSmooth,
                                    [&](float x, float z, float& y)
                                    {
                                        x += cx, z += cz; // renderer (x, y, z) is physics (x, -z, y)
                                        const btVector3 from(x, -z, 2000.f), to(x, -z, -2750.f);
                                        RoadRay ray(from, to);
                                        world->rayTest(from, to, ray);
                                        if (!ray.hasHit() || !strip.Near(x, z)) return false;
                                        y = ray.m_hitPointWorld.z();
                                        return true;
                                    });
    LogO(":::* Time rays  Hmap: " + std::to_string(n) + "  " +
         vl::FloatToStr(float(rays.getMilliseconds()), 0, 3) + " ms  hits " + std::to_string(hits));

    // Back to its own width; the points stay on the terrain they now shape.
    road->RebuildRoad(false, true);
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
