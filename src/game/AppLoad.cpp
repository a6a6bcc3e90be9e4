/*
 * Starts a race and loads it in stages. NewGame checks that the track exists and sets the first
 * stage, then RunLoadingStage does one stage per call until FinishLoading ends the loading state.
 * trackChanged, decided in NewGame, tells the stages whether to rebuild the track or to keep it
 * and replace only the cars. The order matters: the old cars go before the old track, and LoadGame
 * reads the scene file before LoadScene uses its sky. StepAfterLoad then counts the first frames
 * until the race is reported as started.
 */
#include "App.h"
#include "CarModel.h"
#include "TrackDir.h"
#include "Terra/TerrainSetup.h"
#include "common/Log.h"
#include "common/PathManager.h"
#include "common/Settings.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "vehicle/SimNames.h"
#include <OgreMaterialManager.h>
#include <algorithm>
#include <cassert>

// Returning true means only that the stages are set up, not that anything is loaded. On false no
// stage is started and the played setup is unchanged. Needs pSet.
bool App::NewGame(bool forceTrackReload, bool perfTestGame)
{
    assert(pSet);
    const bool guiWasShown = guiShown;
    perfTest = perfTestGame;
    guiShown = false;

    // Must be paired with EndLoading on every way out: the failure branch below does it at once, a
    // successful start leaves it to FinishLoading.
    simLoop.BeginLoading(pSet->thread_sleep);
    framesAfterLoad = 0;

    // The played setup is replaced only once the track is known to exist:
    // a failed start leaves the running race as it was.
    const GameSetup& next = keepGameSetup ? pSet->game : pSet->gui;
    // Good for one start only, and used up even when the track turns out to be missing.
    keepGameSetup = false;
    const std::string dir = ::TrackDir(next.track, next.track_user);
    // The empty check comes first, because an empty folder would make this look for scene.xml in
    // the working directory.
    if (dir.empty() || !PathManager::FileExists(dir + "scene.xml"))
    {
        // Takes back the loading state, the frame count and the hidden menu, so that the earlier
        // race goes on as before.
        simLoop.EndLoading();
        framesAfterLoad = FramesRaceRunning;
        guiShown = guiWasShown;
        LogO("TRACK doesn't exist !!");
        LogO("!Error: track not found: " + next.track + (next.track_user ? " *user*" : "") +
             "\nPath: " + dir);
        return false;
    }
    // A track is known by its name and its user flag together: a user track with the same name as
    // the loaded one counts as a change. Restarting the loaded track without force gives false,
    // and its scenery is kept.
    trackChanged = forceTrackReload || next.track != loadedTrack || next.track_user != loadedTrackUser;
    // next may already be the played setup, when keepGameSetup was set, and then there is nothing
    // to copy.
    if (&next != &pSet->game) pSet->game = next;
    loadingTrackDir = dir;
    if (gameSim)
    {
        if (perfTest)
            gameSim->perfTest.Begin();
        else
            gameSim->perfTest.running = false;
    }
    loadStage = LoadingFirstStage;
    loadingBar = 0;
    return true;
}

// Expects loading to be on and the stage within range. Numbers without a case, such as 6, only
// write a log line and still move the bar on.
void App::RunLoadingStage()
{
    assert(loading && loadStage >= LoadingFirstStage && loadStage <= LoadingLastStage);
    switch (loadStage)
    {
    case 0: LoadCleanUp(); break;
    case 1: LoadGame(); break;
    case 2: LoadScene(); break;
    case 3: LoadCars(); break;
    case 4: LoadTerrain(); break;
    case 5: LoadRoad(); break;
    case 7: LoadTrees(); break;
    case 17: LoadMisc(); break;
    case LoadingLastStage:
        FinishLoading();
        loadingBar = LoadingStageBar(loadStage);
        // Leaves before the increment, so loadStage stays at the last stage and no caption is
        // asked for one beyond it.
        return;
    default:
        LogO("Loading stage " + std::to_string(loadStage) + ": " + loadingCaption);
        break;
    }
    // The bar belongs to the stage just done, the caption to the one coming: after stage 4 the bar
    // is that of 4 and the caption that of 5.
    loadingBar = LoadingStageBar(loadStage);
    ++loadStage;
    loadingCaption = LoadingStageCaption(loadStage);
}

// The cars always go, the track only when it changes. Trails are dropped in both cases since they
// belong to the cars just removed.
void App::LoadCleanUp()
{
    LogO("DD-- LoadCleanUp ------DD");
    if (trackChanged) LogO(">>>>----  Loading track: " + pSet->game.track + "\n");
    DestroyCars();
    LogO("DD## Destroy All track --DD");
    if (trackChanged) DestroyTrack();
    if (sc) sc->DestroyTrails();
    LogO("#### Destroy All ----");
    if (trackChanged && mSceneMgr && mWindow)
    {
        // The menu's backdrop and every node of the last track go; the race camera comes anew.
        raceView.Destroy();
        // The views are destroyed before clearScene removes the nodes under them. mCamera must
        // then be set again, as it would still point at the old race camera.
        menuScene.Destroy();
        mSceneMgr->clearScene();
        raceView.Create(mSceneMgr, mWindow);
        mCamera = raceView.Camera()->cam;
    }
}

void App::DestroyCars()
{
    // The car models leave before the simulation deletes the cars they point at.
    for (auto& c : cars)
        if (c) c->Destroy();
    cars.clear();
}

void App::DestroyTrack()
{
    if (sc)
    {
        sc->DestroyObjects(true);
        sc->DestroyCollectibles(true);
        sc->DestroyFields(true);
        sc->DestroyRoads(); // before the physics world is cleared: the roads free their own collision
        sc->DestroyEmitters(true);
        if (mSceneMgr) sc->DestroySky();
        // ter and roadTer are cleared together with the list, so that no pointer to a removed
        // terrain is left for later stages.
        sc->terrains.clear();
        sc->ter = nullptr;
        sc->roadTer = nullptr;
    }
    terrainSetup.reset(); // removes its heightfields from the world itself
}

// Clears the old game, reads the scene when the track is new, hands its values to the simulation
// and builds one model for each local player with a known car. The simulation's track is started
// last, when the cars are in place.
void App::LoadGame()
{
    const GameSetup& g = pSet->game;
    if (gameSim) gameSim->ClearGame(trackChanged);
    loadedTrack = g.track;
    loadedTrackUser = g.track_user;
    if (!gameSim || !scene) return;

    if (trackChanged)
    {
        // Set before LoadXml, so the scene has the simulation's surface map while it reads the
        // file.
        scene->surf_map = &gameSim->data.surfaceMap;
        scene->LoadXml(loadingTrackDir + "scene.xml");
        // g refers to this same setup, so the reverseStart test further down already sees the
        // cleared flag.
        if (scene->denyReversed) pSet->game.trk_reverse = false;
    }
    gameSim->trackAsphalt = scene->asphalt;
    gameSim->trackDamageMul = scene->damageMul;
    // The scene holds gravity as a positive amount and the simulation wants it pointing down: 9.8
    // becomes -9.8.
    gameSim->env.gravity = -scene->gravity;
    gameSim->ApplySettings();

    // The start side follows the road of the track being played.
    {
        // The road is read into a temporary only to learn whether it is looped. The start is
        // reversed just when the file loads, the road is open and reverse was chosen; a looped
        // road gives false even with reverse on.
        SplineRoad first;
        reverseStart = first.LoadFile(loadingTrackDir + "road.xml", false) && !first.isLooped && g.trk_reverse;
    }
    FillCarHost();
    // Keeps the loop inside the car array: 0 players still gives one.
    const int players = std::clamp(g.local_players, 1, GameSetup::MaxLocalPlayers);
    for (int i = 0; i < players; ++i)
    {
        const std::string& car = g.car[size_t(i)];
        if (!simnames::IsKnownCar(g.sim_mode, car))
        {
            LogO("!Error: unknown car \"" + car + "\" for player " + std::to_string(i) + ", not loaded");
            continue;
        }
        vl::render::CameraRec* cam = i == 0 ? raceView.Camera() : nullptr;
        // The index in cars and the player number can differ: if player 0's car is unknown, player
        // 1's model gets index 0. Each model is given the address of the one shared carHost, which
        // is why FillCarHost runs before this loop.
        auto model = std::make_unique<CarModel>(int(cars.size()), i, CMT_Local, car, cam, &carHost);
        model->Load(i, reverseStart);
        cars.push_back(std::move(model));
    }
    const float preTime = g.pre_time;
    gameSim->StartTrack(preTime, scene->sAmbient, scene->sAmbVol);
}

void App::FillCarHost()
{
    carHost.sim = gameSim.get();
    carHost.settings = pSet;
    carHost.scene = scene;
    carHost.sceneMgr = mSceneMgr;
    carHost.road = sc ? sc->road : nullptr;
    carHost.menuShown = guiShown;
}

// On an unchanged track the sky and emitters are still there, as DestroyTrack was skipped.
void App::LoadScene()
{
    if (trackChanged && sc && mSceneMgr)
    {
        // Without its material a dome would be drawn with the fallback one: only the sun then.
        if (!scene->skyMtr.empty() && Ogre::MaterialManager::getSingleton().resourceExists(scene->skyMtr))
            sc->CreateSky();
        else
        {
            LogO("!Sky material \"" + scene->skyMtr + "\" not found, sky not drawn");
            sc->CreateSun();
        }
        sc->CreateEmitters(false);
    }
}

void App::LoadCars()
{
    // Drops poses left from the previous cars, so the new models do not start from them.
    poses.Reset();
    for (auto& c : cars)
        if (mSceneMgr) c->Create();
    // A kept track still has its objects where the last race left them, so the simulation is asked
    // to put them back.
    if (!trackChanged && gameSim) gameSim->resetObjectsRequested = true;
}

void App::LoadTrees()
{
    if (trackChanged && sc && mSceneMgr)
    {
        sc->LoadRoadDens();
        sc->CreateTrees();
    }
    // A start below the ground is raised above it.
    for (auto& c : cars)
    {
        if (!c->car || !terrainSetup) continue;
        float p[3] = {float(c->car->startPos.x), float(c->car->startPos.y), float(c->car->startPos.z)};
        // The terrain is looked up with the sign of the car's second coordinate turned, as its
        // axis runs the other way there.
        const float h = terrainSetup->TerrainHeight(p[0], -p[1]);
        // The start needs half a unit of room above the ground. With ground at 10 and a start at
        // 10.2 the difference is -0.3, so the car is raised to 10 + 0.5 + 0.9 = 11.4, or to 10.4
        // in "easy" mode. A start at 10.5 or higher stays.
        if (p[2] - h - 0.5f < 0.f)
        {
            p[2] = h + 0.5f + (pSet->game.sim_mode == "easy" ? -0.1f : 0.9f);
            c->car->SetStartPosition(p);
        }
    }
}

void App::LoadMisc()
{
    for (auto& c : cars) c->ResetTrails();
}

void App::FinishLoading()
{
    // Filled again because the road pointer and the menu flag copied in LoadGame may have changed
    // during the stages since.
    FillCarHost();
    simLoop.EndLoading();
    for (auto& c : cars) c->chkChanged = true;
}

// framesAfterLoad starts at 0 in NewGame, and StepFramesAfterLoad returns its next value along
// with what is due on this frame.
void App::StepAfterLoad()
{
    const PostLoadFrame f = StepFramesAfterLoad(framesAfterLoad);
    framesAfterLoad = f.framesAfterLoad;
    if (f.showStageWindow) loadingFinishedPending = true;
    if (f.raceStarts) LogO("Race started: " + loadedTrack);
}
