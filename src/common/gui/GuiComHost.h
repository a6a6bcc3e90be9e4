#pragma once
#include <string>
#include <vector>

namespace MyGUI
{
class Widget;
class MultiList2;
} // namespace MyGUI
namespace vl
{
class Scene;
class DataSets;
struct MaterialTweak;
} // namespace vl
class Settings;

// What the common GUI needs of the program that owns it (the game's or the editor's
// application object). Everything past the three data pointers has a harmless default,
// so a program overrides only what it has; tests use a small fake.
class GuiComHost
{
public:
    virtual ~GuiComHost() = default;

    virtual Settings* GuiSettings() const = 0;
    virtual vl::Scene* GuiScene() const = 0;    // the current track's scene description
    virtual vl::DataSets* GuiData() const = 0;  // tracks.ini and tracks.xml; may be null
    virtual std::vector<MyGUI::Widget*> LayoutRoots() const { return {}; }
    virtual bool GuiShown() const { return true; }
    virtual bool GuiInitialised() const { return true; } // the game GUI finished building its pages
    virtual void Quit() {}
    virtual void ResizeLoadingScreen() {}

    // Renderer and scene, for options that apply at once.
    virtual void SetFpsBox(bool shown, int width, int height) {}
    virtual void SetCameraLodBias(float bias) {}
    virtual void SetCameraFarClip(float distance) {}
    virtual void UpdateSkyScale() {}
    virtual void UpdateTerrainLod() {}
    virtual void SetReflectCamera(float farClip, float lodBias) {}
    virtual void UpdateLightsBright() {}
    virtual void ApplyShadowFilter() {}
    virtual void CreateCubeReflect() {}
    virtual void RebuildVegetation() {} // trees, bushes and grass of the current scene
    virtual void OpenMaterialEditor() {}
    // The track previews' textures: the files of one preview folder (ends with "/").
    virtual void LoadTrackPreviews(const std::string& folder) {}

    // The game GUI's side of the track page.
    virtual void TrackChosen(const std::string& name, bool user) {} // car list, drivability
    virtual std::string ChosenCar() const { return ""; }
    virtual float CarTimeFactor() const { return 1.f; }      // of the first car and the sim mode
    virtual float CarsXmlTimeFactor() const { return 0.f; }  // the chosen car's cars.xml factor
    virtual float PositionFromTime(float best, float refTime, float factor) const { return 0.f; }
    virtual std::vector<MyGUI::Widget*> FocusLists() const { return {}; } // released each frame
    virtual void SetReverseCheckVisible(bool visible) {}
    virtual void RefreshAfterPreset() {} // the game's own controls a preset changes
    virtual MyGUI::MultiList2* CarList() const { return nullptr; } // sized with the track list
    virtual MyGUI::Widget* CarPanel() const { return nullptr; }    // holds the car list on "TabTrack"
    virtual void ApplyVideoMode(int width, int height, bool fullScreen) {} // the window takes a resolution

    // The material editor's renderer side; a name that is no loaded lit material gives false.
    virtual bool GetMaterial(const std::string& name, vl::MaterialTweak& out) const { return false; }
    virtual void SetMaterial(const std::string& name, const vl::MaterialTweak& values) {}
    virtual std::string MaterialInfo(const std::string& name) const { return ""; } // coloured description
    virtual bool SaveMaterial(const std::string& name, const std::string& file) { return false; }
    virtual bool SaveAllMaterials(const std::string& file) { return false; }
    virtual void ReloadMaterialShaders() {}
};
