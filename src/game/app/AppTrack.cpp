// The track's ground at load: terrains with their collision, the surfaces ray hits
// find, and the roads.
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/DataSets.h"
#include "common/road/RoadCameraOgre.h"
#include "common/road/RoadFiles.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "vehicle/TrackSurfaceMap.h"
#include "Terra/Terra.h"
#include <algorithm>

namespace
{
int SurfaceId(const std::map<std::string, int>& names, const std::string& name)
{
    const auto it = names.find(name);
    if (it != names.end()) return it->second - 1;
    LogO("!Surface \"" + name + "\" unknown, the default is used");
    return -1;
}
} // namespace

void App::LoadTerrain()
{
    if (!trackChanged || !gameSim || !sc) return;
    const vl::FluidsXml* fluids = sc->data ? sc->data->fluids.get() : nullptr;
    raceView.CreateWater(scene->fluids, fluids);
    waterRefractBuilt = pSet->water_refract; // the rivers follow in this load's road stage
    fluidBodies.Create(scene->fluids, fluids, Physics());
    sc->CreateTerrains(true);
    sc->CreateBulletTerrains();
    FillSurfaceMap();
}

void App::RebuildWaterRefraction()
{
    LogO(std::string("Water made again with") + (pSet->water_refract ? "" : "out") + " refraction");
    waterRefractBuilt = pSet->water_refract;
    if (!sc || !scene) return;
    raceView.CreateWater(scene->fluids, sc->data ? sc->data->fluids.get() : nullptr);
    for (SplineRoad* r : sc->roads)
        if (r->type == RoadType::River)
        {
            r->refract = pSet->water_refract;
            r->RebuildRoad(false, true);
        }
}

void App::FillSurfaceMap()
{
    TrackSurfaceMap& m = *surfaceMap;
    m = TrackSurfaceMap{};
    m.surfaces = &gameSim->data.surfaces;
    const auto& names = gameSim->data.surfaceMap;
    for (const auto& l : scene->roadLayers) m.roadLayerSurf.push_back(SurfaceId(names, l.surfName));
    m.road1mtr = scene->road1mtr;
    if (!scene->tds.empty())
    {
        const vl::TerrainData& td = scene->tds[0];
        for (int i : td.layers) m.terrainLayerSurf.push_back(SurfaceId(names, td.layersAll[i].surfName));
        // an untagged shape stands on the terrain's first layer of the file, used or not
        m.terrainFirstSurf = SurfaceId(names, td.layersAll[0].surfName);
        m.terrainWorldSize = td.fTerWorldSize;
    }
    // which layer rules each cell of the first terrain: its surface under the wheels
    if (sc->ter && !sc->ter->getBlendLayers().empty())
    {
        m.blendSize = int(sc->ter->getWidth());
        m.blend = sc->ter->getBlendLayers();
    }
    gameSim->physics.surfaceMap = &m;
}

void App::SimDataReloaded()
{
    // no load runs while a pass does: the scene's layers stand still
    if (scene && gameSim && surfaceMap) FillSurfaceMap();
}

void App::SaveUserTracks()
{
    if (sc && sc->data) sc->data->SaveUserTracks();
}

void App::LoadRoad()
{
    CreateRoadsAtLoad();
    // Boost fuel by the road's length.
    if (!sc || !sc->road) return;
    const GameSetup& g = pSet->game;
    float fuel = sc->road->st.length * 0.001f * g.boost_per_km;
    fuel = std::min(std::max(fuel, g.boost_min), g.boost_max);
    for (auto& c : cars)
        if (c->car) c->car->dynamics.boostFuel = c->car->dynamics.boostFuelStart = fuel;
}

void App::LoadRoads()
{
    std::vector<std::string> listing;
    PathManager::DirList(loadingTrackDir, listing, "xml");
    btCollisionWorld* world = gameSim ? gameSim->physics.GetWorld() : nullptr;
    for (const std::string& file : OrderRoadFiles(listing))
    {
        LogO("C~~R Creating road " + std::to_string(sc->roads.size()) + " from: " + file);
        auto* road = new SplineRoad;
        road->Setup("", 0.7f, sc->roadTer, mSceneMgr, roadCamera.get(), int(sc->roads.size()));
        if (world) road->SetPhysics(world);
        sc->roads.push_back(road); // owned by the container from here
        road->LoadFile(loadingTrackDir + file, true);
    }
    sc->roadIdx = 0;
    sc->road = sc->roads.empty() ? nullptr : sc->roads.front();
}
