// Building the editor's GUI from its layouts: windows, tab controls, menu, pages.
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "app/App.h"
#include "common/PathManager.h"
#include "common/gui/CGuiCom.h"
#include "gui/EditorGuiComHost.h"
#include "common/gui/HudFonts.h"
#include "common/gui/WidgetFactories.h"
#include "common/log/Log.h"
#include "common/settings/EditorSettings.h"
#include <MyGUI.h>
#include <cassert>
#include <chrono>
#include <cstdio>

namespace
{
// Loaded in this order: later layouts may sit on top of earlier ones.
const char* const Layouts[] = {"Common",       "MaterialEditor", "Editor_Main", "Editor",       "Editor_Track",
                               "Editor_Utils", "Editor_Tools",   "Editor_Help", "Editor_Options"};
// Indexed by CGui::WndKind, so the order has to follow that enum: entry 2 is the help window
// because WndHelp is 2. FindWindows stores each result under the same index.
const char* const WindowNames[CGui::WndKinds] = {"TrackWnd", "EditorWnd", "HelpWnd", "OptionsWnd", "MaterialsWnd"};
// Same index as WindowNames, so tabs[k] is the tab control belonging to wnd[k]; reordering one
// table alone would pair a window with another window's tabs.
const char* const TabNames[CGui::WndKinds] = {"TabWndTrack", "TabWndEdit", "TabWndHelp", "TabWndOpts", "TabWndMat"};
// The mode windows, in the order of the edit modes that show them (the brush window serves four).
const char* const ModeWindowNames[CGui::ModeWindows] = {"BrushWnd",   "RoadCur",      "StartWnd",    "CamWnd",
                                                        "FluidsWnd",  "ObjectsWnd",   "ParticlesWnd", "CollectsWnd",
                                                        "FieldsWnd",  "ColorWnd"};
} // namespace

// The members are built in the order the class declares them, not the order written here.
// mtrEditor takes the address of mtrHost and the value of pSet, so both must stay declared before
// it.
CGui::CGui(App* a)
    : terrainTab(a), exportPage(a), app(a), pSet(a ? a->pSet : nullptr),
      mtrHost([a]() { return a->LitMaterials(); }), mtrEditor(&mtrHost, pSet)
{
}

// Defined here and not in the header because the unique_ptr members need the complete
// EditorGuiComHost and CGuiCom types to delete them, and the header only forward-declares these.
CGui::~CGui() = default;

// A widget that already has a click handler keeps it, so calling this twice for one name does not
// make a click run the handler twice. A name that is not found is skipped.
void CGui::BindClick(const char* name, void (CGui::*handler)(MyGUI::Widget*))
{
    if (auto* b = Find<MyGUI::Widget>(name); b && b->eventMouseButtonClick.empty())
        b->eventMouseButtonClick += MyGUI::newDelegate(this, handler);
}

// Collects the top-level widgets of the layout in roots, the list DestroyGui later passes to
// unloadLayout; a layout loaded another way would not be removed with the rest.
void CGui::LoadGuiLayout(const std::string& name)
{
    const MyGUI::VectorWidgetPtr r = MyGUI::LayoutManager::getInstance().loadLayout(name + ".layout");
    roots.insert(roots.end(), r.begin(), r.end());
}

// Has to run before InitGui for the common GUI to exist there, since com is created here and
// InitGui does not make it. Both asserts disappear in a build with NDEBUG.
void CGui::CreateFonts()
{
    assert(!com && "fonts made once per run");
    assert(MyGUI::Gui::getInstancePtr() && "MyGUI started first");
    // The host comes first because com receives raw pointers to it. It is also declared before com
    // in the class, so it is destroyed after it.
    comHost = std::make_unique<EditorGuiComHost>(app, this);
    com = std::make_unique<CGuiCom>(comHost.get(), pSet, comHost.get());
    com->CreateFonts(); // for this window's height and the GUI font scale
}

void CGui::InitGui(MyGUI::Gui* gui)
{
    LogO(":::# Init Gui ----");
    mGui = gui;
    // Without a GUI or settings nothing is loaded, and the error list and the initialised flag
    // keep their former values.
    if (!mGui || !pSet) return;
    const auto start = std::chrono::steady_clock::now();
    // Stays false for the whole build and is raised only after the last page is bound. Clearing
    // guiErrors with it keeps a rebuild from listing a missing widget twice.
    initialised = false;
    guiErrors.clear();
    // Static members, shared by all Check and SliderValue binders. The flag is passed by address,
    // so the binders see it change at the end of the build without being told again.
    Check::gui = SliderValue::gui = mGui;
    Check::guiInitialised = SliderValue::guiInitialised = &initialised;
    vl::RegisterWidgetFactories();
    // The fonts of the texts over the view (status, camera, input bar).
    vl::LoadHudFonts();

    for (const char* l : Layouts) LoadGuiLayout(l);
    // The pointers found here and in FindTabs are what the later steps work on, so both follow the
    // loading of every layout.
    FindWindows();
    FindTabs();
    PrepareSizing(); // before any page moves its widgets
    InitMainMenu();
    InitCommonOptions();
    BindOptions();
    InitLanguageCombo();
    InitTracksPage();
    ResizeMenuWindows(); // with the common GUI's previews found
    InitCopyTools();
    InitExportPage();
    InitTrackEditTools();
    BindCamViews();
    BindWindowButtons();
    BindGameRules();
    BindScenePages();
    BindVegetPages();
    BindInfoPage();
    app->objectLists.Bind(mGui, app);
    app->itemTypeLists.Bind(mGui, app);
    BindColours();
    InitRoadPick();
    BindRoadSliders();
    InitSurfaces();
    mtrEditor.Init(mGui);
    mtrEditor.UpdateInfo(); // the material of the last run, when the track has it
    terrainTab.Init(mGui, guiErrors);
    exportPage.Init(mGui, guiErrors);
    app->warnings.Bind(Find<MyGUI::EditBox>("WarningsLog"), nullptr, nullptr, nullptr); // the track window's warnings tab
    UpdateVisible();
    resized = true; // the windows and their pages for this window's size, at the next frame

    initialised = true;
    const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count());
    char text[32];
    // Pads to three characters so short times line up in the log: 42 gives " 42", while 1234 is
    // written whole.
    std::snprintf(text, sizeof text, "%3ld", ms);
    LogO(std::string(":::* Time Init Gui: ") + text + " ms");
}

// Drops the widgets but keeps the binder objects and com, so InitGui can attach them to a new set
// of widgets. Code that runs between the two must expect null widget pointers.
void CGui::DestroyGui()
{
    initialised = false;
    if (app) app->exportLog.Bind(nullptr);
    // Must come before roots is cleared, as it needs the list; with no GUI or no loaded layouts
    // there is nothing to unload.
    if (mGui && !roots.empty()) MyGUI::LayoutManager::getInstance().unloadLayout(roots);
    roots.clear();
    wnd.fill(nullptr), tabs.fill(nullptr), modeWnd.fill(nullptr);
    // The outer array has a fixed size, one vector for each window kind, so only the vectors are
    // emptied.
    for (auto& s : subTabs) s.clear();
    mainMenu = pickWnd = colorWnd = roadStats = nullptr;
    panMenu.fill(nullptr), btnMenu.fill(nullptr), modeIcons.fill(nullptr);
    quitBtn = nullptr;
    languageCombo = nullptr;
    for (SliderValue& s : roadSliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
    roadEdits.fill(nullptr), roadsCur = nullptr;
    trackName = trackDesc = nullptr;
    copySrcName = nullptr;
    terrainTab.Destroy();
    exportPage.Destroy();
    mtrEditor.Forget();
    // The preview textures go with the images showing them; the next GUI makes them anew.
    if (MyGUI::RenderManager* rm = MyGUI::RenderManager::getInstancePtr())
        for (const char* name : vl::render::PreviewTextures::Names)
            if (MyGUI::ITexture* t = rm->getTexture(name)) rm->destroyTexture(t);
    previews.Release();
    // com is null when CreateFonts has not run. It is kept and not reset, because the fonts are
    // made once per run and InitGui would not create it again.
    if (com)
    {
        // Its binders are made again with the new widgets.
        com->ForgetWidgets();
        com->graphSliders.clear(), com->graphChecks.clear();
        com->gui = nullptr;
    }
    for (Check& c : checks) c.button = nullptr;
    for (Check& c : ruleChecks) c.button = nullptr;
    for (SliderValue& s : sliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
    for (SliderValue& s : ruleSliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
    for (SliderValue& s : sceneSliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
    for (SliderValue& s : vegetSliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
    for (Check& c : skyChecks) c.button = nullptr;
    grassOn.button = vegetOn.button = nullptr;
    rainCmb.fill(nullptr);
    grassAll = vegetAll = vegetCount = nullptr;
    edInfo = nullptr;
    for (SliderValue& s : clrSliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
    clrImage = nullptr;
    for (SliderValue& s : paceSliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
    for (Check& c : paceChecks) c.button = nullptr;
    roadMtrBtn.fill(nullptr);
    pickLists.fill(nullptr);
    pickSky = pickTex = pickGrass = pickVeget = nullptr;
    surfList = nullptr;
    surfCombo = nullptr, parCombos = {};
    for (SliderValue& s : surfSliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
    // Cleared last, since the unloading above depends on it; a second call then skips that step.
    mGui = nullptr;
}

void CGui::FindWindows()
{
    mainMenu = Find<MyGUI::Window>("MainMenuWnd");
    for (int k = 0; k < WndKinds; ++k) wnd[size_t(k)] = Find<MyGUI::Window>(WindowNames[k]);
    pickWnd = Find<MyGUI::Window>("PickWnd");
    for (int i = 0; i < ModeWindows; ++i) modeWnd[size_t(i)] = Find<MyGUI::Window>(ModeWindowNames[i]);
    // The last entry of ModeWindowNames must remain the colour window. It is an alias of that
    // modeWnd slot, and the placing loop below stops one short to leave its position alone.
    colorWnd = modeWnd[ModeWindows - 1];
    roadStats = Find<MyGUI::Window>("RoadStats");
    // The mode windows sit at the left, below the mode icons; the road's statistics under its window.
    for (int i = 0; i < ModeWindows - 1; ++i)
        if (modeWnd[size_t(i)]) modeWnd[size_t(i)]->setPosition(0, 96);
    if (roadStats) roadStats->setPosition(0, 492); // ResizeMenuWindows moves it beside where the view is low
    // In the order modeIcons is read by: camera, edit, GUI.
    const char* icons[] = {"modeCam", "modeEdit", "modeGui"};
    for (size_t i = 0; i < modeIcons.size(); ++i) modeIcons[i] = Find<MyGUI::Widget>(icons[i]);
}

// Fills tabs and subTabs, which SubTabs and TabCount read. It runs again for each new set of
// widgets.
void CGui::FindTabs()
{
    for (int k = 0; k < WndKinds; ++k)
    {
        MyGUI::TabControl* t = tabs[size_t(k)] = Find<MyGUI::TabControl>(TabNames[k]);
        // Emptied before the null check, so a window without its tab control has no sub-tabs and
        // SubTabs returns null for it.
        subTabs[size_t(k)].clear();
        if (!t) continue;
        if (t->getItemCount() > 1) t->setIndexSelected(1); // tab 0 leads back to the menu
        t->setSmoothShow(false);
        // MyGUI keeps handlers of the old and the new signature in two lists. Both are emptied so
        // that OnTabWnd is the only one left on this event.
        t->eventTabChangeSelect.m_eventObsolete.clear();
        t->eventTabChangeSelect.m_event.clear();
        t->eventTabChangeSelect += MyGUI::newDelegate(this, &CGui::OnTabWnd);
        for (size_t i = 0; i < t->getItemCount(); ++i)
        {
            MyGUI::Widget* sub = CGuiCom::FindSubTab(t->getItemAt(i));
            // With false the cast gives null for a widget of another type instead of throwing.
            MyGUI::TabControl* st = sub ? sub->castType<MyGUI::TabControl>(false) : nullptr;
            if (st) st->setSmoothShow(false); // no page fading into the next
            // Null is pushed too, to keep the index equal to the tab's: if tab 1 has no sub-tabs
            // and tab 2 has, entry 1 is null and entry 2 is still tab 2's control.
            subTabs[size_t(k)].push_back(st);
        }
    }
}

MyGUI::TabControl* CGui::SubTabs(int kind, int tab) const
{
    if (kind < 0 || kind >= WndKinds) return nullptr;
    const auto& s = subTabs[size_t(kind)];
    // The sign is tested before the conversion to size_t, which would turn -1 into a huge index.
    // Null means either no such tab or a tab without sub-tabs.
    return tab >= 0 && size_t(tab) < s.size() ? s[size_t(tab)] : nullptr;
}

int CGui::TabCount(int kind) const
{
    const MyGUI::TabControl* t = Tabs(kind);
    // Counts tab 0, the way back to the menu, so a window with three pages gives 4. A bad kind or
    // a missing control gives 0.
    return t ? int(t->getItemCount()) : 0;
}

void CGui::InitMainMenu()
{
    for (size_t i = 0; i < 4; ++i)
    {
        panMenu[i] = Find<MyGUI::Widget>("PanMenu" + std::to_string(i));
        btnMenu[i] = Find<MyGUI::Widget>("BtnMenu" + std::to_string(i));
        if (btnMenu[i] && btnMenu[i]->eventMouseButtonClick.empty())
            btnMenu[i]->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnBtnMenu);
    }
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    // Bound before the return below, so the button works even when the main menu window was not
    // found.
    quitBtn = Find<MyGUI::Widget>("Quit");
    if (quitBtn && quitBtn->eventMouseButtonClick.empty())
        quitBtn->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnQuit);
    if (!mainMenu) return;
    // Centres the menu: a view 1280 wide and a menu 400 wide give (1280 - 400) * 0.5 = 440. A menu
    // larger than the view gets a negative position and overhangs both sides equally.
    mainMenu->setPosition(int((view.width - mainMenu->getWidth()) * 0.5f),
                          int((view.height - mainMenu->getHeight()) * 0.5f));
}

void CGui::OnQuit(MyGUI::Widget*)
{
    if (app) app->Quit();
}
