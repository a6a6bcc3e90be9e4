/*
 * Carries out what the GUI asks of the game by passing it to the App and the objects the App
 * holds: settings, scene, race views, menu and material tweaks. Many methods are single forwards
 * that test the pointers on their way and do nothing, or return null or an empty value, when a
 * part is absent. The App is kept as a raw pointer and must outlive this object. Two methods do
 * longer work in a fixed order: RebuildVegetation holds the simulation off while trees change, and
 * ApplyVideoMode resizes the SDL window before the render window.
 */
#include "game/app/GameGuiComHost.h"
#include "scene/Grass.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/car/CarModel.h"
#include "game/gui/GuiModes.h"
#include "game/hud/HudRefTimes.h"
#include "game/hud/HudTimes.h"
#include "game/view/RaceEffects.h"
#include "game/replay/ReplayPage.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/WindowSize.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/gui/MultiList2.h"
#include "common/scene/SceneContainer.h"
#include "render/HlmsManager.h"
#include "render/HlmsPbs.h"
#include <OgreRenderWindow.h>
#include <MyGUI.h>
#include <OgreCamera.h>
#include <SDL_video.h>
#include <cassert>

// The materials helper gets a lookup instead of a pointer, so the PBS object is found when it is
// asked for and the graphics system need not exist yet. The lookup gives null while the graphics
// system or its manager is absent.
GameGuiComHost::GameGuiComHost(App* a)
    : app(a), materials([a]() -> vl::render::HlmsPbs* {
          vl::render::HlmsManager* m = a->mGraphicsSystem ? a->mGraphicsSystem->getHlmsManager() : nullptr;
          return m ? dynamic_cast<vl::render::HlmsPbs*>(m->GetHlms(vl::render::HLMS_PBS)) : nullptr;
      })
{
    assert(app);
}

Settings* GameGuiComHost::GuiSettings() const
{
    return app->pSet;
}

vl::Scene* GameGuiComHost::GuiScene() const
{
    return app->scene;
}

vl::DataSets* GameGuiComHost::GuiData() const
{
    // The data stays owned by the scene container: the pointer is good only as long as that
    // container keeps its tables.
    return app->sc ? app->sc->data.get() : nullptr;
}

std::vector<MyGUI::Widget*> GameGuiComHost::LayoutRoots() const
{
    return app->layoutRoots;
}

bool GameGuiComHost::GuiShown() const
{
    return app->guiShown;
}

bool GameGuiComHost::GuiInitialised() const
{
    return app->gui && app->gui->bGuiReady;
}

void GameGuiComHost::Quit()
{
    app->Quit();
}

void GameGuiComHost::ResizeLoadingScreen()
{
    app->ResizeLoadingScreen();
}

// The size goes to the background alone; the text only follows its visibility. Either widget may
// be absent without stopping the other.
void GameGuiComHost::SetFpsBox(bool shown, int width, int height)
{
    if (app->bckFps)
    {
        app->bckFps->setVisible(shown);
        app->bckFps->setSize(width, height);
    }
    if (app->txFps) app->txFps->setVisible(shown);
}

void GameGuiComHost::SetCameraLodBias(float bias)
{
    vl::render::Views* views = app->raceView.GetViews();
    if (views) views->SetLodBias(bias);
}

void GameGuiComHost::SetCameraFarClip(float distance)
{
    vl::render::Views* views = app->raceView.GetViews();
    if (!views) return;
    // Reaches the camera of every view, so split screen players get the same distance; entries
    // without a camera are passed over.
    for (const vl::render::CameraRec& c : views->ViewCameras())
        if (c.cam) c.cam->setFarClipDistance(distance);
}

void GameGuiComHost::UpdateSkyScale()
{
    // The container can exist with no track loaded, so both are tested.
    if (app->sc && !app->loadedTrack.empty()) app->sc->UpdateSkyScale();
}

void GameGuiComHost::UpdateTerrainLod()
{
    if (app->sc) app->sc->UpdateTerrainLod();
}

void GameGuiComHost::SetReflectCamera(float farClip, float lodBias)
{
    if (RaceEffects* e = app->raceView.Effects()) e->SetReflectCamera(farClip, lodBias);
}

void GameGuiComHost::UpdateLightsBright()
{
    for (const auto& c : app->cars)
        if (c) c->UpdateLightsBright();
}

void GameGuiComHost::ApplyShadowFilter()
{
    if (RaceEffects* e = app->raceView.Effects()) e->ApplyShadowFilter();
}

void GameGuiComHost::CreateCubeReflect()
{
    if (RaceEffects* e = app->raceView.Effects()) e->CreateCubeReflect();
}

void GameGuiComHost::RebuildVegetation()
{
    // Trees carry collision shapes: no simulation pass may run while they change.
    if (!app->sc || app->loadedTrack.empty() || app->loading) return;
    // The returns above all lie before this call, so each BeginLoading is matched by the
    // EndLoading at the end. A return added between the two would leave the simulation in its
    // loading state.
    app->simLoop.BeginLoading(app->pSet->thread_sleep);
    // The density is loaded again before the trees are made, and the old trees go before the new
    // ones come.
    app->sc->LoadRoadDens();
    app->sc->DestroyTrees();
    app->sc->CreateTrees();
    if (app->sc->grass && app->sc->grass->sceneMgr)
    {
        app->sc->grass->Destroy();
        app->sc->grass->Create(app);
    }
    app->simLoop.EndLoading();
}

void GameGuiComHost::OpenMaterialEditor()
{
    if (app->gui) app->gui->GuiShortcut(MenuMaterials, 1, -1, -1);
}

void GameGuiComHost::LoadTrackPreviews(const std::string& folder)
{
    app->LoadTrackPreviews(folder);
}

// Stores the choice first, so the track, car list and drivability updates that follow run with the
// new name and user flag in place.
void GameGuiComHost::TrackChosen(const std::string& name, bool user)
{
    CGui* g = app->gui;
    if (!g) return;
    g->chosenTrack = name;
    g->chosenTrackUser = user;
    g->SetTrackFromList();
    g->UpdateCarList();
    g->UpdateDrivability(name, user);
}

std::string GameGuiComHost::ChosenCar() const
{
    return app->pSet->gui.car[0];
}

namespace
{
// Null when the container, its data or the cars table is absent; callers have to allow for that.
const vl::CarsXml* CarsTable(const App* app)
{
    return app->sc && app->sc->data ? app->sc->data->cars.get() : nullptr;
}
} // namespace

float GameGuiComHost::CarTimeFactor() const
{
    // The leading :: picks the free function. Without it the name would find this method, which
    // takes no arguments.
    return ::CarTimeFactor(CarsTable(app), app->pSet->gui.car[0], app->pSet->gui.sim_mode);
}

float GameGuiComHost::CarsXmlTimeFactor() const
{
    const vl::CarsXml* cars = CarsTable(app);
    // Without a loaded table the factor is the default a fresh CarsXml carries, so scoring still
    // has a value to work with.
    return cars ? cars->magic : vl::CarsXml().magic;
}

float GameGuiComHost::PositionFromTime(float best, float refTime, float factor) const
{
    // A best lap is driven at speed: scored as a later lap.
    return ::PositionFromTime(best, refTime, factor, false, CarsXmlTimeFactor()).points;
}

// Entries can be null, for instance the last one when there is no replay page, so a caller must
// test each before use.
std::vector<MyGUI::Widget*> GameGuiComHost::FocusLists() const
{
    if (!app->gui) return {};
    const CGui& g = *app->gui;
    // the list keys step these lists: none of them may keep the keyboard
    return {g.carList, g.liChamps, g.liChalls, g.liStages, g.liCollect,
            app->replayPage ? app->replayPage->ListWidget() : nullptr};
}

void GameGuiComHost::SetReverseCheckVisible(bool visible)
{
    if (!app->gui) return;
    // Looked up with find, because operator[] would add an empty entry for a name that is not
    // there.
    auto it = app->gui->checks.find("ReverseOn");
    if (it != app->gui->checks.end() && it->second->button) it->second->button->setVisible(visible);
}

void GameGuiComHost::RefreshAfterPreset()
{
    CGui* g = app->gui;
    if (!g) return;
    // Brings the controls in line with values a preset has changed behind them. Names that the GUI
    // has not registered are skipped.
    for (const char* s : {"SimQuality", "Particles", "Trails"})
        if (auto it = g->sliders.find(s); it != g->sliders.end()) it->second->Update();
    for (const char* c : {"ParticlesOn", "TrailsOn"})
        if (auto it = g->checks.find(c); it != g->checks.end()) it->second->Update();
    if (app->replayPage) app->replayPage->RefreshChecks();
}

MyGUI::MultiList2* GameGuiComHost::CarList() const
{
    return app->gui ? app->gui->carList : nullptr;
}

MyGUI::Widget* GameGuiComHost::CarPanel() const
{
    return app->gui ? app->gui->panNetTrack : nullptr;
}

void GameGuiComHost::ApplyVideoMode(int width, int height, bool fullScreen)
{
    SDL_Window* w = app->mGraphicsSystem ? app->mGraphicsSystem->getSdlWindow() : nullptr;
    // Nothing is changed without a window or with a size of zero or less.
    if (!w || width <= 0 || height <= 0) return;
    if (fullScreen)
    {
        SDL_DisplayMode mode;
        // Reads the window's present mode first, so that refresh rate and pixel format are kept
        // and only the size is replaced. It is set before the switch below, as SDL applies it to a
        // fullscreen window. If the query fails, the switch goes ahead with the mode SDL already
        // has.
        if (SDL_GetWindowDisplayMode(w, &mode) == 0)
        {
            mode.w = width, mode.h = height;
            SDL_SetWindowDisplayMode(w, &mode);
        }
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
    }
    else
    {
        // A maximized window is restored first, so the new size is given to a normal window.
        if (SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(w);
        SDL_SetWindowSize(w, width, height);
    }
    // OGRE 1.12's resize of an SDL-made window is an X error: follow the size SDL gives
    int got = 0, gotH = 0;
    SDL_GetWindowSize(w, &got, &gotH);
    if (app->mWindow && got > 0 && gotH > 0) FollowWindowSize(*app->mWindow, got, gotH);
    app->windowResized = true;
    LogO("Video mode applied: " + std::to_string(width) + " x " + std::to_string(height));
}

bool GameGuiComHost::GetMaterial(const std::string& name, vl::MaterialTweak& out) const
{
    return materials.GetMaterial(name, out);
}

void GameGuiComHost::SetMaterial(const std::string& name, const vl::MaterialTweak& values)
{
    materials.SetMaterial(name, values);
}

std::string GameGuiComHost::MaterialInfo(const std::string& name) const
{
    return materials.MaterialInfo(name);
}

bool GameGuiComHost::SaveMaterial(const std::string& name, const std::string& file)
{
    return materials.SaveMaterial(name, file);
}

bool GameGuiComHost::SaveAllMaterials(const std::string& file)
{
    return materials.SaveAllMaterials(file);
}

void GameGuiComHost::ReloadMaterialShaders()
{
    materials.ReloadMaterialShaders();
}
