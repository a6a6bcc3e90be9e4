#pragma once
#include "Check.h"
#include "MaterialEditor.h"
#include "SliderValue.h"
#include "TrackListData.h"
#include <MyGUI_Types.h>
#include <MyGUI_WidgetDefines.h>
#include <MyGUI_UString.h>
#include <MyGUI_WidgetToolTip.h>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace MyGUI
{
class Gui;
class Widget;
class Button;
class ComboBox;
class EditBox;
class ImageBox;
class ListBox;
class MultiList2;
class RotatingSkin;
class ScrollView;
class TextBox;
class Window;
} // namespace MyGUI
namespace vl
{
class Scene;
} // namespace vl
class SplineRoad;
class GuiComHost;
class EditorPageHost;
class EditorSettings;
class Settings;
class SettingsCom;

// The GUI logic the game and the track editor share: graphics and video options, the
// track list with its details and previews, languages, fonts, GUI scaling and tooltips.
// One per program; the program's own GUI holds a pointer to it.
class CGuiCom
{
public:
    explicit CGuiCom(GuiComHost* host); // the game's: host, its settings and scene must exist
    // The editor's: its own settings and its GUI's side of the track page; the game-only
    // parts (cars, lights, records) stay unbound.
    CGuiCom(GuiComHost* host, EditorSettings* own, EditorPageHost* page);
    CGuiCom(const CGuiCom&) = delete;
    CGuiCom& operator=(const CGuiCom&) = delete;

    GuiComHost* app = nullptr;  // the owning program, not owned
    SettingsCom* com = nullptr;     // the program's settings, what both programs share
    Settings* settings = nullptr;   // the game's settings; null in the editor
    EditorSettings* edSet = nullptr; // the editor's settings; null in the game
    EditorPageHost* page = nullptr;  // the editor's GUI; null in the game
    bool Editor() const { return settings == nullptr; }
    vl::Scene* scene = nullptr; // the current track's scene description
    MyGUI::Gui* gui = nullptr;  // set by the program's GUI start before any page is built

    MyGUI::Widget* toolTip = nullptr;
    MyGUI::EditBox* toolTipText = nullptr;
    bool guiReinit = false; // the program's GUI rebuilds everything at its next update
    // The program destroyed all layouts: drop every pointer into them before they are built again.
    void ForgetWidgets();

    //  start-up, tooltips, key focus, previews
    void InitCommonGui();
    void OnToolTip(MyGUI::Widget* sender, const MyGUI::ToolTipInfo& info);
    static MyGUI::Widget* FindSubTab(MyGUI::Widget* tab);
    void UpdateKeyFocus();
    void InitTrackPreviews();
    void InitTrackPosImage(int index);

    //  languages and fonts
    std::map<std::string, MyGUI::UString> languages; // code to display name
    void InitLanguages();
    void AddLanguage(const std::string& code);
    void OnLanguageChange(MyGUI::ComboBox* cmb, size_t index);
    void CreateFonts();

    //  scaling
    void SetToolTips(MyGUI::EnumeratorWidgetPtr widgets);
    static void SetOrigPos(MyGUI::Widget* w, const char* relativeTo);
    void DoSizeGUI(MyGUI::EnumeratorWidgetPtr widgets);
    void SizeGUI();

    //  graphics options
    MyGUI::Button* btnQuit = nullptr;
    std::map<std::string, SliderValue> graphSliders; // by widget name
    std::map<std::string, Check> graphChecks;        // by widget name
    MyGUI::TextBox* txFpsInfo = nullptr;
    MyGUI::ComboBox* cmbTexFilter = nullptr;
    MyGUI::ComboBox* cmbPreset = nullptr;
    void InitGraphicsOptions();
    void ApplyVegetation(MyGUI::Widget* = nullptr);
    void ResetVegetation(MyGUI::Widget* = nullptr);
    void ApplyGraphicsPreset(MyGUI::ComboBox* cmb, size_t index);
    void RefreshGraphicsControls(); // every control from its setting, no events

    //  frame rate and simulation
    void ApplyFpsMode(SliderValue* = nullptr);
    void NextFpsMode();
    void UpdateSimInfo();

    //  track folders
    std::array<std::string, 2> pathTrk; // game and user track folder, each ending with "/"
    std::map<std::string, std::string> sceneryColors; // scenery name to colour text
    std::map<std::string, std::string> sceneryIds;    // track-name prefix to scenery name
    std::vector<std::string> dataTrackNames, userTrackNames;
    std::vector<vl::TrackListEntry> trackEntries; // one per game track, folder order
    std::string listTrack;                        // chosen in the list, no marks or colour
    bool listTrackUser = false;                   // and in the user tracks folder
    bool ReadTrackFolders(); // false: the game folder holds no track at all
    std::string PathListTrk(int user = -1) const;
    std::string PathListTrkPrv(int user, const std::string& track) const;
    std::string TrkDir() const;
    std::string GetSceneryColor(const std::string& name, std::string* scenery = nullptr) const;

    //  track list page
    MyGUI::MultiList2* trackList = nullptr;
    MyGUI::ScrollView* trackGallery = nullptr;
    std::string trackFind; // lower case
    std::array<MyGUI::TextBox*, 14> stTrk{}; // detail texts of the set in use
    std::array<MyGUI::ImageBox*, 4> imStTrk{};
    std::array<MyGUI::TextBox*, 13> txTrkRt{};
    std::array<MyGUI::ImageBox*, 13> imTrkRt{};
    std::array<std::array<MyGUI::TextBox*, 14>, 2> stSet{}; // detail sets 0 (track page), 1 (career)
    std::array<std::array<MyGUI::ImageBox*, 4>, 2> istSet{};
    std::array<std::array<MyGUI::TextBox*, 13>, 2> tiSet{};
    std::array<std::array<MyGUI::ImageBox*, 13>, 2> itiSet{};
    std::array<MyGUI::Widget*, 2> panTrkDesc{};
    std::array<MyGUI::EditBox*, 2> trkDesc{}, trkAdvice{};
    MyGUI::TextBox* trkAuthor = nullptr;
    MyGUI::ImageBox *imgTrkIco1 = nullptr, *imgTrkIco2 = nullptr;
    MyGUI::TextBox *txTracksFAll = nullptr, *txTracksFCur = nullptr;
    int userRate = 0;
    bool userBookmark = false;
    SliderValue svUserRate;
    Check ckUserBookm, ckTracksFilter;
    std::array<Check, 21> ckColumns;
    std::array<SliderValue, vl::TrackFilters> svFilterMin, svFilterMax;
    int galleryX = 0, galleryY = 0;
    std::vector<MyGUI::Widget*> galleryImages, galleryCaptions;
    void InitTracksPage();
    void ChangeTrackView();
    void BindColumnChecks();
    void TrackListSortCheck();
    static bool ListSortChanged(MyGUI::MultiList2* list);
    void UpdateTrackList(bool chooseDefault);
    void AddTrackRow(const std::string& name, const vl::TrackInfo* ti, const vl::UserTrackInfo* ut);
    void TrackListResize();
    void OnTrackListSelect(MyGUI::MultiList2* list, size_t row);
    void OnTrackImageClick(MyGUI::Widget* w);
    void OnTrackView(MyGUI::ComboBox* cmb, size_t index);
    void OnTrackFind(MyGUI::EditBox* ed);
    void OnTrackFilter(MyGUI::Widget* w);
    void OnTrackFilterChange(SliderValue*);
    void OnTrackFilterCheck(Check*);
    void OnTrackColumnCheck(Check*);
    void OnTrackUserRate(SliderValue*);
    void OnTrackBookmark(Check*);
    // The editor's list keys: the track list on the track tab, else the objects tab's list,
    // else the pick window's.
    void ListStepByKey(int step);
    bool TrackExists(const std::string& name) const; // a folder in either tracks folder, exact case

    //  track details
    void InitTrackDetails(); // the editor's: its track page's texts of set 0 and the previews
    void ReadTrackInfo();
    void ShowTrackDetails(const SplineRoad* road, const vl::Scene& sc, const std::string& track, float best,
                          bool reversed, int set);

    //  previews: sets 0, 1 small, 2 the large one
    std::array<MyGUI::ImageBox*, 3> imgPrv{}, imgMini{}, imgTer{}, imgTrkPos{};
    std::array<MyGUI::RotatingSkin*, 3> trkPosSkin{};
    void OnPreviewViewClick(MyGUI::Widget*);
    void OnPreviewMapClick(MyGUI::Widget*);
    void OnPreviewHideClick(MyGUI::Widget*);

    //  video options and menu windows
    bool fullScreen = false, vsync = false;
    Check ckFullScreen, ckVSync;
    MyGUI::ComboBox* resList = nullptr;
    std::vector<MyGUI::Widget*> rsOptionWidgets;
    void InitVideoOptions();
    void InitRenderSystemOptions();
    void SetRenderSystemOption(const std::string& name, const std::string& value);
    std::string GetSelectedVideoMode(int* width = nullptr, int* height = nullptr) const;
    void ResizeMenuWindows();

    //  name colours and resource names, filled by the editor only
    std::vector<std::pair<std::string, std::string>> matColors; // name part, colour text; in order
    std::vector<std::string> resNames;                          // of GetMaterials
    void InitMatNameColors(); // appends the table, also when called again
    std::string MatNameColor(const std::string& name) const;
    // Names after the prefix word of its lines (lower-cased), one per line, from a resource file.
    void GetMaterials(const std::string& file, bool clear, const std::string& prefix);

    //  material editor: its window, built from its own layout
    MaterialEditor mtr;
    void InitMatEditor();
    void UpdateMaterialInfo();
    void UpdateMaterialsList();

private:
    template <class T> T* Find(const std::string& name, bool throwError = false) const;
    MyGUI::MultiList2* lastSortList = nullptr;
    void CurrentTrack(std::string& name, bool& user) const; // the program's loaded track
    void EditorTrackListResize();
    void PlaceTrackListCells(int view, int width, int height); // the list views' columns and rectangle
    void ShowUserRating();
    void ShowEditorTrackRest(const SplineRoad* road, const vl::Scene& sc, const std::string& track, size_t set);
    void OnFullScreen(Check*);
    void OnVSync(Check*);
    void OnAntiAliasing(MyGUI::ComboBox* cmb, size_t index);
    void OnResolution(MyGUI::ComboBox* cmb, size_t index);
    void OnResChange(MyGUI::Widget*);
    void OnQuit(MyGUI::Widget*);
    void OnMatEditor(MyGUI::Widget*);
    void OnApplyShadows(MyGUI::Widget*);
    void OnApplyRefl(MyGUI::Widget*);
    void OnTexFilter(MyGUI::ComboBox* cmb, size_t index);
    void OnGraphicsChange(SliderValue* s);
};
