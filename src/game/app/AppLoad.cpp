#include "game/app/App.h"
#include "game/app/AppHudHost.h"
#include "game/app/PlayedSetup.h"
#include "game/app/PreviewScissor.h"
#include "game/app/RaceAids.h"
#include "game/camera/ChaseCamera.h"
#include "game/car/CarModel.h"
#include "vehicle/CarPreview.h"
#include "game/gui/CGui.h"
#include "common/gui/CGuiCom.h"
#include "game/hud/Hud.h"
#include "game/replay/ReplayLoad.h"
#include "game/view/GameViews.h"
#include "common/TrackDir.h"
#include "scene/Grass.h"
#include "render/Atmosphere.h"
#include "render/Views.h"
#include "common/LoadHeap.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/data/DataSets.h"
#include "scene/SceneTrackEnv.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "vehicle/SimNames.h"
#include "network/P2PGameClient.h"
#include "Terra/Terra.h"
#include <OgreCamera.h>
#include <OgreLight.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <cassert>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <string>

namespace
{
// The main thread's CPU time: on a loaded machine it tells the load's own work from the waits.
long ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return long(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The main thread's page faults: new memory the load touches first, a cost of its own.
long ThreadFaults()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Logs how long one loading stage took and when it ended since the load began, so a
// slow load shows its part in the log: what lies between two stages is the frame drawn.
class StageTime
{
public:
    StageTime(int s, const std::chrono::steady_clock::time_point& loadStart)
        : stage(s), start(std::chrono::steady_clock::now()), cpuStart(ThreadCpuMs()), faultsStart(ThreadFaults()),
          loadStart(loadStart)
    {
    }
    ~StageTime()
    {
        const auto now = std::chrono::steady_clock::now();
        const auto ms = [&](auto from) { return std::to_string(int(std::chrono::duration<double, std::milli>(now - from).count())); };
        const long cpu = ThreadCpuMs();
        LogO(":::* Time load stage " + std::to_string(stage) + ": " + ms(start) + " ms (cpu " +
             std::to_string(cpu - cpuStart) + "), at " + ms(loadStart) + " ms, main thread cpu " + std::to_string(cpu) +
             " ms, faults " + std::to_string(ThreadFaults() - faultsStart) + " / " + std::to_string(ThreadFaults()));
    }
    StageTime(const StageTime&) = delete;
    StageTime& operator=(const StageTime&) = delete;

private:
    int stage;
    std::chrono::steady_clock::time_point start;
    long cpuStart;                                          // the main thread's, to tell work from waits
    long faultsStart;
    const std::chrono::steady_clock::time_point& loadStart; // set by the first stage
};

// How far past the heap's top its pages are made ahead of a stage and the frame after
// it: the terrain, road, objects and trees make most of a load's memory (a forest
// track's trees 60 MB); made and not used, a page is resident until the load's end.
size_t LoadHeapAheadOfStage(int stage) { return size_t(stage >= 4 && stage <= 7 ? 64 : 24) << 20; }
} // namespace

bool App::NewGame(bool forceTrackReload, bool perfTestGame)
{
    assert(pSet);
    const bool guiWasShown = guiShown;
    backdrop = false; // any start is a race of its own; the menu's backdrop sets it again
    perfTest = perfTestGame;
    guiShown = false;

    simLoop.BeginLoading(pSet->thread_sleep);
    framesAfterLoad = 0;

    // The played setup is replaced only once the track is known to exist:
    // a failed start leaves the running race as it was.
    GameSetup next;
    const bool careerHold = MakePlayedSetup(*this, next);
    const std::string dir = ::TrackDir(next.track, next.track_user);
    if (dir.empty() || !PathManager::FileExists(dir + "scene.xml"))
    {
        simLoop.EndLoading();
        framesAfterLoad = FramesRaceRunning;
        guiShown = guiWasShown;
        LogO("TRACK doesn't exist !!");
        LogO("!Error: track not found: " + next.track + (next.track_user ? " *user*" : "") +
             "\nPath: " + dir);
        if (gui && (next.champ_num >= 0 || next.chall_num >= 0 || next.collect_num >= 0)) gui->ClearCareerEvent();
        return false;
    }
    trackChanged = forceTrackReload || next.track != loadedTrack || next.track_user != loadedTrackUser;
    pSet->game = next;
    SetCareerHold(careerHold, careerHold, false);
    lapRace.raceEndHanded = false;
    lapRace.ownFinished = false;
    raceEndKind = 0;
    loadingFinishedPending = false;
    loadingTrackDir = dir;
    if (gameSim)
    {
        if (perfTest)
            gameSim->perfTest.Begin();
        else
            gameSim->perfTest.running = false;
    }
    if (hud) hud->Show(true); // and the replay windows and the pointer with it, while the race loads
    loadStage = LoadingFirstStage;
    loadingBar = 0;
    replayCarOffset = 0;
    return true;
}

void App::RunLoadingStage()
{
    assert(loading && loadStage >= LoadingFirstStage && loadStage <= LoadingLastStage);
    const StageTime time(loadStage, loadStart);
    LoadHeapAhead(LoadHeapAheadOfStage(loadStage));
    switch (loadStage)
    {
    case 0: LoadCleanUp(); break;
    case 1: LoadGame(); break;
    case 2: LoadScene(); break;
    case 3: LoadCars(); break;
    case 4: LoadTerrain(); break;
    case 5: LoadRoad(); break;
    case 6: LoadObjects(); break;
    case 7: LoadTrees(); break;
    case 17: LoadMisc(); break;
    case LoadingLastStage:
        FinishLoading();
        loadingBar = LoadingStageBar(loadStage);
        return;
    default:
        assert(loadStage >= LoadingFirstPreloadStage && loadStage <= LoadingLastPreloadStage);
        if (!backdrop) PreloadView(loadStage - LoadingFirstPreloadStage); // behind the menu nothing is shown yet
        break;
    }
    loadingBar = LoadingStageBar(loadStage);
    ++loadStage;
    loadingCaption = LoadingStageCaption(loadStage);
}

void App::LoadCleanUp()
{
    LogO("DD-- LoadCleanUp ------DD");
    if (trackChanged) LogO(">>>>----  Loading track: " + pSet->game.track + "\n");
    loadStart = std::chrono::steady_clock::now();
    DestroyHud();
    DestroyCars();
    // A race shows no track previews (16 MB): the menu's images bring them back.
    if (!backdrop) previewTextures.Free();
    LogO("DD## Destroy All track --DD");
    if (trackChanged) DestroyTrack();
    if (sc) sc->DestroyTrails();
    LogO("#### Destroy All ----");
    if (trackChanged && mSceneMgr && mWindow)
    {
        // The menu's backdrop and every node of the last track go; the race camera comes anew.
        DestroyBulletLines(); // its node and lines go with the scene: made anew after it
        raceView.Destroy(mPlatform);
        menuScene.Destroy();
        mSceneMgr->clearScene();
        MinimizeMemory(); // the last track's textures and meshes, now that nothing shows them
        FitRefractionToViews();
        raceView.Create(mSceneMgr, mWindow, *pSet, mPlatform, GamePbs(mGraphicsSystem));
        mCamera = raceView.Camera()->cam;
        CreateBulletLines();
    }
    else if (raceView.GetViews())
    {
        // The track stays: its views are made again, for the players set now, and its
        // water follows the refraction they allow.
        FitRefractionToViews();
        raceView.Rebuild(*pSet, mPlatform);
        mCamera = raceView.Camera()->cam;
        if (pSet->water_refract != waterRefractBuilt) RebuildWaterRefraction();
    }
    // after the last track's memory went back to the heap: the load's new memory comes from the top
    LogO(BeginLoadHeap(LoadHeapAheadOfStage(1)).Line());
}

void App::FitRefractionToViews()
{
    const int players = pSet->game.local_players;
    if (players > 1 && pSet->water_refract)
    {
        // the check box says so; the saved settings keep it off
        LogO("Water refraction off for " + std::to_string(players) + " players on one screen");
        pSet->water_refract = false;
        refractOffForSplit = true;
    }
    else if (players <= 1 && refractOffForSplit)
    {
        LogO("Water refraction back on for one player");
        pSet->water_refract = true;
        refractOffForSplit = false;
    }
    else
        return;
    if (guiCom) guiCom->RefreshGraphicsControls();
}

void App::RememberCameraViews()
{
    for (int i = 0; i < int(cars.size()) && i < 16; ++i)
    {
        const CarModel* c = cars[size_t(i)].get();
        if (!c || !c->camera) continue;
        const int view = c->camViewSaved != -1 ? c->camViewSaved : c->camera->GetViewIndex();
        carHost.rememberedView[i] = view + 1;
        if (i < int(pSet->cam_view.size())) pSet->cam_view[size_t(i)] = view + 1; // saved with the settings
    }
}

void App::DestroyCars()
{
    previewScissor.reset(); // a load cut short (by a new one, by the quit) ends its previews
    RememberCameraViews();
    // The car models leave before the simulation deletes the cars they point at.
    for (auto& c : cars)
        if (c) c->Destroy();
    cars.clear();
}

void App::DestroyTrack()
{
    raceView.DestroyWater();
    fluidBodies.Destroy(); // out of the physics world before the world is cleared
    if (atmosphere && raceView.GetViews()) raceView.GetViews()->RemoveListener(atmosphere.get());
    atmosphere.reset();
    if (sc) sc->DestroyTrackContent(false, mSceneMgr != nullptr);
}

void App::LoadGame()
{
    const GameSetup& g = pSet->game;
    if (gameSim) gameSim->ClearGame(trackChanged);
    if (gameSim && gui && gui->bReloadSimData) // the mode chosen in the menu: its tires, surfaces, suspensions
    {
        gui->bReloadSimData = false;
        gameSim->ReloadSimData();
        if (!trackChanged && scene && surfaceMap) FillSurfaceMap(); // the kept track reads the new surfaces
    }
    loadedTrack = g.track;
    loadedTrackUser = g.track_user;
    if (!gameSim || !scene) return;

    if (trackChanged)
    {
        scene->surf_map = &gameSim->data.surfaceMap;
        scene->LoadXml(loadingTrackDir + "scene.xml");
        if (scene->denyReversed) pSet->game.trk_reverse = false;
    }
    gameSim->trackAsphalt = scene->asphalt;
    gameSim->trackDamageMul = scene->damageMul;
    gameSim->env = TrackEnvOf(*scene, sc && sc->data ? sc->data->fluids.get() : nullptr);
    gameSim->ApplySettings();
    gameSim->config.carPreview = carPreviewMode.load(); // a previewed car stands still from the start

    // The start side follows the road of the track being played.
    {
        SplineRoad first;
        reverseStart = first.LoadFile(loadingTrackDir + "road.xml", false) && !first.isLooped && g.trk_reverse;
    }
    FillCarHost();
    const RaceAids aids = PlayedRaceAids(*this); // the sim cars load with them; a slider applying the settings keeps them
    gameSim->absAllowed = aids.abs, gameSim->tcsAllowed = aids.tcs;
    // A network race: one local player (car 0) and one car per peer, each at the
    // start slot of its player id; the player with id 0 takes the own id's car.
    P2PGameClient* net = gameClient;
    // The replay of a network race: every player's car and name as the race had them, one view.
    const bool netReplay = !net && replayPending && replay.networked && replay.numPlayers > 0;
    const int players = net         ? std::min(int(net->getPeerCount()) + 1, MaxNetCars)
                        : netReplay ? std::min({int(replay.numPlayers), int(replay.cars.size()), MaxNetCars})
                                    : std::clamp(g.local_players, 1, GameSetup::MaxLocalPlayers);
    const int me = net ? std::max(0, int(net->getOwnId())) : 0;
    for (int i = 0; i < players; ++i)
    {
        int slot = i;
        std::string car = i < GameSetup::MaxLocalPlayers ? g.car[size_t(i)] : std::string();
        std::string nick;
        if (netReplay)
        {
            car = replay.cars[size_t(i)];
            nick = size_t(i) < replay.nicks.size() ? replay.nicks[size_t(i)] : std::string();
        }
        else if (net)
        {
            slot = i == 0 ? me : (i == me ? 0 : i);
            if (i == 0)
                nick = pSet->nickname;
            else
            {
                const PeerInfo peer = net->getPeer(int8_t(slot));
                car = peer.car, nick = peer.name;
            }
        }
        if (net && i > 0 && !simnames::IsKnownCar(g.sim_mode, car))
        {
            // a peer's car we don't have: shown as our own, so every player keeps the car of its id
            LogO("!Network: a player's car is not installed here, shown as " + g.car[0]);
            car = g.car[0];
        }
        if (!simnames::IsKnownCar(g.sim_mode, car))
        {
            LogO("!Error: unknown car \"" + car + "\" for player " + std::to_string(i) + ", not loaded");
            continue;
        }
        const bool remote = (net || netReplay) && i > 0; // a peer's car, or its replayed drive
        vl::render::CameraRec* cam = remote ? nullptr : raceView.Camera(i);
        auto model = std::make_unique<CarModel>(int(cars.size()), i, remote ? CMT_Remote : CMT_Local, car, cam,
                                                &carHost);
        if (net || netReplay) model->nickName = nick;
        if ((net || netReplay) && i > 0 && !nick.empty() && hud)
        {
            model->nickText = hud->CreateNickText(i, nick); // placed over the car each frame
            LogO("Name tag: " + nick);
        }
        model->Load(slot, reverseStart);
        cars.push_back(std::move(model));
    }
    // a network race waits for every player's load; the start signal lets it go
    const float preTime = net ? 2.f : g.pre_time;
    gameSim->StartTrack(preTime, scene->sAmbient, scene->sAmbVol);
    if (net) gameSim->lapTimer.hold = true, gameSim->lapTimer.holdRunsWorld = false;
    gameSim->SetReverb(scene->revSet.normal);
}

void App::FillCarHost()
{
    carHost.sim = gameSim.get();
    carHost.settings = pSet;
    carHost.scene = scene;
    carHost.terrains = sc.get();
    carHost.sceneMgr = mSceneMgr;
    carHost.pbs = LitMaterials();
    carHost.road = sc ? sc->road : nullptr;
    carHost.menuShown = guiShown;
    carHost.networked = gameClient != nullptr;
    carHost.challengeBeamOff = !PlayedRaceAids(*this).beam; // the beam is then never made
    carHost.carPath = [this](const std::string& car, bool gameFile)
    {
        std::string path;
        if (gui) gui->GetCarPath(&path, nullptr, nullptr, car, gameFile);
        return path;
    };
}

void App::LoadScene()
{
    // one weather for each player view, made again when their count changes on the same track
    if (sc) sc->SetWeatherViews(raceView.ViewCount());
    if (trackChanged && sc && mSceneMgr)
    {
        sc->CreateSky();
        // the lit and terrain shaders take fog and wind from the atmosphere block alone
        if (sc->atmo && raceView.GetViews())
        {
            atmosphere = std::make_unique<vl::render::Atmosphere>(mSceneMgr);
            raceView.GetViews()->AddListener(atmosphere.get());
        }
        sc->CreateEmitters(false);
    }
}

void App::LoadCars()
{
    poses.Reset();
    for (int i = 0; i < int(cars.size()) && mSceneMgr; ++i)
    {
        CarModel& c = *cars[size_t(i)];
        c.Create();
        const int view = i < 16 ? carHost.rememberedView[i] : 0; // index + 1, 0 none
        if (c.camera && view > 0) c.camera->SetViewIndex(view - 1);
    }
    if (!trackChanged && gameSim) gameSim->resetObjectsRequested = true;
    if (gameSim) PrepareRecordings();
}

void App::LoadObjects()
{
    collectCount = collectCountPrev = 0;
    collectPrize = -2;
    collectTally.Take(); // a count the last track's final tick left is not this race's
    if (!trackChanged || !sc || !mSceneMgr) return;
    sc->CreateObjects();
    const int groups = PlayedCollectionGroups();
    if (groups) sc->CreateCollectibles(groups);
    pSet->game.collect_all = groups ? sc->CollectiblesTotal() : 0;
    sc->CreateFields();
}

void App::LoadTrees()
{
    if (trackChanged && sc && mSceneMgr)
    {
        sc->LoadRoadDens();
        sc->CreateTrees();
        if (sc->grass && !backdrop) // light behind the menu: grass comes with the first race
        {
            sc->grass->sceneMgr = mSceneMgr;
            sc->grass->terrain = sc->ter;
            sc->grass->Create(this);
            // Trees and grass keep their own copies: the image (4 MB on a 1024 map) goes,
            // and a vegetation rebuild reads the file again.
            sc->imgRoad.reset();
            sc->imgRoadSize = 0;
        }
    }
    // A start below the ground is raised above it.
    for (auto& c : cars)
    {
        if (!c->car || !sc || !sc->ter) continue;
        float p[3] = {float(c->car->startPos.x), float(c->car->startPos.y), float(c->car->startPos.z)};
        const float h = sc->TerrainHeight(p[0], -p[1]);
        if (p[2] - h - 0.5f < 0.f) p[2] = h + 0.5f + (pSet->game.sim_mode == "easy" ? -0.1f : 0.9f);
        c->car->SetStartPosition(p);
    }
}

void App::LoadMisc()
{
    if (previewScissor)
        LogO("Preview frames: " + std::to_string(previewScissor->QueuesCut()) +
             " render queues shaded in the middle rect");
    previewScissor.reset(); // the race's frames draw whole
    for (auto& c : cars) c->ResetTrails();
    // The preload's far sight and detail go: the race sees as far and as finely as set.
    if (vl::render::CameraRec* rec = raceView.Camera(); rec && rec->cam)
    {
        rec->cam->setFarClipDistance(pSet->view_distance);
        rec->cam->setLodBias(pSet->lod_bias);
    }
}

void App::FinishLoading()
{
    FillCarHost();
    simLoop.EndLoading();
    const bool collection = pSet->game.collect_num >= 0;
    for (auto& c : cars)
    {
        c->chkChanged = true;
        if (collection) continue;
        c->needStartBox = true;
        c->hudFade = 1.f;
    }
    const RaceAids aids = PlayedRaceAids(*this);
    if (pSet->game.chall_num >= 0) LogO(aids.LogLine());
    if (hud) hud->race.arrowsAllowed = aids.arrow, hud->race.minimapAllowed = aids.minimap;
    LoadHud();
}

void App::StepAfterLoad()
{
    const PostLoadFrame f = StepFramesAfterLoad(framesAfterLoad);
    framesAfterLoad = f.framesAfterLoad;
    if (f.showStageWindow) loadingFinishedPending = true;
    if (f.raceStarts)
    {
        LogO("Race started: " + loadedTrack);
        if (const std::string l = EndLoadHeap(); !l.empty()) LogO(l);
        // The replay's controls, with or without a HUD; a lesson's text waits for its first caption.
        HudReplayWindows w = AppHudHost(*this).ReplayWindows();
        w.lessonText = nullptr;
        ShowReplayWindows(w, false);
        frameTimes.SetLoad(std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count());
    }
}

void App::PreloadView(int view)
{
    assert(view >= 0 && view <= LoadingLastPreloadStage - LoadingFirstPreloadStage);
    // Local cars' lights blink through the views so their shaders are made too.
    if (pSet->li_car)
        for (auto& c : cars)
            if (c->type == CMT_Local)
                for (auto& l : c->lights)
                    if (l.light && l.kind != LI_Under) l.light->setVisible(view != 3 && view != 8);

    vl::render::CameraRec* rec = raceView.Camera();
    if (!rec || !rec->node || !sc || !sc->ter) return;
    const float c = 0.3f * (scene && !scene->tds.empty() ? scene->tds[0].fTerWorldSize : 0.f);
    const auto height = [&](float x, float z) { return sc->ter->heightAtXZ(x, z); };
    Ogre::Vector3 pos;
    Ogre::Quaternion rot;
    if (view < 4)
    {
        pos = {0.f, height(0.f, 0.f) + 10.f, 0.f};
        rot.FromAngleAxis(Ogre::Degree(float(view) * 90.f), Ogre::Vector3::UNIT_Y);
    }
    else if (view < 8)
    {
        const float x = view < 6 ? c : -c, z = view % 2 == 0 ? c : -c;
        pos = {x, height(x, z) + 2.f * c, z};
        rot.FromAngleAxis(Ogre::Degree(-90.f), Ogre::Vector3::UNIT_X);
    }
    else
    {
        pos = {0.f, height(0.f, 0.f) + 4.f * c, 0.f};
        rot.FromAngleAxis(Ogre::Degree(-90.f), Ogre::Vector3::UNIT_Z);
        if (!cars.empty()) cars.front()->SetPaint();
    }
    guiShown = view >= 4 && view < 8; // the menu's materials are drawn with the scene
    if (!previewScissor && mSceneMgr)
        if (Ogre::Viewport* vp = raceView.Viewport(0)) previewScissor = std::make_shared<PreviewScissor>(*mSceneMgr, *vp);
    rec->node->setPosition(pos);
    rec->node->setOrientation(rot);
    rec->cam->setFarClipDistance(100000.f);
    rec->cam->setLodBias(3.f);
    LogO("Preload cam: " + std::to_string(view) + "  pos " + std::to_string(pos.x) + " " +
         std::to_string(pos.y) + " " + std::to_string(pos.z));
}
