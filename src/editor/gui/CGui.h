#pragma once
#include "common/gui/Check.h"
#include "common/gui/MaterialEditor.h"
#include "common/gui/TrackListData.h"
#include "common/gui/SliderValue.h"
#include "common/scene/HsvColour.h"
#include "gui/ExportPage.h"
#include "gui/SceneCopy.h"
#include "gui/TerrainTab.h"
#include "gui/TrackTools.h"
#include "render/LitMaterialHost.h"
#include "render/PreviewTextures.h"
#include <OgreVector.h>
#include <array>
#include <map>
#include <MyGUI_UString.h>
#include <memory>
#include <string>
#include <vector>

namespace MyGUI
{
class Gui;
class Widget;
class Window;
class TabControl;
class ListBox;
class EditBox;
class TextBox;
class Message;
class Button;
class ComboBox;
class MultiList2;
class UString;
struct MessageBoxStyle;
} // namespace MyGUI
class App;
class CGuiCom;
class EditorGuiComHost;
class EditorSettings;
namespace vl
{
class PresetsXml;
}
class SplineRoad;

// The editor's GUI: the main menu, the five tabbed windows (track, edit, help, options,
// materials), the mode windows of the edit modes, the tracks page and its track tools.
// Built from the editor's layouts by InitGui and again after a rebuild; the binders
// outlive the widgets. One per App, on the main thread.
class CGui
{
public:
    enum WndKind : int
    {
        WndTrack = 0,
        WndEdit,
        WndHelp,
        WndOptions,
        WndMaterials,
        WndKinds
    };
    static constexpr int ModeWindows = 10;

    explicit CGui(App* app); // app and its settings outlive the CGui
    ~CGui();
    CGui(const CGui&) = delete;
    CGui& operator=(const CGui&) = delete;

    // Once, after MyGUI starts and before any widget exists: a font made again frees the
    // textures the texts already made with it draw from.
    void CreateFonts();
    void InitGui(MyGUI::Gui* gui); // nothing without a GUI
    void DestroyGui();             // every layout widget gone, pointers cleared
    bool Initialised() const { return initialised; }
    const std::vector<MyGUI::Widget*>& Roots() const { return roots; }
    vl::render::LitMaterialHost& Materials() { return mtrHost; }
    // The GUI shared with the game (graphics options, presets, name colours); made by CreateFonts.
    CGuiCom* Com() const { return com.get(); }
    // A graphics preset was chosen: the editor's own frame skips and switches follow it.
    void AfterGraphicsPreset();
    // The track page's previews: "view.jpg", "road.png", "terrain.jpg" of that folder.
    void LoadTrackPreviews(const std::string& folder) { previews.LoadTrack(folder); }
    // The preview camera wrote the loaded track's "view.jpg": the page shows the new one.
    void PreviewViewSaved(const std::string& file);

    //  windows and tabs
    void ToggleEditorWindow(bool toggle); // toggle: GUI on/off; then what is shown follows the settings
    void UpdateVisible();                 // menu, windows, panels, mode windows and icons
    // Shows window kind on tab (clamped to its tabs, never 0; below 0: as it was). sub >= 0 picks
    // that sub-tab (at most the last); -1 steps it, back with Shift, when this tab was already
    // open; -2 leaves it.
    void OpenWindowTab(int kind, int tab, int sub = -2);
    void StepSubTab(int step); // the layer tabs or surface rows of the open edit page
    bool PickByTabKey();       // Tab: the open edit page's pick window; false: none, the pick window hidden
    // Every frame: a rebuild asked for, and the windows laid out again for a new window size.
    void WindowResized();
    void UpdateModeWindows();
    // The list keys' step: the common track page's (the track list, the objects or pick lists).
    void ListStepByKey(int step);
    void PickListStep(int step); // the pick window's shown list, its row handled
    // The pick window's lists, each with the width it keeps: whole inside the window at its kind's width.
    MyGUI::MultiList2* PickList(int kind) const { return kind >= 0 && kind < PickKinds ? pickLists[size_t(kind)] : nullptr; }
    int PickListWidth(int kind) const;
    int trackListStep = 0; // a track-list step not yet applied (F6, back with Shift); 0 none
    void ApplyTrackListStep(); // the next or previous track of the list, chosen and loaded
    int TabCount(int kind) const;
    MyGUI::Window* Window(int kind) const { return kind >= 0 && kind < WndKinds ? wnd[size_t(kind)] : nullptr; }
    MyGUI::TabControl* Tabs(int kind) const { return kind >= 0 && kind < WndKinds ? tabs[size_t(kind)] : nullptr; }
    MyGUI::Window* ModeWindow(int i) const { return i >= 0 && i < ModeWindows ? modeWnd[size_t(i)] : nullptr; }
    MyGUI::Window* MainMenu() const { return mainMenu; }
    MyGUI::TabControl* SubTabs(int kind, int tab) const;
    void ResizeMenuWindows();
    int MenuWindowRight() const; // the shown menu window's right edge, pixels; 0: none shown
    // hud_size.minimap, or less while a menu window is shown: the minimap keeps clear of it.
    float MinimapSize() const;

    //  tracks page: the common GUI's track list, the track tools on the track chosen in it
    void RefreshTrackList(); // the folders read again, the list refilled
    std::string FirstDataTrack() const; // empty with none
    tracktools::TrackRef ListTrack() const; // chosen in the list
    tracktools::TrackDirs TracksDir() const; // the common GUI's two track folders
    void SelectListTrack(const tracktools::TrackRef& t);
    // The track tools with a name typed in "TrackName"; status and messages tell the result.
    tracktools::Result TrackNew(const std::string& name);
    tracktools::Result TrackRename(const std::string& name);
    tracktools::Result TrackDelete(); // after the question was answered Yes

    //  copy tools: sun, terrain layers, vegetation of another track
    tracktools::TrackRef copySrc; // empty: none chosen
    bool CheckCopyTrack();        // false: the reason was shown
    bool CopyScene(scenecopy::Kind kind);

    void UpdateGameRules();  // the game tab from the loaded track
    // The top view of the whole terrain, fog on; off again: the camera and fog as before.
    void ToggleTopView();
    bool TopView(Ogre::Vector3& pos, Ogre::Vector3& dir) const; // true: on, with the camera saved before
    void UpdateScenePages(); // the sky page and the vegetation values from the loaded track
    void UpdateVegetPages(); // the grass and vegetation pages, from their current layers
    void UpdateTrackStats(); // the information page's edit time and base track
    void SetGuiFromRoad(); // the road page's material buttons, the description and the surfaces list
    void UpdateSurfList(); // the surfaces page's rows from the loaded track
    // The model preview (map view 4) shows this mesh, its size and triangle counts.
    void SetPreviewMesh(const std::string& mesh, const std::string& material);
    void UpdateObjInfo();
    std::string previewMesh;
    std::string objInfo; // the text "ObjInfo" shows

    // The language chosen on the options page: the whole GUI is built again in it.
    bool rebuildPending = false;
    void RebuildGui(); // between frames: the windows and tabs open as before

    std::vector<std::string> guiErrors; // required widgets the layouts lack, by name
    TerrainTab terrainTab;              // the edit window's terrain tab
    ExportPage exportPage;              // the track window's export values

private:
    template <class T> T* Find(const std::string& name, bool required = true);
    void LoadGuiLayout(const std::string& name);
    void BindClick(const char* name, void (CGui::*handler)(MyGUI::Widget*)); // once per widget
    void FindWindows();
    void FindTabs();
    void InitMainMenu();
    void BindOptions();
    void InitTracksPage();
    void InitCopyTools();
    void InitExportPage();
    void BindCamViews();
    void OnCamView(MyGUI::Widget* w);
    void BindWindowButtons();
    void OnOpenEdTut(MyGUI::Widget*);
    void BindGameRules();
    void BindScenePages();
    void InitSurfaces();
    void OnSurfList(MyGUI::ListBox* list, size_t row);
    void OnSurface(MyGUI::ComboBox* c, size_t index);
    void OnCmbPar(MyGUI::ComboBox* c, size_t index);
    int UpdateSurfInfo(); // the chosen surface's values; its 1-based place in the surface list, 0: none
    //  road materials: the road page's buttons and the pick window's list
    void InitRoadPick();
    void OnPickRoadMtr(MyGUI::Widget* w);
    void OnPickPipeMtr(MyGUI::Widget* w);
    void OnPickRoadWallMtr(MyGUI::Widget* w);
    void OnPickPipeWallMtr(MyGUI::Widget* w);
    void OnPickRoadColMtr(MyGUI::Widget* w);
    void PickRoadMaterial(MyGUI::Widget* w); // null: from a key, toggles the window
    void OnPickRoadWheel(MyGUI::Widget* w, int delta);
    void OnRoadListSelect(MyGUI::MultiList2* list, size_t row);
    void OnPickWndButton(MyGUI::Window* w, const std::string& name);
    std::string RoadMaterial(int kind, int slot) const; // of the current road
    void OnSkyYaw(SliderValue*);
    void OnSun(SliderValue*);
    void OnFogChange(SliderValue*);
    void OnFogCheck(Check*);
    void OnEmittersEnable(Check*);
    void InitRainCombos();
    void OnRainCmb(MyGUI::ComboBox* c, size_t index);
    void InitReverbs();
    void OnCmbReverbs(MyGUI::ComboBox* c, size_t index);
    void UpdateReverbDescr();
    //  pick window: sky, grass, vegetation and road lists, one shown at a time
    enum PickKind : int
    {
        PickSky = 0,
        PickTex, // the terrain page's textures
        PickGrass,
        PickVeget,
        PickRoad,
        PickKinds
    };
    const vl::PresetsXml* Presets() const; // null before the data is loaded
    void InitPickLists();
    void CreatePickLists();
    void FillPickList(int kind);
    void SelectPickRow(int kind, const std::string& name); // the row showing name, none without
    void ShowPickWindow(int kind, bool toggle);
    void OnPickSky(MyGUI::Widget* w);
    void OnPickTex(MyGUI::Widget* w);
    void OnPickGrass(MyGUI::Widget* w);
    void OnPickVeget(MyGUI::Widget* w);
    void OnPickSkyWheel(MyGUI::Widget* w, int delta);
    void OnPickTexWheel(MyGUI::Widget* w, int delta);
    void OnPickGrassWheel(MyGUI::Widget* w, int delta);
    void OnPickVegetWheel(MyGUI::Widget* w, int delta);
    void PickWheel(int kind, int delta);
    void PickSelected(int kind, size_t row); // the kind's selection handler
    int StepList(MyGUI::MultiList2* list, int step); // the new row
    void OnSkyListSelect(MyGUI::MultiList2* list, size_t row);
    void OnTexListSelect(MyGUI::MultiList2* list, size_t row);
    void OnGrassListSelect(MyGUI::MultiList2* list, size_t row);
    void OnVegetListSelect(MyGUI::MultiList2* list, size_t row);
    void BindInfoPage();
    //  colour images and the colour window
    void BindColours();
    void UpdateColours(); // the images from their colours
    vl::HsvColour* ColourOf(const std::string& image); // null for no such image
    void OnClrImage(MyGUI::Widget* w);
    void OnClrSlider(SliderValue*);
    void OnReverseOn(Check*);
    void OnChkTrail(Check*);
    //  grass and vegetation pages
    void BindVegetPages();
    void UpdateGrassPage();
    void UpdateVegetPage();
    void SetUsedText(MyGUI::TextBox* t, int n, int max);
    void OnLGrLayTab(MyGUI::TabControl*, size_t t);
    void OnGrChanTab(MyGUI::TabControl*, size_t t);
    void OnLTrNumTab(MyGUI::TabControl*, size_t t);
    void OnLTrScale(SliderValue*); // the model's sizes at the new scales
    void OnLGrEnabled(Check*);
    void OnLTrEnabled(Check*);
    void OnUpdateGrass(MyGUI::Widget*);
    void OnUpdateVeget(MyGUI::Widget*);
    bool VegetationShown(const char* what); // false: set.trees is off, the status says so
    //  tools page: road copies, deleting, scaling
    void InitTrackEditTools();
    bool LoadCopySourceRoad(SplineRoad& into); // the copy source's first road; false: refused (shown)
    void OnCopyRoad(MyGUI::Widget*);
    void OnCopyRoadPars(MyGUI::Widget*);
    void OnDeleteRoad(MyGUI::Widget*);
    void OnDeleteFluids(MyGUI::Widget*);
    void OnDeleteObjects(MyGUI::Widget*);
    void OnDeleteParticles(MyGUI::Widget*);
    void OnScaleAll(MyGUI::Widget*);
    void OnBtnExportRoR(MyGUI::Widget*);
    void OnConvertSurface4RoR(MyGUI::Widget*);
    void OnConvertMat4RoR(MyGUI::Widget*);
    void OnCreateOdef4RoR(MyGUI::Widget*);
    void OnConvertTerrain4RoR(MyGUI::Widget*);
    void OnEdPathRoR(MyGUI::EditBox* e); // also "EdPathOldVL"
    void OnTrackCopySel(MyGUI::Widget*);
    void OnCopyScene(MyGUI::Widget* w);
    void AdoptLoaded(const tracktools::TrackRef& loaded);
    void ShowToolResult(tracktools::Result r, const std::string& name, const std::string& caption);
    void Message(const std::string& caption, const std::string& text);

    void OnTabWnd(MyGUI::TabControl* tab, size_t index);
    void OnBtnMenu(MyGUI::Widget* w);
    void OnQuit(MyGUI::Widget*);
    void OnTrackListAccept(MyGUI::MultiList2* list, size_t index);
    //  road page: the current road's dimensions, merging and geometry
    void BindRoadSliders();
    void PointRoadSliders(); // at the current road; nothing without one
    void UpdateRoadsCounter();
    void OnRoadSlider(SliderValue*);
    void OnRdEdit(MyGUI::EditBox* e);
    std::array<SliderValue, 15> roadSliders;
    std::array<float, 15> roadNoneF{}; // what they show before a road is loaded
    std::array<int, 15> roadNoneI{};
    std::array<MyGUI::EditBox*, 3> roadEdits{};
    MyGUI::TextBox* roadsCur = nullptr;
    void OnTrackNew(MyGUI::Widget*);
    void OnTrackRename(MyGUI::Widget*);
    void OnTrackDelete(MyGUI::Widget*);
    void OnTrackDeleteMsg(MyGUI::Message* msg, MyGUI::MessageBoxStyle result);
    void OnTrackLoad(MyGUI::Widget*);
    void OnTrackDesc0(MyGUI::EditBox* e);
    void OnSaveTrack(MyGUI::Widget*);
    void OnInfoChanged(Check*);
    void OnMinimap(SliderValue*);
    void OnSizeMinimap(SliderValue*);
    void InitLanguageCombo();
    void OnLanguage(MyGUI::ComboBox* c, size_t index);
    MyGUI::ComboBox* languageCombo = nullptr;
    std::map<std::string, MyGUI::UString> languages; // code to its name, in the GUI's language

    void PrepareSizing(); // the menu windows' contents remember their designed places
    bool resized = true;   // the next WindowResized lays the windows out
    std::array<int, 2> laidOut{}; // for this window size

    App* app = nullptr;
    EditorSettings* pSet = nullptr;
    std::unique_ptr<EditorGuiComHost> comHost;
    std::unique_ptr<CGuiCom> com;
    void InitCommonOptions();
    vl::render::PreviewTextures previews; // made with the GUI, gone with it
    vl::render::LitMaterialHost mtrHost; // the loaded track's lit materials
    MaterialEditor mtrEditor;            // the materials window, on mtrHost
    MyGUI::Gui* mGui = nullptr;
    bool initialised = false;
    std::vector<MyGUI::Widget*> roots; // of the loaded layouts

    std::array<MyGUI::Window*, WndKinds> wnd{};
    std::array<MyGUI::TabControl*, WndKinds> tabs{};
    std::array<std::vector<MyGUI::TabControl*>, WndKinds> subTabs;
    std::array<MyGUI::Window*, ModeWindows> modeWnd{}; // by the mode windows' table order
    MyGUI::Window *mainMenu = nullptr, *pickWnd = nullptr, *colorWnd = nullptr, *roadStats = nullptr;
    std::array<MyGUI::Widget*, 4> panMenu{}, btnMenu{};
    std::array<MyGUI::Widget*, 3> modeIcons{}; // camera, edit, GUI
    MyGUI::Widget* quitBtn = nullptr;
    MyGUI::EditBox *trackName = nullptr, *trackDesc = nullptr;
    MyGUI::TextBox* copySrcName = nullptr;

    //  binders of the options page
    std::array<Check, 6> checks;
    std::array<SliderValue, 11> sliders;
    bool wireframe = false;
    bool hudOn = true;
    float scaleAllMul = 1.f;
    //  binders of the game tab, on the scene
    std::array<Check, 5> ruleChecks;
    std::array<SliderValue, 2> ruleSliders;
    std::array<SliderValue, 20> sceneSliders; // sky page, vegetation values
    std::array<Check, 3> skyChecks;            // fog, weather, emitters
    std::array<MyGUI::ComboBox*, 2> rainCmb{};
    //  grass layer, grass channel and vegetation layer shown on their pages
    int grassLayer = 0, grassChannel = 0, vegetLayer = 0;
    std::array<SliderValue, 28> vegetSliders;
    static constexpr size_t VegetMinScale = 22; // "LTrMinSc", then "LTrMaxSc"
    Check grassOn, vegetOn;
    MyGUI::TextBox *grassAll = nullptr, *vegetAll = nullptr, *vegetCount = nullptr;
    std::array<SliderValue, 5> clrSliders; // hue, saturation, value, alpha, negative offset
    vl::HsvColour clrNone;                  // what they edit before an image is clicked
    MyGUI::Widget* clrImage = nullptr;      // the image clicked last
    //  information page
    MyGUI::TextBox* edInfo = nullptr;
    std::array<SliderValue, 5> paceSliders;
    std::array<Check, 2> paceChecks; // reversed, trail
    bool topView = false, topViewFog = false; // and set.fog before it
    Ogre::Vector3 topViewPos{0.f, 0.f, 0.f}, topViewDir{0.f, 0.f, -1.f};
    std::array<MyGUI::Button*, 11> roadMtrBtn{}; // 4 road, 4 pipe, wall, pipe wall, column
    std::array<std::string, 11> roadMtrLabel;    // their layout captions
    MyGUI::ListBox* surfList = nullptr;
    int surfEntry = 0;                     // 0-3 a used terrain layer, 4-7 a road surface
    std::array<SliderValue, 4> surfSliders; // dust, dust size, mud, smoke of that surface
    std::array<float, 4> surfPlaceholder{};
    std::array<MyGUI::MultiList2*, PickKinds> pickLists{};
    std::array<float, PickKinds> pickListX{0.4f, 0.4f, 0.4f, 0.4f, 0.4f}; // window's left, of the screen width
    std::array<int, PickKinds> pickListWidth{300, 300, 300, 300, 300};   // window's width, pixels
    MyGUI::Button *pickSky = nullptr, *pickTex = nullptr, *pickGrass = nullptr, *pickVeget = nullptr;
    MyGUI::Widget* panelPick = nullptr;
    Check pickSetPar;
    MyGUI::ComboBox* reverbsCmb = nullptr;
    MyGUI::TextBox* reverbDescr = nullptr;
    MyGUI::ComboBox* surfCombo = nullptr;          // the chosen surface's simulation surface
    std::array<MyGUI::ComboBox*, 3> parCombos{};  // the scene's dust, mud and smoke particles
    int roadPickKind = 0; // 0 road, 1 pipe, 2 wall, 3 pipe wall, 4 column
    int roadPickSlot = 0; // of a road or pipe material
};
