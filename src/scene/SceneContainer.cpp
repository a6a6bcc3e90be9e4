/*
 * Owns the parts of a loaded track and frees them. The data sets, scene description, grass and
 * tree reloader live as long as the container, while track content goes through the destroy calls,
 * which empty their lists and null their slots so that a track can be built again.
 * DestroyTrackContent runs the whole teardown in one fixed order, with flags to keep the pace
 * notes and trails or the sky.
 */
#include "common/scene/SceneContainer.h"
#include "BulletWorldOffset.h"
#include "Grass.h"
#include "TreeBatchReload.h"
#include "common/log/Log.h"
#include "common/data/DataSets.h"
#include "common/road/PaceNotes.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneHost.h"
#include <OgreImage.h>
#include <cassert>

SceneContainer::SceneContainer(SceneHost* host, const TerrainSwitches& switches)
    : app(host), terrainSwitches(switches)
{
    data = std::make_unique<vl::DataSets>();
    scn = std::make_unique<vl::Scene>();
    grass = std::make_unique<Grass>();
    grass->scene = this;
    treeReloader = std::make_unique<treebatch::Reloader>();
    if (app)
    {
        grass->sceneMgr = app->SceneMgr();
        grass->settings = &app->Com();
    }
}

SceneContainer::~SceneContainer()
{
    grass.reset();
    scn.reset();
    data.reset();
    for (SplineRoad* t : trail) delete t;
    for (PaceNotes* p : pace) delete p;
    grid.Destroy();
}

void SceneContainer::DestroyRoads()
{
    for (SplineRoad* r : roads)
    {
        assert(r);
        r->Destroy();
        delete r; // made by the road stage, owned here once listed
    }
    roads.clear();
    roadIdx = 0;
    road = nullptr;
    grid.Destroy();
}

void SceneContainer::DestroyTrail(int i)
{
    // An empty slot is left alone and a freed one is nulled, so the call can be repeated, and
    // CreateTrailOf uses it to clear a slot first.
    assert(i >= 0 && i < kViews);
    if (!trail[i]) return;
    trail[i]->Destroy();
    delete trail[i];
    trail[i] = nullptr;
}

void SceneContainer::DestroyTrails()
{
    for (int i = 0; i < kViews; ++i) DestroyTrail(i);
}

void SceneContainer::DestroyPace()
{
    // Bound by reference so that nulling p empties the slot itself and not a copy of the pointer.
    for (PaceNotes*& p : pace)
    {
        if (!p) continue;
        p->Destroy();
        delete p;
        p = nullptr;
    }
}

void SceneContainer::DestroyTrackContent(bool paceAndTrails, bool sky)
{
    DestroyRoadDens();
    if (grass) grass->Destroy();
    DestroyTrees();
    DestroyObjects(true);
    DestroyCollectibles(true);
    DestroyFields(true);
    DestroyRoads();
    if (paceAndTrails) DestroyPace(), DestroyTrails();
    DestroyTerrains();
    DestroyEmitters(true);
    if (sky) DestroySky();
}
