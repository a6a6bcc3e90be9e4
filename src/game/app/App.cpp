#include "game/app/App.h"
#include "common/gui/GuiPopup.h"
#include "game/gui/input/InputPage.h"
#include "network/P2PGameClient.h"
#include "game/app/keys/AppKeysGui.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "game/car/CarModel.h"
#include "game/view/GameViews.h"
#include "game/app/GameGuiComHost.h"
#include "game/app/LoadingViews.h"
#include "game/hud/Hud.h"
#include "game/replay/ReplayPage.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/MainLoop.h"
#include "common/AxisConvert.h"
#include "common/CmdLineArgs.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/LoadSettings.h"
#include "common/data/DataSets.h"
#include "common/gui/CGuiCom.h"
#include "common/settings/Settings.h"
#include "common/road/RoadCameraOgre.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include "render/Atmosphere.h"
#include "render/TexFilter.h"
#include "vehicle/BtOgreDebugDrawer.h"
#include "vehicle/GameSim.h"
#include "vehicle/TrackSurfaceMap.h"
#include <MyGUI.h>
#include <MyGUI_OgrePlatform.h>
#include <OgreEntity.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <OgreResourceGroupManager.h>
#include <filesystem>

App::App() : runOptions(ParseRunOptions(CmdLineArgs())), surfaceMap(std::make_unique<TrackSurfaceMap>())
{
    axes::InitFixedRotations();
}

App::~App()
{
    DeleteNetClients();
    StopSimThread();
    DestroyBulletLines();
    DeleteHud(); // its widgets go before the GUI
    // Whatever destroyScene left: cars before the simulation, the track before the world.
    cars.clear();
    sc.reset();
    fluidBodies.Destroy(); // out of the world before it goes
    gameSim.reset();
    playerInput.reset();
    DestroyMyGui();
    delete pSet;
    pSet = nullptr;
}

void App::UpdateAtmosphere(float dt)
{
    if (!sc || !mSceneMgr || !sc->sun) return;
    sc->UpdateSun(dt);
    // the second side point stands for both until the car's next pose makes them again
    if (!cars.empty()) cars.front()->sidePos1 = cars.front()->sidePos2;
    if (atmosphere && sc->atmo) atmosphere->values = vl::render::AtmosphereValuesFrom(*sc->atmo);
    if (loading || framesAfterLoad != FramesRaceRunning || !raceView.GetViews()) return;
    // rain and snow fall around each player's camera
    const auto& cams = raceView.GetViews()->ViewCameras();
    for (size_t v = 0; v < cams.size(); ++v) sc->UpdateWeather(cams[v].cam, int(v), dt > 0.f ? 1.f / dt : 0.f);
}

void App::ApplyTexFilter(Ogre::MovableObject* item) const
{
    if (pSet) vl::render::ApplyTexFilter(dynamic_cast<Ogre::Entity*>(item), pSet->tex_filter, pSet->anisotropy);
}

bool App::FirstCar(CarInfo& out) const
{
    if (cars.empty() || !cars.front()->ndMain) return false;
    const CarModel& m = *cars.front();
    out.fluidIndex = m.camFluid;
    out.fluidDepth = m.camFluidDepth;
    out.side1 = m.sidePos1;
    out.side2 = m.sidePos2;
    return true;
}

const SettingsCom& App::Com() const
{
    assert(pSet);
    return *pSet;
}

const GameSetup& App::Played() const
{
    assert(pSet);
    return pSet->game;
}

btDynamicsWorld* App::Physics() const
{
    return gameSim ? gameSim->physics.GetWorld() : nullptr;
}

void App::ResetObjects()
{
    if (sc) sc->ResetObjects();
}

void App::Load()
{
    assert(pSet);
    for (const std::string& l : CmdLineArgLines(CmdLineArgs())) LogO(l);
    joysticks.OpenAll(); // before the controller files: their identifiers come from it
    LogO("@@@@ Init game, sounds ----");
    gameSim = std::make_unique<GameSim>(pSet);
    gameSim->app = this;
    gameSim->Start();
    sc = std::make_unique<SceneContainer>(this, TerrainSwitches{}); // the horizons setting decides, no debug view
    scene = sc->scn.get();
    CreateInput();
    gameSim->ReloadSimData();
    LoadDataSets();
    if (!guiCom)
    {
        guiComHost = std::make_unique<GameGuiComHost>(this);
        guiCom = std::make_unique<CGuiCom>(guiComHost.get());
    }
    StartSimThread();
}

void App::LoadDataSets()
{
    // The tables the scene content reads: presets, collisions, fluids, collections.
    sc->data->Load(&gameSim->data.surfaceMap, false);
    scene->pFluidsXml = sc->data->fluids.get();
    scene->pReverbsXml = sc->data->reverbs.get();
    SetLitMaterialFluids(LitMaterials(), scene->pFluidsXml, pSet->water_refract);
}

void App::createScene()
{
    LogO(">>>>>>>> Init VL --------");
    mRoot = mGraphicsSystem->getRoot();
    mWindow = mGraphicsSystem->getRenderWindow();
    mSceneMgr = mGraphicsSystem->getSceneManager();
    std::string args = "A--- Cmd line args:";
    for (const auto& a : CmdLineArgs()) args += " " + a;
    LogO(args);

    // The views of the races are made with the scene; the menu's ground shows through the first.
    raceView.Create(mSceneMgr, mWindow, *pSet, nullptr, GamePbs(mGraphicsSystem));
    raceView.SetTreeBatches([this]() { return sc ? &sc->vegetItems : nullptr; });
    raceView.SetRoads([this]() { return sc ? &sc->roads : nullptr; }, [this]() { return pSet ? pSet->road_dist : 1.f; });
    menuScene.Create(mSceneMgr, *raceView.Camera(), raceView.Viewport());
    mCamera = menuScene.GetCamera();
    if (LoadStartupData())
    {
        Quit(); // no frame is drawn: the program tears down and ends with the tool's code
        return;
    }
    Load();
    CreateBulletLines();
    InitMyGui();
    if (mPlatform) mPlatform->getRenderManagerPtr()->setActiveViewport(raceView.GetViews()->GuiViewportIndex());
    if (mGui) guiCom->CreateFonts(); // before any widget uses them: making a font again frees the old one
    CreateFpsText();
    CreateHud();
    CreateLoadingScreen();
    CreateGameGui();
    LogO(">>>>>>>> Init VL done ----");
    if (pSet->autostart && NewGame(false, false))
    {
        guiShown = false;
        gui->ToggleGui(false);
    }
    else if (!runOptions.replay.empty() && StartReplay(runOptions.replay) != ReplayStart::Started)
        LogO("!Error: can't play the replay " + runOptions.replay);
    else if (!pSet->autostart && runOptions.replay.empty())
        StartMenuBackdrop();
}

void App::update(float timeSinceLast)
{
    frameTime = timeSinceLast;
    guiShownNow = guiShown;
    guiOrWindowShownNow = IsGuiShown();
    // the simulation thread pauses for the tweak window on its own tabs
    tweakShown = IsTweakWndShown();
    tweakTab = gui && gui->tabTweak && gui->tabTweak->getIndexSelected() != MyGUI::ITEM_NONE
                   ? int(gui->tabTweak->getIndexSelected())
                   : 0;
    if (playerInput)
        playerInput->HandleInput(
            [&]
            {
                if (inputGlobal) inputGlobal->update(timeSinceLast);
                for (auto& p : inputPlayers)
                    if (p) p->update(timeSinceLast);
            });
    if (gui) gui->GuiUpdate();
    if (gui) gui->UpdateNetGui();
    SyncGuiWindows();
    LayOutGui();
    if (loading) RunLoadingStage();
    if (!loading) StepAfterLoad();
    if (raceView.GetViews())
        SetViewsDrawnWhileLoading(*raceView.GetViews(), !backdrop, loading, loadStage - 1, framesAfterLoad);
    // a network race: the end of the load goes to the game client, not to a stage window
    if (loadingFinishedPending && gameClient)
    {
        loadingFinishedPending = false;
        gameClient->loadingFinished();
    }
    if (!loading) UpdateCareer();
    if (!runOptions.frameTimes.empty() && framesAfterLoad == FramesRaceRunning && frameTimes.Load() >= 0.0)
        frameTimes.Lap();
    if (simLoop.LockStep() && simThread.joinable()) simLoop.StepOnce(timeSinceLast); // the frame's simulation time
    carHost.menuShown = guiShown;
    carHost.ctrlHeld = ctrlHeld;
    carHost.shiftHeld = shiftHeld;
    if (gameSim && framesAfterLoad == FramesRaceRunning) updatePoses(timeSinceLast);
    raceView.Update(); // the reflection cubemap and SSAO's camera
    if (!loading && framesAfterLoad == FramesRaceRunning && sc)
        raceView.LogDetail(sc->ter, sc->grass.get(), &sc->vegetItems);
    UpdateReplayPlayback(timeSinceLast);
    if (inputPage) inputPage->Update();
    if (inputPage && guiShown && pSet->menu == MenuOptions && mWndTabsOpts && mWndTabsOpts->getIndexSelected() == 2)
        inputPage->UpdateBars();
    UpdateListKeys();
    UpdateTireEdit();
    UpdateHud(timeSinceLast);
    UpdateBulletLines();
    fpsVegetation = sc ? sc->vegetCount : 0;
    UpdateFpsText(timeSinceLast);
    UpdateRoadsFrame(timeSinceLast);
    UpdateAtmosphere(timeSinceLast);
    menuScene.Update(timeSinceLast);
    raceView.UpdateAspect();
    UpdateLoadingScreen(!backdrop && (loading || framesAfterLoad >= 0), loadingCaption, loadingBar);
    if (runOptions.frames > 0)
    {
        // The last frame is drawn here without a swap, so that it can be read back.
        if (++framesDone >= runOptions.frames)
        {
            if (!runOptions.screenshot.empty()) SaveScreenshot();
            Quit();
        }
    }
}

void App::SaveScreenshot() { SaveWindowScreenshot(mWindow, runOptions.screenshot); }

void App::destroyScene()
{
    DeleteNetClients(); // first: their callbacks land in the GUI
    LogO("DD-- destroyScene ------DD");
    StopSimThread(); // from here no simulation pass runs
    if (!runOptions.frameTimes.empty() && !frameTimes.Write(runOptions.frameTimes))
        LogO("!Error: can't write the frame times to " + runOptions.frameTimes);
    DestroyBulletLines();
    DestroyHud();
    DestroyCars();
    if (sc)
    {
        DestroyTrack();
        sc->DestroyPace();
        sc->DestroyTrails();
    }
    if (gameSim) gameSim->End(); // saves the settings
    LogO(">>>>>>>> Destroy VL ----");
    DestroyGameGui();
    replayPage.reset();
    DestroyMyGui();
    CloseJoysticks();
    raceView.Destroy();
    menuScene.Destroy();
    previewTextures.Release();
    gameSim.reset();
    LogO(">>>>>>>> Destroy VL done ----");
}
