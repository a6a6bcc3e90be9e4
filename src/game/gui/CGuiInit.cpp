/*
 * Builds the game's GUI: loads the MyGUI layouts, looks their widgets up by name and binds the
 * handlers that CGui implements. InitGui drives it in a fixed order: clear the old handles, load
 * the layouts, find windows and tabs, then let the Init method of each page bind its own widgets.
 * Find gives null for an absent widget, so handles are tested before use. They live partly in CGui
 * and partly in the App, and bGuiReady stays false until the binding is done.
 */
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "game/gui/GuiOptionCombo.h"
#include "game/gui/input/InputPage.h"
#include "game/replay/ReplayPage.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MultiList2.h"
#include "common/gui/Slider.h"
#include "common/gui/TextFormat.h"
#include "common/gui/WidgetFactories.h"
#include <MyGUI.h>
#include <chrono>

// Both MyGUI calls get false, which makes them return null rather than throw, so a missing name
// and a wrong type end the same way. Passing required as false only silences the log. pMyGui must
// be set, which InitGui checks before its first lookup.
template <class T> T* CGui::Find(const std::string& name, bool required)
{
    MyGUI::Widget* w = pMyGui->findWidgetT(name, false);
    T* t = w ? w->castType<T>(false) : nullptr;
    // A layout that lacks a widget costs that widget's page, not the game.
    if (!t && required) LogO("!Error: GUI widget missing or of another kind: " + name);
    return t;
}
// The template's body stands in this source file, so other files link against these
// instantiations. Calling Find from elsewhere with a further widget type needs a line here, or the
// link fails.
template MyGUI::Widget* CGui::Find<MyGUI::Widget>(const std::string&, bool);
template MyGUI::Button* CGui::Find<MyGUI::Button>(const std::string&, bool);
template MyGUI::TextBox* CGui::Find<MyGUI::TextBox>(const std::string&, bool);
template MyGUI::EditBox* CGui::Find<MyGUI::EditBox>(const std::string&, bool);
template MyGUI::ImageBox* CGui::Find<MyGUI::ImageBox>(const std::string&, bool);
template MyGUI::ComboBox* CGui::Find<MyGUI::ComboBox>(const std::string&, bool);
template MyGUI::TabControl* CGui::Find<MyGUI::TabControl>(const std::string&, bool);
template MyGUI::TabItem* CGui::Find<MyGUI::TabItem>(const std::string&, bool);
template MyGUI::Window* CGui::Find<MyGUI::Window>(const std::string&, bool);
template MyGUI::Slider* CGui::Find<MyGUI::Slider>(const std::string&, bool);
template MyGUI::MultiListBox* CGui::Find<MyGUI::MultiListBox>(const std::string&, bool);
template MyGUI::ScrollView* CGui::Find<MyGUI::ScrollView>(const std::string&, bool);
template MyGUI::ListBox* CGui::Find<MyGUI::ListBox>(const std::string&, bool);

// Appends the root widgets to those already in layoutRoots, so loading one layout doesn't lose
// track of the ones before it.
void CGui::LoadGuiLayout(const std::string& name)
{
    const MyGUI::VectorWidgetPtr roots = MyGUI::LayoutManager::getInstance().loadLayout(name + ".layout");
    pApp->layoutRoots.insert(pApp->layoutRoots.end(), roots.begin(), roots.end());
}

// Runs before the layouts are loaded, so a widget that the new ones lack leaves null behind and
// not a stale pointer. A new handle that is filled from a layout has to be cleared here too, or in
// one of the Reset methods called below.
void CGui::ResetWidgetHandles()
{
    // Everything below pointed into the destroyed layouts.
    BaseApp& a = *pApp;
    a.mWndMainMenu = a.mWndMainSetup = a.mWndMainGames = a.mWndGameInfo = nullptr;
    a.mWndGame = a.mWndReplays = a.mWndHelp = a.mWndOpts = a.mWndMaterials = a.mWndTrackFilter = nullptr;
    a.mWndWelcome = a.mWndHowToPlay = a.mWndRplControls = a.mWndRplLessonText = nullptr;
    a.mWndNetEnd = a.mWndTweak = a.mWndChampStage = a.mWndChampEnd = a.mWndChallStage = a.mWndChallEnd =
        nullptr;
    a.mWndTabsGame = a.mWndTabsRpl = a.mWndTabsHelp = a.mWndTabsOpts = a.mWndTabsMat = nullptr;
    a.panMenu.fill(nullptr), a.panSetup.fill(nullptr), a.panGames.fill(nullptr);
    a.btnMenu.fill(nullptr), a.btnSetup.fill(nullptr), a.btnGames.fill(nullptr);
    vSubTabsGame.clear(), vSubTabsOptions.clear(), vSubTabsMat.clear();
    cmbBoost = cmbFlip = cmbDamage = cmbRewind = cmbGraphsType = nullptr;
    valGraphsType = valCountdown = valLocPlayers = txSimDetail = nullptr;
    btKmh = btMph = btStartOrder = btnNewGame1 = btCarABS = btCarTCS = nullptr;
    tabPlayer = tabPlayer2 = nullptr;
    edHintTitle = edHintText = edLessonText = nullptr;
    imgHint = imgLesson = nullptr;
    ResetPaintHandles();
    ResetTweakHandles();
    bHelpDocsPending = true; // new document pages: filled when the help window is first shown
    panNetTrack = quitButton = toolTip = nullptr;
    trackList = carList = nullptr;
    imgCar = imgCarSpeedBar = nullptr;
    edCarDesc = nullptr;
    txCarSpeed = txCarType = txCarYear = txCarRating = txCarDiff = txCarWidth = txCarAuthor = txTrackAuthor =
        nullptr;
    txTrkDrivab.fill(nullptr), imgTrkDrivab.fill(nullptr);
    txStatTitle.fill(nullptr), txStatValue.fill(nullptr), imgStatBar.fill(nullptr);
    graphLines.fill(nullptr);
    ResetCareerHandles();
    ResetNetHandles();
}

void CGui::FindWindows()
{
    BaseApp& a = *pApp;
    a.mWndMainMenu = Find<MyGUI::Window>("MainMenuWnd");
    a.mWndMainSetup = Find<MyGUI::Window>("MainSetupWnd");
    a.mWndMainGames = Find<MyGUI::Window>("MainGamesWnd");
    a.mWndGameInfo = Find<MyGUI::Window>("GameInfoWnd");
    a.mWndGame = Find<MyGUI::Window>("GameWnd");
    a.mWndReplays = Find<MyGUI::Window>("ReplaysWnd");
    a.mWndHowToPlay = Find<MyGUI::Window>("HowToPlayWnd");
    a.mWndHelp = Find<MyGUI::Window>("HelpWnd");
    a.mWndOpts = Find<MyGUI::Window>("OptionsWnd");
    a.mWndMaterials = Find<MyGUI::Window>("MaterialsWnd");
    a.mWndTrackFilter = Find<MyGUI::Window>("TrackFilterWnd");
    a.mWndWelcome = Find<MyGUI::Window>("WelcomeWnd");
    a.mWndChampStage = Find<MyGUI::Window>("WndChampStage");
    a.mWndChampEnd = Find<MyGUI::Window>("WndChampEnd");
    a.mWndChallStage = Find<MyGUI::Window>("WndChallStage");
    a.mWndChallEnd = Find<MyGUI::Window>("WndChallEnd");
    a.mWndNetEnd = Find<MyGUI::Window>("WndNetEnd");
    a.mWndTweak = Find<MyGUI::Window>("WndTweak");

    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    // These five start hidden and centred: in a view 1920 wide, a window 600 wide gets x = (1920 -
    // 600) / 2 = 660.
    for (MyGUI::Window* w :
         {a.mWndChampStage, a.mWndChampEnd, a.mWndChallStage, a.mWndChallEnd, a.mWndNetEnd})
        if (w)
        {
            w->setVisible(false);
            w->setPosition((view.width - w->getWidth()) / 2, (view.height - w->getHeight()) / 2);
        }
    if (a.mWndTweak)
    {
        a.mWndTweak->setVisible(false);
        a.mWndTweak->setPosition(0, 90);
    }
}

void CGui::FindTabs()
{
    BaseApp& a = *pApp;
    a.mWndTabsGame = Find<MyGUI::TabControl>("TabWndGame");
    a.mWndTabsRpl = Find<MyGUI::TabControl>("TabWndReplays");
    a.mWndTabsOpts = Find<MyGUI::TabControl>("TabWndOptions");
    a.mWndTabsHelp = Find<MyGUI::TabControl>("TabWndHelp");
    a.mWndTabsMat = Find<MyGUI::TabControl>("TabWndMat");
    for (MyGUI::TabControl* t :
         {a.mWndTabsGame, a.mWndTabsRpl, a.mWndTabsOpts, a.mWndTabsHelp, a.mWndTabsMat})
        if (t)
        {
            // Tab 0 is the way back, as OnGameTabChanged treats it, so a control starts on its
            // first real page. A control with a single tab has nothing else to select.
            if (t->getItemCount() > 1) t->setIndexSelected(1);
            t->setSmoothShow(false);
            t->eventTabChangeSelect += MyGUI::newDelegate(this, &CGui::OnGameTabChanged);
        }
    // Collects each tab's nested control so that subs[i] belongs to tab i. A tab without one gets
    // a null entry to keep the indexes aligned: three tabs of which just the last has a nested
    // control give null, null, pointer.
    auto fill = [](MyGUI::TabControl* t, std::vector<MyGUI::TabControl*>& subs)
    {
        subs.clear();
        if (!t) return;
        for (size_t i = 0; i < t->getItemCount(); ++i)
        {
            MyGUI::TabControl* sub = nullptr;
            MyGUI::TabItem* item = t->getItemAt(i);
            for (size_t c = 0; c < item->getChildCount() && !sub; ++c)
            {
                MyGUI::Widget* w = item->getChildAt(c);
                // rfind with position 0 is a prefix test, so SubTabNet matches. A match of another
                // widget type casts to null and the search goes on.
                if (w->getName().rfind("SubTab", 0) == 0) sub = w->castType<MyGUI::TabControl>(false);
            }
            subs.push_back(sub);
        }
    };
    fill(a.mWndTabsGame, vSubTabsGame);
    fill(a.mWndTabsOpts, vSubTabsOptions);
    fill(a.mWndTabsMat, vSubTabsMat);
    const int m = pSet->menu;
    // A saved career mode reopens on the career tab; other modes keep the tab chosen above. The
    // count test keeps the index inside the control when the layout has fewer tabs.
    if (a.mWndTabsGame && (m == MenuTutorial || m == MenuChampionship || m == MenuChallenge || m == MenuCollection) &&
        a.mWndTabsGame->getItemCount() > TabCareer)
        a.mWndTabsGame->setIndexSelected(TabCareer);
}

void CGui::InitGui()
{
    LogO(":::# Init Gui ----");
    pMyGui = pApp->mGui;
    SliderValue::gui = Check::gui = pMyGui;
    // The three helpers share the address of one flag, so lowering bGuiReady below and raising it
    // at the end reaches all of them at once.
    SliderValue::guiInitialised = Check::guiInitialised = ComboBinder::guiInitialised = &bGuiReady;
    if (!pMyGui) return;
    const auto start = std::chrono::steady_clock::now();
    // MyGUI creates a layout's widgets through registered factories, so this has to come before
    // the first LoadGuiLayout.
    vl::RegisterWidgetFactories();
    bGuiReady = false;
    ResetWidgetHandles();

    // All nine layouts are loaded before the first lookup, because Find sees only widgets that
    // already exist.
    for (const char* l : {"Common", "MaterialEditor", "Game_Main", "Game", "Game_Utils", "Game_Help",
                          "Game_Options", "Game_Replay", "Game_Tweak"})
        LoadGuiLayout(l);
    FindWindows();
    FindTabs();
    pApp->mWndRplControls = Find<MyGUI::Window>("RplControlsWnd");
    pApp->mWndRplLessonText = Find<MyGUI::Window>("RplLessonTextWnd");
    edLessonText = Find<MyGUI::EditBox>("RplLessonText");
    imgLesson = Find<MyGUI::ImageBox>("RplLessonImg");
    if (pApp->mWndRplControls) pApp->mWndRplControls->setVisible(false);
    if (pApp->mWndRplLessonText) pApp->mWndRplLessonText->setVisible(false);

    quitButton = Find<MyGUI::Widget>("Quit");
    toolTip = Find<MyGUI::Widget>("ToolTip");
    InitMainMenu();
    if (pGuiCom)
    {
        // Tooltips, languages, graphics and video pages, previews; it places "Quit" too.
        pGuiCom->gui = pMyGui;
        pGuiCom->InitCommonGui();
    }
    else if (auto* q = quitButton ? quitButton->castType<MyGUI::Button>(false) : nullptr)
    {
        const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
        // Without pGuiCom the button is placed here, 12 pixels from the right edge: a button 100
        // wide in a view of 1920 gets x = 1920 - 100 - 12 = 1808.
        q->setPosition(view.width - q->getWidth() - 12, 10);
        q->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnQuit);
    }
    ToggleGui(false);
    pApp->UpdateMouseCapture();
    InitHints();
    InitOptionBindings();
    InitReplaysWindow();
    InitCarTab();
    InitNetPage();
    InitInputGui();
    InitTrackPage();
    InitStartButtons();
    InitGamesTab();
    InitNetEndWindow();
    if (pGuiCom)
    {
        pGuiCom->InitMatEditor();
        pGuiCom->UpdateMaterialInfo(); // the material of the last run, when it is loaded
    }
    InitFontSliders();
    BindOptionHandlers();
    InitHelp();
    UpdateGameModeTitle();
    ToggleGui(false);
    // Raised only after the last Init step; a new step belongs above this line, so that it runs
    // while the flag still reads false.
    bGuiReady = true;
    if (pGuiCom && pGuiCom->trackList) pGuiCom->ReadTrackInfo(); // the chosen track's details, now that all is bound

    const float ms =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    LogO(":::* Time Init Gui: " + vl::FloatToStr(ms, 0, 3) + " ms");
}

void CGui::InitHints()
{
    Ck("chkHintShow").Init("chkHintShow", &pSet->show_welcome);
    edHintTitle = Find<MyGUI::EditBox>("HintTitle");
    edHintText = Find<MyGUI::EditBox>("HintText");
    imgHint = Find<MyGUI::ImageBox>("HintImg");
    // A null sender draws the current hint without turning the page. The title, text and image
    // handles have to be found first, since OnHintPage fills them.
    OnHintPage(nullptr);
    // Both buttons share one handler, which tells them apart by widget name; renaming btnHintPrev
    // in the layout would make it turn forwards.
    for (const char* n : {"btnHintPrev", "btnHintNext"})
        if (auto* b = Find<MyGUI::Button>(n))
            b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnHintPage);
    for (const char* n : {"btnHintScreen", "btnHintInput"})
        if (auto* b = Find<MyGUI::Button>(n))
            b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnHintOpen);
    if (auto* b = Find<MyGUI::Button>("btnHintClose"))
        b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnHintClose);
    // An autostarted race keeps the welcome window closed even when the setting asks for it.
    if (pApp->mWndWelcome) pApp->mWndWelcome->setVisible(pSet->show_welcome && !pSet->autostart);
    if (auto* b = Find<MyGUI::Button>("btnHowToBack"))
        b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnHowToBack);
}

void CGui::InitHelp()
{
    if (auto* e = Find<MyGUI::EditBox>("EdUserDir")) e->setCaption(PathManager::UserConfigDir);
    if (auto* e = Find<MyGUI::EditBox>("OpenUrl")) e->setCaption(helpSite);
    if (auto* b = Find<MyGUI::Button>("OpenWelcome"))
        b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnHelpOpen);
    InitHelpLinks();
}

void CGui::InitReplaysWindow()
{
    // The page object is made once and kept, while BindGui runs on each call, because the widgets
    // are new after the layouts are reloaded.
    if (!pApp->replayPage) pApp->replayPage = std::make_unique<ReplayPage>(pApp);
    pApp->replayPage->BindGui();
}

void CGui::InitInputGui()
{
    if (pApp->inputPage) pApp->inputPage->BindGui(); // made with the input systems, before any GUI
}

void CGui::InitStartButtons()
{
    // NewGame0 to NewGame3 share one handler; an absent button is skipped, and only number 1 is
    // also kept as a handle.
    for (int i = 0; i < 4; ++i)
        if (auto* b = Find<MyGUI::Button>("NewGame" + std::to_string(i)))
        {
            b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnNewGame);
            if (i == 1) btnNewGame1 = b;
        }
}

void CGui::OnQuit(MyGUI::Widget*)
{
    pApp->Quit();
}
