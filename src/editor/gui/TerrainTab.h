#pragma once
#include "common/gui/Check.h"
#include "common/gui/SliderValue.h"
#include "common/scene/TerrainData.h"
#include "gui/TerrainLayersTab.h"
#include <algorithm>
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
class ImageBox;
} // namespace MyGUI
class App;
class EditorSettings;

// The edit window's terrain tab: the current terrain's heightmap size and values, the
// whole-heightmap tools, the noise generator and the two alignments. Its binders point
// at the current terrain's record (at a placeholder while there is none); they outlive
// the widgets, which go with the GUI.
class TerrainTab
{
public:
    explicit TerrainTab(App* app); // app and its settings outlive the tab

    // Finds and binds the widgets; the names it could not find go to missing.
    void Init(MyGUI::Gui* gui, std::vector<std::string>& missing);
    void Destroy();          // the widgets are gone
    void UpdateTerrainGui(); // after a load, an update or another current terrain

    static int HmapSizeOfTab(size_t tab) { return 128 << std::min<size_t>(tab, 6); }
    static size_t TabOfHmapSize(int size); // 0 for a size not in the tabs
    int HmapSizeFromTab() const;
    int UpdateHmapSizeText(float factor); // the world-size and memory texts; the size, 0 without terrain

    void UpdateGenPreview(); // the generator's noise, drawn into its image on the generator page

    TerrainLayersTab layers; // the current terrain's texture layers

    // Also the terrain keys' (Return with Ctrl and Shift): the buttons' work.
    void OnTersAdd(MyGUI::Widget*);
    void OnTersDel(MyGUI::Widget*);
    void StepTerrain(int step); // another terrain current, wrapping

private:
    template <class T> T* Find(const char* name);
    void BindClick(const char* name, void (TerrainTab::*handler)(MyGUI::Widget*));
    void BindValues();
    void BindGenerator();
    vl::TerrainData* Cur() const;

    void OnTabHMapSize(MyGUI::TabControl*, size_t);
    void OnTerTriSize(SliderValue*);
    void OnTerrainNew(MyGUI::Widget*);
    void OnTerrainHalf(MyGUI::Widget*);
    void OnTerrainDouble(MyGUI::Widget*);
    void OnTerrainMove(MyGUI::Widget*);
    void OnTerrainGenerate(MyGUI::Widget* w);
    void OnTerGenChange(SliderValue*);
    void OnAlignTerrain(MyGUI::Widget*);
    void OnAlignHorizon(MyGUI::Widget*);
    void OnTersPrev(MyGUI::Widget*);
    void OnTersNext(MyGUI::Widget*);
    void OnUpdateTerrain(MyGUI::Widget*);

    App* app = nullptr;
    EditorSettings* pSet = nullptr;
    MyGUI::Gui* gui = nullptr;
    std::vector<std::string>* missing = nullptr;
    vl::TerrainData none; // what the binders point at without a terrain

    MyGUI::TabControl* tabHmap = nullptr;
    MyGUI::TextBox *hmapMB = nullptr, *tersCur = nullptr;
    MyGUI::EditBox *moveX = nullptr, *moveY = nullptr;
    MyGUI::ImageBox* genPreview = nullptr;

    SliderValue triSize;
    std::array<SliderValue, 8> values;     // horizon, position, vegetation, reflection, colour
    std::array<Check, 6> checks;           // collision, emissive, the four borders
    std::array<SliderValue, 16> generator; // "ter_gen.*"
    std::array<SliderValue, 4> align;      // road width and smoothing, horizon base and depth
};
