// The track's load, update and save cycle, run one frame after its request.
#include "app/App.h"
#include "render/MemoryTrim.h"
#include "render/WaterFluids.h"
#include "export/ExportRoR.h"
#include "OgreCommon/GraphicsSystem.h"
#include "Terra/HeightmapFile.h"
#include "Terra/Terra.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include "common/road/RoadCameraOgre.h"
#include "common/road/RoadFiles.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "checks/SceneTerrainHeights.h"
#include "checks/TrackWarnings.h"
#include "files/TrackFiles.h"
#include "gui/CGui.h"
#include "common/gui/CGuiCom.h"
#include "scene/Grass.h"
#include "render/Atmosphere.h"
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreTimer.h>
#include <btBulletDynamicsCommon.h>
#include <SDL_video.h>
#include <fstream>

namespace
{
constexpr int MaxRoadFiles = 20; // stale road files are looked for up to this many
const char* const ObjectsGroup = Ogre::RGN_DEFAULT;
} // namespace

void App::RequestLoadTrack()
{
    trackRequest.Ask(TrackRequest::Load);
    ShowStatus("#{Loading}...", 0.3f, 0.6f, 1.f);
}

void App::RequestUpdateTrack()
{
    if (!sc || !sc->ter) return;
    trackRequest.Ask(TrackRequest::Update);
    ShowStatus("#{Updating}...", 0.2f, 1.f, 0.5f);
}

void App::RequestSaveTrack()
{
    if (!sc || !sc->ter) return; // nothing built: nothing to save
    if (!pSet->allowSave && !pSet->trackUser)
    {
        // The game's own tracks stay as shipped unless the author allows it.
        ShowStatus("#{Track} - #{RplSave}: #{CantSaveOrgTrack}", 1.f, 0.3f, 0.2f);
        return;
    }
    trackRequest.Ask(TrackRequest::Save);
    ShowStatus("#{Saving}...", 1.f, 0.4f, 0.1f);
    if (pSet->checkSave) CheckTrackWarnings();
}

void App::CheckTrackWarnings()
{
    if (!sc || !scene) return;
    const SceneTerrainHeights heights(sc.get());
    CheckWarnings(warnings, {*scene, sc->roads, heights, pSet->vegetOn});
}

void App::UpdateWindowTitle()
{
    if (!mGraphicsSystem || !mGraphicsSystem->getSdlWindow() || !pSet) return;
    const std::string title = "VL Editor  track: " + pSet->track + (pSet->trackUser ? "  *user*" : "");
    SDL_SetWindowTitle(mGraphicsSystem->getSdlWindow(), title.c_str());
}

void App::DeleteWorkHeightmaps()
{
    const std::string dir = TrackDir();
    if (dir.empty() || !sc) return;
    const int count = int(sc->terrains.size()) + (scene ? int(scene->tds.size()) : 0);
    for (int i = 0; i <= count; ++i) trackfiles::FileDelete(vl::HeightmapFileName(dir, i, true));
    sc->editedTerrain = -1;
}

void App::DestroyTrack()
{
    if (atmosphere && views) views->RemoveListener(atmosphere.get());
    atmosphere.reset();
    DestroyRtts();
    if (fluidsView) fluidsView->DestroyFluids(); // before the scene manager clears what it holds
    if (sc) sc->DestroyTrackContent(true, mSceneMgr != nullptr);
}

void App::CreateSky()
{
    // Without its material a dome would be drawn with the fallback one: only the sun then.
    if (!scene->skyMtr.empty() && Ogre::MaterialManager::getSingleton().resourceExists(scene->skyMtr))
        sc->CreateSky();
    else
    {
        LogO("!Sky material \"" + scene->skyMtr + "\" not found, sky not drawn");
        sc->CreateSun();
    }
    // the lit and terrain shaders take fog and wind from the atmosphere block alone
    if (!sc->atmo || !views || atmosphere) return;
    atmosphere = std::make_unique<vl::render::Atmosphere>(mSceneMgr);
    views->AddListener(atmosphere.get());
}

void App::RebuildSky()
{
    if (!sc || !mSceneMgr) return;
    if (atmosphere && views) views->RemoveListener(atmosphere.get());
    atmosphere.reset();
    sc->DestroySky();
    CreateSky();
}

void App::RebuildVegetation(bool trees, bool grass)
{
    if (!sc || !pSet->vegetOn) return;
    if (!sc->imgRoad) sc->LoadRoadDens(); // trees and grass both keep off the roads
    if (trees)
    {
        // The scene plants with the densities of the race; the editor's are its own options.
        played.trees = pSet->trees, played.bushes = pSet->bushes;
        sc->DestroyTrees();
        sc->CreateTrees();
    }
    if (grass && sc->grass)
    {
        sc->grass->Destroy();
        sc->grass->sceneMgr = mSceneMgr;
        sc->grass->terrain = sc->ter;
        sc->grass->Create(this);
    }
}

void App::LoadTrack()
{
    Ogre::Timer timer;
    const std::string dir = TrackDir();
    if (dir.empty())
    {
        ShowStatus("#{Track}: " + pSet->track + " ?", 1.f, 0.2f, 0.2f);
        LogO("!Error: the track name is no plain folder name: " + pSet->track);
        return;
    }
    DeleteWorkHeightmaps();
    DestroyTrack();

    // The track's own meshes and textures, instead of the last track's.
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    if (!objectsPath.empty()) rgm.removeResourceLocation(objectsPath, ObjectsGroup);
    LogO("------  Loading track: " + pSet->track);
    objectsPath = dir + "objects";
    if (PathManager::FileExists(objectsPath)) rgm.addResourceLocation(objectsPath, "FileSystem", ObjectsGroup, false, true);
    else objectsPath.clear();
    LogO("DD== MinimizeMemory ====DD"); // what the last track left and nothing draws any more
    LogO(vl::render::MemoryTrimLine(vl::render::MemoryTrim().Run()));

    loadedDir = dir;
    scene->LoadXml(dir + "scene.xml");
    savedTerrains = int(scene->tds.size());
    physics.Create();
    UpdateWindowTitle();

    CreateSky();
    sc->CreateEmitters(false); // with set.emitters
    sc->CreateTerrains(true);
    sc->CreateBulletTerrains();

    LoadRoads();
    CreatePaceNotes();
    if (pSet->trail_show) CreateTrail();
    sc->CreateObjects();
    UpdateObjectsGlow(); // a selection kept over the load glows on the new items
    sc->CreateCollectibles(~0); // every group: the editor shows them all
    sc->CreateFields();
    fluidsRefresh = true;
    RebuildVegetation(true, true);
    CreateRtts();
    ++trackLoads;
    if (terIndex >= int(scene->tds.size())) terIndex = 0;
    if (gui)
        gui->terrainTab.UpdateTerrainGui(), gui->exportPage.Update(), gui->UpdateGameRules(), gui->UpdateScenePages(),
            gui->SetGuiFromRoad();
    // The track page's details read the built road's figures now that it is there.
    if (gui && gui->Initialised() && gui->Com()) gui->Com()->ReadTrackInfo();
    ShowStatus("#{Loaded}", 0.5f, 0.7f, 1.f);
    if (pSet->checkLoad) CheckTrackWarnings();
    if (pSet->rorExportOnLoad && exporter) exporter->ExportTrack();
    LogO(":::> Time Load Track: " + std::to_string(int(timer.getMilliseconds())) + " ms");
}

void App::LoadRoads()
{
    std::vector<std::string> listing;
    PathManager::DirList(loadedDir, listing, "xml");
    sc->grid.sceneMgr = mSceneMgr;
    for (const std::string& file : NumberedRoadFiles(listing))
    {
        LogO("C~~R create road " + std::to_string(sc->roads.size()) + " from: " + file);
        auto* road = new SplineRoad;
        road->Setup(RoadMarkerMesh, pSet->roadSphr, sc->roadTer, mSceneMgr, roadCamera.get(), int(sc->roads.size()));
        road->SetPhysics(physics.World());
        road->SetGrid(&sc->grid);
        road->editorPreview = true; // the map views draw its density and preview items
        road->collideOnRequest = true; // collision only for simulated objects and the alignment
        sc->roads.push_back(road); // owned by the container from here
        if (road->LoadFile(loadedDir + file, true)) road->RebuildRoad(false, true);
    }
    sc->roadIdx = 0;
    sc->road = sc->roads.empty() ? nullptr : sc->roads.front();
    if (!sc->roads.empty() && mSceneMgr) sc->grid.Create();
}

bool App::WriteHeightmaps(bool workingCopies)
{
    if (!sc || !scene) return false;
    bool ok = true;
    for (size_t i = 0; i < sc->terrains.size() && i < scene->tds.size(); ++i)
    {
        if (!sc->terrains[i]) continue;
        const vl::TerrainData& td = scene->tds[i];
        const size_t n = size_t(td.iTerSize) * size_t(td.iTerSize);
        if (td.hfHeight.size() < n) continue; // never loaded
        const std::string file = vl::HeightmapFileName(loadedDir, int(i), workingCopies);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(td.hfHeight.data()), std::streamsize(n * sizeof(float)));
        out.close();
        if (!out)
        {
            LogO("!Error: can't write heightmap " + file);
            ok = false;
            continue;
        }
        LogO("TER+ New Hmap  " + std::to_string(n * sizeof(float)) + "  " + file);
    }
    return ok;
}

bool App::SaveTrack()
{
    const std::string dir = loadedDir;
    std::vector<std::string> failed;
    if (dir.empty() || !trackfiles::DirCreate(dir + "objects") || !trackfiles::DirCreate(dir + "preview"))
        failed.push_back("folder");
    if (failed.empty())
    {
        if (!WriteHeightmaps(false)) failed.push_back("heightmap");
        else // heightmaps past the terrains are those of deleted terrains
        {
            for (int i = int(scene->tds.size()); i < savedTerrains; ++i)
                trackfiles::FileDelete(vl::HeightmapFileName(dir, i, false));
            savedTerrains = int(scene->tds.size());
        }
        for (size_t i = 0; i < sc->roads.size(); ++i)
            if (!sc->roads[i]->SaveFile(dir + RoadFileName(int(i)))) failed.push_back(RoadFileName(int(i)));
        // Road files past the saved roads are those of removed roads.
        if (failed.empty())
            for (int i = int(sc->roads.size()); i < MaxRoadFiles; ++i)
                trackfiles::FileDelete(dir + RoadFileName(i));
        if (!scene->SaveXml(dir + "scene.xml")) failed.push_back("scene.xml");
        if (!SaveRttImages()) failed.push_back("previews");
    }
    if (!failed.empty())
    {
        // The working copies stay: they still hold what could not be saved.
        std::string what;
        for (const std::string& f : failed) what += " " + f;
        LogO("!Error: saving track " + pSet->track + " failed:" + what);
        ShowStatus("#{RplSave} !" + what, 1.f, 0.2f, 0.2f);
        return false;
    }
    DeleteWorkHeightmaps();
    ShowStatus("#{Saved}", 1.f, 0.6f, 0.2f);
    return true;
}

void App::UpdateTrack()
{
    // The heights in memory are what was edited; the working copies keep them on disk
    // until the save writes the heightmaps.
    WriteHeightmaps(true);
    sc->DestroyRoadDens();
    if (sc->grass) sc->grass->Destroy();
    sc->DestroyTrees();
    sc->DestroyTerrains();
    sc->CreateTerrains(false);
    sc->CreateBulletTerrains();
    for (size_t i = 0; i < sc->roads.size(); ++i)
    {
        // The new terrains are new objects: the roads measure against them.
        sc->roads[i]->Setup(RoadMarkerMesh, pSet->roadSphr, sc->roadTer, mSceneMgr, roadCamera.get(), int(i));
        sc->roads[i]->RebuildRoad(false, true);
    }
    CreatePaceNotes(); // they stand on the new terrains
    RebuildVegetation(true, true);
    DestroyRtts(); // the maps cover the new terrain's size
    CreateRtts();
    if (gui) gui->terrainTab.UpdateTerrainGui(), gui->UpdateGameRules(), gui->UpdateScenePages(), gui->SetGuiFromRoad();
    ShowStatus("#{Updated}", 0.5f, 1.f, 0.7f);
}
