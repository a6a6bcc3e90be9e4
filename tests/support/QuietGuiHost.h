/*
 * Implements the common GUI's host interface with fixed answers: commands do nothing, and queries
 * return empty lists or strings, null, or a constant. Nothing is stored, so a setter never changes
 * what a getter returns later. A test derives from it and overrides just the hooks it watches.
 */
#pragma once
// The common GUI's host for tests of a program without renderer, scene or game GUI:
// every hook the tests do not look at has nothing to do. A test overrides what it watches.
#include "common/gui/GuiComHost.h"
#include <string>
#include <vector>

class QuietGuiHost : public GuiComHost
{
public:
    std::vector<MyGUI::Widget*> LayoutRoots() const override { return {}; }
    // The GUI counts as shown and initialised from the start, with no earlier call needed.
    bool GuiShown() const override { return true; }
    bool GuiInitialised() const override { return true; }
    void Quit() override {}
    void ResizeLoadingScreen() override {}

    void SetFpsBox(bool, int, int) override {}
    void SetCameraLodBias(float) override {}
    void SetCameraFarClip(float) override {}
    void UpdateSkyScale() override {}
    void UpdateTerrainLod() override {}
    void SetReflectCamera(float, float) override {}
    void UpdateLightsBright() override {}
    void ApplyShadowFilter() override {}
    void CreateCubeReflect() override {}
    void RebuildVegetation() override {}
    void OpenMaterialEditor() override {}
    void LoadTrackPreviews(const std::string&) override {}

    void TrackChosen(const std::string&, bool) override {}
    std::string ChosenCar() const override { return ""; }
    float CarTimeFactor() const override { return 1.f; }
    float CarsXmlTimeFactor() const override { return 0.f; }
    // Ignores its arguments: the position is 0 for whatever times are passed.
    float PositionFromTime(float, float, float) const override { return 0.f; }
    std::vector<MyGUI::Widget*> FocusLists() const override { return {}; }
    void SetReverseCheckVisible(bool) override {}
    void RefreshAfterPreset() override {}
    // Null here and in CarPanel: a test whose code dereferences either widget has to override it.
    MyGUI::MultiList2* CarList() const override { return nullptr; }
    MyGUI::Widget* CarPanel() const override { return nullptr; }
    void ApplyVideoMode(int, int, bool) override {}

    // The passed tweak is left untouched, so the caller's own values are still in it.
    bool GetMaterial(const std::string&, vl::MaterialTweak&) const override { return false; }
    void SetMaterial(const std::string&, const vl::MaterialTweak&) override {}
    std::string MaterialInfo(const std::string&) const override { return ""; }
    bool SaveMaterial(const std::string&, const std::string&) override { return false; }
    bool SaveAllMaterials(const std::string&) override { return false; }
    void ReloadMaterialShaders() override {}
};
