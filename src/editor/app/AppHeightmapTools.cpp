// The terrain tab's whole-heightmap tools: a new flat heightmap, half or double the
// samples, and a shift by whole samples. Each goes through the working copy, so a
// failed write leaves the terrain as it was.
#include "app/App.h"
#include "Terra/HeightmapWriter.h"
#include "common/log/Log.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/TerrainData.h"

vl::TerrainData* App::CurTerrainData()
{
    if (!scene || terIndex < 0 || terIndex >= int(scene->tds.size())) return nullptr;
    return &scene->tds[size_t(terIndex)];
}

bool App::ReplaceHeights(std::vector<float>& h, int side, float triangle)
{
    vl::TerrainData* td = CurTerrainData();
    if (!td || side < 2 || h.size() != size_t(side) * size_t(side)) return false;
    if (!WriteHeightmap(h.data(), h.size() * sizeof(float), false, true)) return false;
    sc->DestroyBulletTerrains(); // the heightfield reads the old heights in place
    td->hfHeight.swap(h);
    td->iTerSize = side;
    // An odd side is one vertex more than the grid, as a heightmap file of that size reads.
    const bool odd = side % 2 == 1;
    td->iVertsX = odd ? side - 1 : side;
    td->ofsZ = odd ? triangle : 0.f;
    td->fTriangleSize = triangle;
    td->fTerWorldSize = float(td->iVertsX) * triangle;
    RequestUpdateTrack();
    return true;
}

bool App::HeightmapNew(int side)
{
    const vl::TerrainData* td = CurTerrainData();
    if (!td || side < 2) return false;
    std::vector<float> h(size_t(side) * size_t(side), 0.f);
    return ReplaceHeights(h, side, td->fTriangleSize);
}

bool App::HeightmapHalf()
{
    const vl::TerrainData* td = CurTerrainData();
    if (!td || td->iTerSize <= 128 || td->hfHeight.size() < size_t(td->iTerSize) * size_t(td->iTerSize))
        return false;
    std::vector<float> h = vl::HeightmapHalf(td->hfHeight, td->iTerSize);
    return ReplaceHeights(h, td->iTerSize / 2, td->fTriangleSize * 2.f); // the same world area
}

bool App::HeightmapDouble()
{
    const vl::TerrainData* td = CurTerrainData();
    if (!td || td->iTerSize > 4095 || td->hfHeight.size() < size_t(td->iTerSize) * size_t(td->iTerSize))
        return false;
    std::vector<float> h = vl::HeightmapDouble(td->hfHeight, td->iTerSize);
    return ReplaceHeights(h, td->iTerSize * 2, td->fTriangleSize);
}

bool App::HeightmapMove(int dx, int dy)
{
    const vl::TerrainData* td = CurTerrainData();
    const int s = td ? td->iTerSize : 0;
    if (!td || s < 2 || td->hfHeight.size() < size_t(s) * size_t(s)) return false;
    const float t = td->fTriangleSize;
    std::vector<float> h = vl::HeightmapMove(td->hfHeight, s, dx, dy);
    if (!ReplaceHeights(h, s, t)) return false;
    // The road goes with its terrain.
    if (SplineRoad* road = sc ? sc->road : nullptr)
    {
        const Ogre::Vector3 ofs(float(dy) * t, 0.f, float(-dx) * t);
        for (int i = 0; i < road->getNumPoints(); ++i) road->MovePoint(i, ofs);
        road->RequestRebuild(true);
    }
    LogO("TER+ Moved heightmap by " + std::to_string(dx) + " " + std::to_string(dy));
    return true;
}
