#pragma once
#include "common/gui/Check.h"
#include "common/gui/SliderValue.h"
#include "common/scene/TerrainData.h"
#include <array>
#include <string>
#include <vector>

namespace MyGUI
{
class Gui;
class Widget;
class TabControl;
class TextBox;
class EditBox;
class ComboBox;
class ImageBox;
} // namespace MyGUI
class App;

// The edit window's layers tab: the six texture layer slots of the current terrain,
// which are in use, how each blends (angle and height ranges, two noise sets) and the
// buttons that move a layer or set its noise. Its binders point at the current layer
// (at a placeholder while there is no terrain); they outlive the widgets.
class TerrainLayersTab
{
public:
    explicit TerrainLayersTab(App* app) : app(app) {} // app outlives the tab

    void Init(MyGUI::Gui* gui, std::vector<std::string>& missing);
    void Destroy();
    void Update(); // the widgets on the current layer slot of the current terrain
    int CurLayer() const { return curLayer; }

    // What the noise buttons do to a layer: set k gets preset i, random values, or the
    // two sets trade places.
    static bool SetNoisePreset(vl::TerrainLayer& l, int set, int preset); // false: no such preset
    static void SwapNoise(vl::TerrainLayer& l);
    // Which of "TerLNoise", "TerLNprev", "TerLNnext2" a slot shows, and its 1-based
    // position among the used slots (0: not used).
    struct NoiseShown
    {
        bool noise = false, prev = false, next2 = false;
        int position = 0;
    };
    static NoiseShown NoiseSlidersFor(const vl::TerrainData& td, int slot);
    // The normal map's base name that goes with a diffuse texture: its "_d" ending made
    // "_n", or "_n" added.
    static std::string AutoNormalBase(const std::string& diffuseFile);

    // The blend debug view: the current terrain drawn in its blend weights' colours.
    bool DebugBlend() const { return debugBlendOn; }
    void ToggleDebugBlend(); // as a click on "DebugBlend"

private:
    template <class T> T* Find(const char* name);
    void BindClick(const char* name, void (TerrainLayersTab::*handler)(MyGUI::Widget*));
    vl::TerrainData* Cur() const;
    vl::TerrainLayer& Layer() const;
    void UpdateLayersUsed();
    void UpdateNoiseGui();
    void Refresh(); // the blend weights again, soon

    void OnTabTerLay(MyGUI::TabControl*, size_t index);
    void OnTerLayOn(Check*);
    void OnTerLayTripl(Check*);
    void OnTerLayChange(SliderValue*);
    void OnNoiseOnly(Check*);
    void OnTerLN(MyGUI::Widget* w);
    void OnTerLNrandom(MyGUI::Widget*);
    void OnTerLNswap(MyGUI::Widget*);
    void OnTerLNbtn(MyGUI::Widget*);
    void OnTerLmoveL(MyGUI::Widget*);
    void OnTerLmoveR(MyGUI::Widget*);
    void MoveLayer(int step);
    void OnTexNormal(MyGUI::ComboBox* c, size_t index);
    void OnTexNormAuto(Check*);
    void OnDebugBlend(Check*);
    void UpdateDiffuseImage();
    void UpdateBlendColour(int position);

    App* app = nullptr;
    MyGUI::Gui* gui = nullptr;
    std::vector<std::string>* missing = nullptr;
    mutable vl::TerrainData none; // what the binders point at without a terrain
    int curLayer = 0;             // slot of "TabTerLay"
    bool noise2 = false;          // the presets edit the second noise set ("TerLNbtn2")
    bool pointing = false;        // the widgets are being re-pointed: their events change nothing

    MyGUI::TabControl* tabLay = nullptr;
    MyGUI::EditBox* texDiff = nullptr;
    MyGUI::ComboBox* texNormal = nullptr;
    MyGUI::TextBox *layersAll = nullptr, *triplAll = nullptr;
    MyGUI::Widget *btn1 = nullptr, *btn2 = nullptr;
    MyGUI::ImageBox *imgDiff = nullptr, *dbgColour = nullptr;
    bool normAuto = false;
    bool debugBlendOn = false;
    Check layOn, tripl, noiseOnly, texNormAuto, debugBlend;
    std::array<SliderValue, 19> sliders; // blend ranges, noise amounts, damage, both noise sets
};
