#include "gui/EditorGuiComHost.h"
#include "app/App.h"
#include "common/scene/SceneContainer.h"
#include "common/TrackDir.h"
#include "common/data/DataSets.h"
#include "common/gui/MultiList2.h"
#include "gui/CGui.h"
#include <OgreCamera.h>
#include <cassert>

EditorGuiComHost::EditorGuiComHost(App* a, CGui* g) : app(a), gui(g)
{
    assert(app && gui);
}

Settings* EditorGuiComHost::GuiSettings() const
{
    return nullptr; // the editor's settings are no game settings: the common GUI gets them apart
}

vl::Scene* EditorGuiComHost::GuiScene() const
{
    return app->scene;
}

vl::DataSets* EditorGuiComHost::GuiData() const
{
    return app->sc ? app->sc->data.get() : nullptr;
}

std::vector<MyGUI::Widget*> EditorGuiComHost::LayoutRoots() const
{
    return gui->Roots();
}

bool EditorGuiComHost::GuiShown() const
{
    return app->guiShown;
}

bool EditorGuiComHost::GuiInitialised() const
{
    return gui->Initialised();
}

void EditorGuiComHost::Quit()
{
    app->Quit();
}

void EditorGuiComHost::ResizeLoadingScreen()
{
    // the editor loads without a loading screen
}

void EditorGuiComHost::SetFpsBox(bool, int, int)
{
    // the editor shows no frame-rate box; its status and camera boxes are its own
}

void EditorGuiComHost::SetCameraLodBias(float bias)
{
    if (app->mCamera) app->mCamera->setLodBias(bias);
}

void EditorGuiComHost::SetCameraFarClip(float distance)
{
    if (app->mCamera) app->mCamera->setFarClipDistance(distance);
}

void EditorGuiComHost::UpdateSkyScale()
{
    if (app->sc && app->trackLoads > 0) app->sc->UpdateSkyScale();
}

void EditorGuiComHost::UpdateTerrainLod()
{
    if (app->sc) app->sc->UpdateTerrainLod();
}

void EditorGuiComHost::SetReflectCamera(float, float)
{
    // the editor renders no reflection camera
}

void EditorGuiComHost::UpdateLightsBright()
{
    // no cars, no car lights
}

void EditorGuiComHost::ApplyShadowFilter()
{
    // the editor's shadows are set up once with its view; nothing to filter again
}

void EditorGuiComHost::CreateCubeReflect()
{
    // the editor renders no reflection cubemap
}

void EditorGuiComHost::RebuildVegetation()
{
    app->RebuildVegetation(true, true); // only with set.trees on
}

void EditorGuiComHost::OpenMaterialEditor()
{
    gui->OpenWindowTab(CGui::WndMaterials, 1, -1); // already open on that tab: its next sub-tab
}

void EditorGuiComHost::LoadTrackPreviews(const std::string& folder)
{
    gui->LoadTrackPreviews(folder);
}

void EditorGuiComHost::TrackChosen(const std::string&, bool)
{
    // a track is loaded by the track page's own button, not by choosing it
}

std::string EditorGuiComHost::ChosenCar() const
{
    return ""; // no cars
}

float EditorGuiComHost::CarTimeFactor() const
{
    return 1.f; // no cars, no lap times
}

float EditorGuiComHost::CarsXmlTimeFactor() const
{
    return 1.f; // no cars, no lap times
}

float EditorGuiComHost::PositionFromTime(float, float, float) const
{
    return 0.f; // no races
}

std::vector<MyGUI::Widget*> EditorGuiComHost::FocusLists() const
{
    return {}; // the editor's lists keep the keyboard by its own focus rules
}

void EditorGuiComHost::SetReverseCheckVisible(bool)
{
    // the editor has no reverse check on its track page
}

void EditorGuiComHost::RefreshAfterPreset()
{
    gui->AfterGraphicsPreset();
}

MyGUI::MultiList2* EditorGuiComHost::CarList() const
{
    return nullptr; // no cars
}

MyGUI::Widget* EditorGuiComHost::CarPanel() const
{
    return nullptr; // no cars
}

void EditorGuiComHost::ApplyVideoMode(int, int, bool)
{
    // the editor's screen mode comes from its start-up dialog and ogre_ed.cfg
}

bool EditorGuiComHost::GetMaterial(const std::string& name, vl::MaterialTweak& out) const
{
    return gui->Materials().GetMaterial(name, out);
}

void EditorGuiComHost::SetMaterial(const std::string& name, const vl::MaterialTweak& values)
{
    gui->Materials().SetMaterial(name, values);
}

std::string EditorGuiComHost::MaterialInfo(const std::string& name) const
{
    return gui->Materials().MaterialInfo(name);
}

bool EditorGuiComHost::SaveMaterial(const std::string& name, const std::string& file)
{
    return gui->Materials().SaveMaterial(name, file);
}

bool EditorGuiComHost::SaveAllMaterials(const std::string& file)
{
    return gui->Materials().SaveAllMaterials(file);
}

void EditorGuiComHost::ReloadMaterialShaders()
{
    gui->Materials().ReloadMaterialShaders();
}

int EditorGuiComHost::PendingTrackStep() const
{
    return gui->trackListStep;
}

const SplineRoad* EditorGuiComHost::LoadedRoad(const std::string& track, bool user) const
{
    if (!app->sc || !app->sc->road || app->loadedDir.empty()) return nullptr;
    return app->loadedDir == TrackDir(track, user) ? app->sc->road : nullptr;
}

void EditorGuiComHost::ObjectListStep(int step)
{
    app->objectLists.Step(step);
}

void EditorGuiComHost::PickListStep(int step)
{
    gui->PickListStep(step);
}

std::vector<EditorPageHost::PickList> EditorGuiComHost::PickLists() const
{
    std::vector<PickList> lists;
    for (int k = 0; gui->PickList(k); ++k) lists.push_back({gui->PickList(k), gui->PickListWidth(k)});
    return lists;
}
