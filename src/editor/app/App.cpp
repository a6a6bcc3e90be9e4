#include "app/App.h"
#include "render/WaterFluids.h"
#include "Terra/TerrainSetup.h"
#include "Terra/Hlms/HlmsTerra.h"
#include "checks/AllTracks.h"
#include "OgreCommon/GraphicsSystem.h"
#include "common/AxisConvert.h"
#include "common/CmdLineArgs.h"
#include "common/PathManager.h"
#include "common/TrackDir.h"
#include "common/data/DataSets.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MyGuiStart.h"
#include "common/log/Log.h"
#include "common/road/RoadCameraOgre.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "common/settings/LoadSettings.h"
#include "export/ExportRoR.h"
#include "gui/CGui.h"
#include "gui/GuiPress.h"
#include "gui/GuiTour.h"
#include "gui/BrushWindow.h"
#include "render/Atmosphere.h"
#include "render/HlmsPbs.h"
#include "render/TexFilter.h"
#include "render/Rtss.h"
#include "render/SelectionGlow.h"
#include "render/Views.h"
#include <MyGUI.h>
#include <MyGUI_OgrePlatform.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>
#include <btBulletDynamicsCommon.h>
#include <cassert>

App::App(EditorSettings* settings) : pSet(settings), runOptions(ParseRunOptions(CmdLineArgs()))
{
    axes::InitFixedRotations();
}

App::~App()
{
    brushWnd.reset(); // its widgets before the GUI
    // Whatever destroyScene left: the track before its physics world.
    exporter.reset();
    fluidsView.reset();
    sc.reset();
    physics.Destroy();
    if (gui) gui->DestroyGui();
    StopMyGui(mPlatform, mGui);
}

const SettingsCom& App::Com() const
{
    assert(pSet);
    return *pSet;
}

btDynamicsWorld* App::Physics() const { return physics.World(); }

void App::ApplyTexFilter(Ogre::MovableObject* item) const
{
    if (pSet) vl::render::ApplyTexFilter(dynamic_cast<Ogre::Entity*>(item), pSet->tex_filter, pSet->anisotropy);
}

bool App::FogSwitch() const { return pSet && pSet->fog; }

bool App::EmittersShown() const { return pSet && pSet->emitters; }

std::string App::TrackDir() const
{
    return pSet ? ::TrackDir(pSet->track, pSet->trackUser) : std::string();
}

vl::render::HlmsPbs* App::LitMaterials() const
{
    return mGraphicsSystem ? dynamic_cast<vl::render::HlmsPbs*>(mGraphicsSystem->getHlmsPbs()) : nullptr;
}

vl::HlmsTerra* App::TerrainMaterials() const
{
    return mGraphicsSystem ? dynamic_cast<vl::HlmsTerra*>(mGraphicsSystem->getHlmsTerra()) : nullptr;
}

void App::CreateView()
{
    views = std::make_unique<vl::render::Views>(mSceneMgr, mWindow);
    vl::render::ViewOptions o;
    o.players = 1;
    o.viewDist = pSet->view_distance;
    o.lodBias = pSet->lod_bias;
    views->CreateWorkspaces(o);
    cameraRec = views->ViewCamera(0);
    mCamera = cameraRec ? cameraRec->cam : nullptr;
}

void App::createScene()
{
    LogO(">>>>>>>> Init VL ed --------");
    Ogre::Timer timer;
    const auto& args = CmdLineArgs();
    for (const std::string& l : CmdLineArgLines(args)) LogO(l);
    LogO(">>>> Init editor ----");

    mRoot = mGraphicsSystem->getRoot();
    mWindow = mGraphicsSystem->getRenderWindow();
    mSceneMgr = mGraphicsSystem->getSceneManager();
    selectionGlow = std::make_unique<vl::render::SelectionGlow>(mSceneMgr);

    TerrainSwitches terrains;
    terrains.allHorizons = true; // an author edits every terrain, whatever the horizons setting
    sc = std::make_unique<SceneContainer>(this, terrains);
    scene = sc->scn.get();
    // The data tables of the scene content; the editor checks no drivability.
    LoadSurfaces();
    scene->surf_map = &surfaces.surfaceMap;
    sc->data->Load(&surfaces.surfaceMap, false);
    scene->pFluidsXml = sc->data->fluids.get();
    scene->pReverbsXml = sc->data->reverbs.get();
    LogO(":::* Time load xmls: " + std::to_string(int(timer.getMilliseconds())) + " ms");

    if (pSet->start_in_main) pSet->inMain = true;
    guiShown = false;
    cameraMode = true;

    CreateView(); // the GUI draws in the view's top viewport
    vl::render::UseRtss(views->GuiViewport()); // the map quads' plain materials
    prvScene.Create(mRoot, &pSet->prvRotSpeed);
    StartMyGui(mPlatform, mGui, mWindow, mSceneMgr, PathManager::UserConfigDir + "/MyGUI_ed.log", pSet->language);
    mPlatform->getRenderManagerPtr()->setActiveViewport(views->GuiViewportIndex());
    gui = std::make_unique<CGui>(this);
    if (mGui) gui->CreateFonts(); // before any widget: making a font again frees the one its texts use
    brushWnd = std::make_unique<BrushWindow>(*this); // before the GUI, which shows it as a mode window
    if (!brushWnd->Create(mGui, PathManager::UserConfigDir, PathManager::GameConfigDir)) brushWnd.reset();
    gui->InitGui(mGui); // also the fonts of the info boxes
    info.Create(mGui, pSet->camPos, pSet->inputBar);
    if (gui->Com()) gui->Com()->TrackListResize(); // the input bar made just now goes to its place
    UpdateBrushPreview();
    for (const std::string& a : args)
        if (a.rfind("--gui-tour=", 0) == 0)
        {
            tour = std::make_unique<GuiTour>();
            if (!tour->Start(a.substr(11), this, gui.get())) tour.reset();
        }
        else if (a.rfind("--gui-press=", 0) == 0)
        {
            press = std::make_unique<GuiPress>();
            if (!press->Start(a.substr(12), this, gui.get())) press.reset();
        }

    // Maintenance runs over all tracks end the program: no track, no editing.
    batchExit = RunAllTracksChecks({*sc->data, &surfaces.surfaceMap, warnings, pSet->vegetOn});
    if (batchExit >= 0)
    {
        Quit();
        return;
    }

    // Camera where the last run left it.
    mCamera->setNearClipDistance(0.1f);
    mCamera->setFarClipDistance(pSet->view_distance);
    mCamera->setLodBias(pSet->lod_bias);
    cameraRec->node->setPosition(pSet->camPx, pSet->camPy, pSet->camPz);
    Ogre::Vector3 dir(pSet->camDx, pSet->camDy, pSet->camDz);
    if (dir.squaredLength() < 1e-12f) dir = Ogre::Vector3::UNIT_Z;
    cameraRec->node->setDirection(dir.normalisedCopy(), Ogre::Node::TS_WORLD);
    roadCamera = std::make_unique<RoadCameraOgre>(&mCamera);

    exporter = std::make_unique<ExportRoR>(pSet, sc.get(), &exportLog);
    exporter->surfaces = &surfaces.surfaces;
    exportLog.CountIn(&warnings);
    exportLog.status = [this](const std::string& t, float r, float g, float b) { ShowStatus(t, r, g, b); };

    cursors.Create(mSceneMgr);
    // The last track is opened at once; the menu shows over it when the editor starts in it.
    RequestLoadTrack();
    LogO(">>>>>>>> Init VL ed done ----");
}

void App::destroyScene()
{
    LogO("DD-- destroyScene ------DD");
    exporter.reset();
    if (batchExit < 0) // a batch run changes nothing of the user's
    {
        StoreCameraToSettings();
        if (pSet) pSet->Save(GetSettingsPath(true, false));
        if (sc && sc->data) sc->data->SaveUserTracks(); // the ratings and bookmarks of the track page
    }
    DestroyTrack();
    DestroyHudQuads();
    prvScene.Destroy();
    fluidsView.reset();
    DestroyNewObjectPreview();
    physics.Destroy();
    info.Destroy(mGui);
    tour.reset();
    press.reset();
    brushWnd.reset(); // its widgets go with the GUI
    if (gui) gui->DestroyGui();
    StopMyGui(mPlatform, mGui);
    views.reset();
    selectionGlow.reset(); // while its scene manager lives
    cameraRec = nullptr;
    mCamera = nullptr;
}

void App::StoreCameraToSettings()
{
    if (!cameraRec || !pSet) return;
    Ogre::Vector3 p = cameraRec->node->getPosition();
    Ogre::Vector3 d = cameraRec->node->getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z;
    if (gui) gui->TopView(p, d); // the top view is left: the camera from before it is kept
    pSet->camPx = p.x, pSet->camPy = p.y, pSet->camPz = p.z;
    pSet->camDx = d.x, pSet->camDy = d.y, pSet->camDz = d.z;
}

void App::SetEditMode(EditMode m)
{
    const bool previewCam = (editMode == EditMode::PreviewCam) != (m == EditMode::PreviewCam);
    editMode = m;
    if (gui) gui->UpdateModeWindows();
    if (previewCam) UpdateRttVisibility(), UpdateMinimapSize(), PreviewEmitters();
    if (!IsTerrainMode(m)) return;
    brushMode = int(m);
    UpdateBrushPreview();
}

// The preview camera shows the track's emitters as the game does, whatever set.emitters says.
void App::PreviewEmitters()
{
    if (editMode == EditMode::PreviewCam) emittersRefresh = true;
    else if (sc && pSet && !pSet->emitters) sc->DestroyEmitters(false);
}

void App::Quit()
{
    if (mGraphicsSystem) mGraphicsSystem->setQuit();
}
