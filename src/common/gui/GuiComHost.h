#pragma once
#include "MaterialHost.h"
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
} // namespace vl
class Settings;

// What the common GUI needs of the program that owns it (the game's or the editor's
// application object). Every hook is the program's to answer, one it has nothing to do
// for says so in its override: a hook left out does not compile. Tests use a small fake.
class GuiComHost : public MaterialHost
{
public:
    virtual ~GuiComHost() = default;

    virtual Settings* GuiSettings() const = 0; // the game's; the editor has none and gives null
    virtual vl::Scene* GuiScene() const = 0;    // the current track's scene description
    virtual vl::DataSets* GuiData() const = 0;  // tracks.ini and tracks.xml; may be null
    virtual std::vector<MyGUI::Widget*> LayoutRoots() const = 0;
    virtual bool GuiShown() const = 0;
    virtual bool GuiInitialised() const = 0; // the game GUI finished building its pages
    virtual void Quit() = 0;
    virtual void ResizeLoadingScreen() = 0;

    // Renderer and scene, for options that apply at once.
    virtual void SetFpsBox(bool shown, int width, int height) = 0;
    virtual void SetCameraLodBias(float bias) = 0;
    virtual void SetCameraFarClip(float distance) = 0;
    virtual void UpdateSkyScale() = 0;
    virtual void UpdateTerrainLod() = 0;
    virtual void SetReflectCamera(float farClip, float lodBias) = 0;
    virtual void UpdateLightsBright() = 0;
    virtual void ApplyShadowFilter() = 0;
    virtual void CreateCubeReflect() = 0;
    virtual void RebuildVegetation() = 0; // trees, bushes and grass of the current scene
    virtual void OpenMaterialEditor() = 0;
    // The track previews' textures: the files of one preview folder (ends with "/").
    virtual void LoadTrackPreviews(const std::string& folder) = 0;

    // The game GUI's side of the track page.
    virtual void TrackChosen(const std::string& name, bool user) = 0; // car list, drivability
    virtual std::string ChosenCar() const = 0;
    virtual float CarTimeFactor() const = 0;      // of the first car and the sim mode
    virtual float CarsXmlTimeFactor() const = 0;  // the chosen car's cars.xml factor
    virtual float PositionFromTime(float best, float refTime, float factor) const = 0;
    virtual std::vector<MyGUI::Widget*> FocusLists() const = 0; // released each frame
    virtual void SetReverseCheckVisible(bool visible) = 0;
    virtual void RefreshAfterPreset() = 0; // the program's own values and controls a preset changes
    virtual MyGUI::MultiList2* CarList() const = 0; // sized with the track list
    virtual MyGUI::Widget* CarPanel() const = 0;    // holds the car list on "TabTrack"
    virtual void ApplyVideoMode(int width, int height, bool fullScreen) = 0; // the window takes a resolution
};
