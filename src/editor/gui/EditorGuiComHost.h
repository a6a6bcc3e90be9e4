/*
 * Connects the shared GUI code to the editor by passing calls on the two host interfaces to App,
 * its scene or CGui. Its own state is just two pointers, so answers reflect the editor at the time
 * of the call. Hooks without a meaning in the editor do nothing or return a neutral value such as
 * null, an empty string or 1. Material calls go through CGui to its materials object.
 */
#pragma once
#include "common/gui/EditorPageHost.h"
#include "common/gui/GuiComHost.h"

class App;
class CGui;

// What the common GUI reads of and asks from the editor. The game's side of the track
// page (cars, lap times, drivability) has no counterpart here: those hooks say so.
class EditorGuiComHost : public GuiComHost, public EditorPageHost
{
public:
    EditorGuiComHost(App* app, CGui* gui); // both outlive the host
    EditorGuiComHost(const EditorGuiComHost&) = delete;
    EditorGuiComHost& operator=(const EditorGuiComHost&) = delete;

    // Returns null, so shared code must not count on game settings here.
    Settings* GuiSettings() const override;
    vl::Scene* GuiScene() const override;
    // Null while the app has no scene container.
    vl::DataSets* GuiData() const override;
    std::vector<MyGUI::Widget*> LayoutRoots() const override;
    bool GuiShown() const override;
    bool GuiInitialised() const override;
    void Quit() override;
    void ResizeLoadingScreen() override;

    void SetFpsBox(bool shown, int width, int height) override;
    void SetCameraLodBias(float bias) override;
    void SetCameraFarClip(float distance) override;
    // Does nothing until a track has been loaded.
    void UpdateSkyScale() override;
    void UpdateTerrainLod() override;
    void SetReflectCamera(float farClip, float lodBias) override;
    void UpdateLightsBright() override;
    void ApplyShadowFilter() override;
    void CreateCubeReflect() override;
    void RebuildVegetation() override;
    void OpenMaterialEditor() override;
    void LoadTrackPreviews(const std::string& folder) override;

    void TrackChosen(const std::string& name, bool user) override;
    std::string ChosenCar() const override;
    float CarTimeFactor() const override;
    float CarsXmlTimeFactor() const override;
    float PositionFromTime(float best, float refTime, float factor) const override;
    std::vector<MyGUI::Widget*> FocusLists() const override;
    void SetReverseCheckVisible(bool visible) override;
    void RefreshAfterPreset() override;
    MyGUI::MultiList2* CarList() const override;
    MyGUI::Widget* CarPanel() const override;
    void ApplyVideoMode(int width, int height, bool fullScreen) override;

    bool GetMaterial(const std::string& name, vl::MaterialTweak& out) const override;
    void SetMaterial(const std::string& name, const vl::MaterialTweak& values) override;
    std::string MaterialInfo(const std::string& name) const override;
    bool SaveMaterial(const std::string& name, const std::string& file) override;
    bool SaveAllMaterials(const std::string& file) override;
    void ReloadMaterialShaders() override;

    // The step still waiting in CGui; it returns to 0 once ApplyTrackListStep has used it.
    int PendingTrackStep() const override;
    void ObjectListStep(int step) override;
    void PickListStep(int step) override;
    // Collects lists from index 0 up to the first null, so a gap would hide those after it.
    std::vector<PickList> PickLists() const override;
    // Null unless the loaded directory is the one that name and user flag lead to.
    const SplineRoad* LoadedRoad(const std::string& track, bool user) const override;

private:
    // Neither is owned; the constructor asserts that both are set, and the methods use them
    // untested.
    App* app = nullptr;
    CGui* gui = nullptr;
};
