// The game's keys and global actions over a fake GUI, without a window.
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/app/keys/AppKeysGui.h"
#include "game/car/CarModel.h"
#include "common/gui/GuiInput.h"
#include "game/gui/TireEdit.h"
#include "input/Channel.h"
#include "input/Control.h"
#include "input/InputControlSystem.h"
#include "vehicle/CarPerfTest.h"
#include "vehicle/GameSim.h"
#include <SDL_events.h>
#include <gtest/gtest.h>
#include <SDL.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Calls = std::vector<std::string>;

// A tab control reduced to numbers: how many tabs it has, which one is selected, and the positions
// of those that are not shown. Tests fill it in that order, so {9, 1, {8}} is nine tabs with tab 1
// selected and tab 8 hidden.
struct FakeTabs
{
    int count = 0, index = 0;
    std::set<int> hidden;
};

// Records what the keys ask of the GUI; windows, tabs and widgets are plain state.
struct FakeGui : KeysGui
{
    // The requests in the order they came, one string each. Press and Action empty it before they
    // send their input, so a test compares just what that one input caused, order included.
    Calls calls;
    // While running is true, keys that nothing else takes reach InjectKey and add an "inject"
    // entry. Tests that are not about this set it to false to keep their expected calls short.
    bool running = true, trackFindFocused = false, editFocused = false, collection = false, challenge = false;
    // A test needs to fill existing only for a window that is there but hidden; Exists also
    // accepts whatever is in visible.
    std::set<Window> visible, existing;
    std::set<std::string> widgets; // visible ones
    // Both arrays are indexed by KeysGui::Tabs: tabs holds a window's main tab control and subs
    // the one inside it. A count of 0 stands for a control that has no tabs.
    FakeTabs tabs[TabsCount], subs[TabsCount];

    void Call(const std::string& c) { calls.push_back(c); }
    static std::string N(int i) { return std::to_string(i); }

    bool Running() const override { return running; }
    bool Exists(Window w) const override { return existing.count(w) || visible.count(w); }
    bool Visible(Window w) const override { return visible.count(w) > 0; }
    // Besides being logged, the change is kept, so the next key sees it: Return pressed twice in a
    // network race gives "show 4 on" and then "show 4 off".
    void Show(Window w, bool show) override
    {
        Call("show " + N(w) + (show ? " on" : " off"));
        if (show)
            visible.insert(w);
        else
            visible.erase(w);
    }
    // The two uses of this call get different names in the log: "toggle" flips the menu, "refresh"
    // only brings the GUI in line with settings that have changed.
    void ToggleGui(bool toggleFirst) override { Call(toggleFirst ? "toggle" : "refresh"); }
    // The four numbers are logged as they came, so "shortcut 3 4 -1 1" means m 3, t 4, s -1 and r
    // 1. The menu page in the settings is left alone, which is why a page stays the same after
    // such a call in these tests.
    void GuiShortcut(int m, int t, int s, int r) override
    {
        Call("shortcut " + N(m) + " " + N(t) + " " + N(s) + " " + N(r));
    }
    const FakeTabs& T(Tabs t, bool sub) const { return sub ? subs[t] : tabs[t]; }
    int TabCount(Tabs t, bool sub) const override { return T(t, sub).count; }
    int TabIndex(Tabs t, bool sub) const override { return T(t, sub).index; }
    bool TabHidden(Tabs t, bool sub, int i) const override { return T(t, sub).hidden.count(i) > 0; }
    // Selecting is not logged, as tests read the index afterwards. The notice that should follow
    // it is logged by TabChanged, so a missing notice still shows up.
    void SelectTab(Tabs t, bool sub, int i) override { (sub ? subs[t] : tabs[t]).index = i; }
    void TabChanged(Tabs t, bool sub) override { Call((sub ? "subChanged " : "tabChanged ") + N(t)); }
    void FocusCarEdit(int tab) override { Call("carEdFocus " + N(tab)); }
    void Invert(const std::string& c) override { Call("invert " + c); }
    bool WidgetVisible(const std::string& n) const override { return widgets.count(n) > 0; }
    // Kept as state without a log entry: the preview test compares the whole set of visible
    // widgets after each key.
    void SetWidgetVisible(const std::string& n, bool v) override
    {
        if (v)
            widgets.insert(n);
        else
            widgets.erase(n);
    }
    bool TrackFindFocused() const override { return trackFindFocused; }
    void FocusTrackFind() override { Call("focusFind"); }
    bool EditFocused() const override { return editFocused; }
    // The number is the GUI's key code, not SDL's: Backspace arrives as 14 and the left arrow as
    // 203, through the map SetUp fills.
    void InjectKey(int key, bool pressed) override { Call("inject " + N(key) + (pressed ? " down" : " up")); }
    void Quit() override { Call("quit"); }
    void ClearCareerEvent() override { Call("clearCareer"); }
    void ChampStageNext() override { Call("champStageNext"); }
    void ChallStageNext() override { Call("challStageNext"); }
    void ChampStageBack() override { Call("champStageBack"); }
    void ChallStageBack() override { Call("challStageBack"); }
    void ToggleTweak() override { Call("toggleTweak"); }
    void SaveCar() override { Call("saveCar"); }
    void UpdateReplayPlayButton() override { Call("playButton"); }
    void SetTrackFromList() override { Call("setTrack"); }
    void SetCarSetting() override { Call("setCar"); }
    void OnNewGame() override { Call("newGame"); }
    void SendChatMessage() override { Call("chat"); }
    bool IsCollectionMode() const override { return collection; }
    bool IsChallengeMode() const override { return challenge; }
    void CollectStart() override { Call("collectStart"); }
    void ChallStart() override { Call("challStart"); }
    void ChampStart() override { Call("champStart"); }
    void LoadSelectedReplay() override { Call("loadReplay"); }
    void RandomPaint() override { Call("randomPaint"); }
    void NextFpsMode() override { Call("fpsMode"); }
    void OnGraphsType(int type) override { Call("graphsType " + N(type)); }
};

// Records detected bindings and keeps detecting.
struct Detector : ICS::DetectingBindingListener
{
    // Counts the keys offered to the detection. Since the callback does not end the detection, one
    // detector can take several keys in a row.
    int keys = 0;
    void onKeyBindingDetected(ICS::InputControlSystem*, ICS::Control*, int, ICS::ChangeDirection) override { ++keys; }
};

// Bits, so that a case can combine them: Alt | Shift is 5. The result of the combination is an
// int, which is why Mods, Press and the case tables take int.
enum Mod
{
    None = 0,
    Shift = 1,
    Ctrl = 2,
    Alt = 4
};

P2PGameClient* const FakeNetGame = reinterpret_cast<P2PGameClient*>(0x10); // only tested for null

// Runs a real App with its own settings and a recording GUI, but no window. A test sets the state,
// sends one key through Press or one global action through Action, and compares the returned calls
// and the App's fields. State carries over between the inputs of one test, so loops over cases set
// back what an earlier case may have changed.
class AppKeysTest : public ::testing::Test
{
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    fs::path root = fs::temp_directory_path() / ("vl_keys_" + std::to_string(getpid()));
    // Taken when the fixture is constructed, which is before SetUp points the global paths at the
    // temporary folder; TearDown needs the earlier values to put them back.
    std::string oldData = PathManager::DataDir, oldUser = PathManager::UserDataDir;
    App app;
    FakeGui gui;
    // The same object as app.pSet, so a value written here is what the next key handler reads.
    Settings* set = nullptr;

    // SDL's key map, which turns scancodes into key codes, exists only with its video part.
    static void SetUpTestSuite()
    {
        // The hint has to come before SDL_Init, which picks the video driver. The dummy driver
        // needs no display, so the tests also run on a machine without one.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        // PathManager's folders are static and outlive the fixture. Without the change the App
        // would look for tracks and user files in the real folders.
        PathManager::DataDir = (root / "data").string();
        PathManager::UserDataDir = (root / "user").string();
        // The tracks the tests start: T0 and T1 by the developer and restart keys, the third by
        // the performance test. Each gets a scene file with nothing but the root element.
        for (const char* t : {"T0", "T1", CarPerfTest::Track})
        {
            fs::create_directories(root / "data" / "tracks" / t);
            std::ofstream(root / "data" / "tracks" / t / "scene.xml") << "<scene/>\n";
        }
        app.pSet = set = new Settings;
        set->thread_sleep = 1;
        // With this off, Escape toggles the menu. The tests that expect "quit" turn it on
        // themselves.
        set->escquit = false;
        app.keysGuiOverride = &gui;
        // Tests begin with the menu shown, where page keys act; those about keys in the race set
        // this to false.
        app.guiShown = true;
        FillSdlKeyToMyGui(app.SdlKeyToMyGui); // as the GUI's start does
    }
    void TearDown() override
    {
        // May still hold FakeNetGame, which points at no object, so it is cleared while the App is
        // still alive and before its destructor runs.
        app.gameClient = nullptr;
        for (auto& p : app.inputPlayers) p.reset(); // nothing saved at exit
        app.inputGlobal.reset();
        PathManager::DataDir = oldData;
        PathManager::UserDataDir = oldUser;
        fs::remove_all(root);
    }

    // An event as SDL would send it. The key code comes from SDL's current key map, so
    // SetUpTestSuite must have started the video part first. The event's own modifier field stays
    // 0; modifiers are given to the App through Mods.
    static SDL_Event Key(SDL_Scancode sc, bool down = true)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        return e;
    }
    // Sets the App's held flags directly, without key events. They stay as set until the next Mods
    // or Press, and each flag is written, so a modifier that is not in m is released.
    void Mods(int m)
    {
        app.shiftHeld = m & Shift;
        app.ctrlHeld = m & Ctrl;
        app.altHeld = m & Alt;
    }
    // Sends the key down only; no release follows, so flags for held keys stay on. The modifiers
    // are set first and the log is emptied before the key, and with the default mods earlier
    // modifiers are released. The log is returned as a copy, so a later press does not change it.
    Calls Press(SDL_Scancode sc, int mods = None)
    {
        Mods(mods);
        gui.calls.clear();
        app.onKeyDown(Key(sc));
        return gui.calls;
    }
    // Sends a value on a global action's channel, whose number tells the App which action it is.
    // Unlike Press it leaves the modifiers alone, so a test calls Mods beforehand. The default
    // value 1 is the one that counts as the action's start.
    Calls Action(int action, float value = 1.f)
    {
        ICS::Channel channel(action);
        gui.calls.clear();
        app.onChannelChanged(&channel, value, 0.f);
        return gui.calls;
    }
    // The car's index is the number of cars before it is added: 0 for the first, 1 for the second.
    // Scene and other objects are passed as null, enough for tests that touch just the car's plain
    // fields.
    void AddCar()
    {
        app.cars.push_back(std::make_unique<CarModel>(int(app.cars.size()), 0, CMT_Local, "HI", nullptr, nullptr));
    }
};

// Channel numbers of the global actions, which have to agree with those the App handles. The
// numbers need not be contiguous: 5 is not used by these tests.
const int ShowOptions = 0, PrevTab = 1, NextTab = 2, RestartGame = 3, ResetGame = 4, PrevTab2 = 6, NextTab2 = 7;
} // namespace

// Each case puts the menu on a page and row, presses one key and checks where it ends. Rows wrap
// at both ends: page 0 has 4, page 1 has 5 and page 2 has 8, so Down on row 7 of page 2 gives row
// 0. The GUI is running here, yet no "inject" is expected: a key the menu takes is not passed on.
TEST_F(AppKeysTest, MenuPagesMoveByKeyboard)
{
    struct Case
    {
        int menu, row;
        SDL_Scancode key;
        int menuAfter, rowAfter;
        Calls calls;
    };
    // Return on the last row of pages 1 and 2 goes one page back, as Backspace does from any row
    // tried. Rows 0 to 6 of page 2 ask for a shortcut first and refresh after it, so the order of
    // the two calls is part of the check.
    const Case cases[] = {
        {0, 3, SDL_SCANCODE_DOWN, 0, 0, {"refresh"}},
        {0, 0, SDL_SCANCODE_UP, 0, 3, {"refresh"}},
        {0, 1, SDL_SCANCODE_KP_2, 0, 2, {"refresh"}},
        {0, 0, SDL_SCANCODE_RETURN, 1, 0, {"refresh"}},
        {0, 1, SDL_SCANCODE_RETURN, 10, 1, {"refresh"}},
        {0, 2, SDL_SCANCODE_KP_ENTER, 11, 2, {"refresh"}},
        {0, 3, SDL_SCANCODE_RETURN, 12, 3, {"refresh"}},
        {0, 7, SDL_SCANCODE_RETURN, 12, 7, {"refresh"}}, // a row from the file beyond the menu: its last
        {1, 4, SDL_SCANCODE_DOWN, 1, 0, {"refresh"}},
        {1, 0, SDL_SCANCODE_KP_8, 1, 4, {"refresh"}},
        {1, 2, SDL_SCANCODE_BACKSPACE, 0, 2, {"refresh"}},
        {1, 0, SDL_SCANCODE_RETURN, 2, 0, {"refresh"}},
        {1, 1, SDL_SCANCODE_RETURN, 9, 1, {"refresh"}},
        {1, 2, SDL_SCANCODE_RETURN, 1, 2, {"refresh"}},
        {1, 3, SDL_SCANCODE_RETURN, 1, 3, {"refresh"}},
        {1, 4, SDL_SCANCODE_RETURN, 0, 4, {"refresh"}},
        {2, 7, SDL_SCANCODE_DOWN, 2, 0, {"refresh"}},
        {2, 0, SDL_SCANCODE_UP, 2, 7, {"refresh"}},
        {2, 5, SDL_SCANCODE_BACKSPACE, 1, 5, {"refresh"}},
        {2, 0, SDL_SCANCODE_RETURN, 2, 0, {"shortcut 3 1 -1 -1", "refresh"}},
        {2, 1, SDL_SCANCODE_RETURN, 2, 1, {"shortcut 3 4 -1 -1", "refresh"}},
        {2, 2, SDL_SCANCODE_RETURN, 2, 2, {"shortcut 3 5 -1 -1", "refresh"}},
        {2, 3, SDL_SCANCODE_RETURN, 2, 3, {"shortcut 4 6 -1 -1", "refresh"}},
        {2, 4, SDL_SCANCODE_RETURN, 2, 4, {"shortcut 5 6 -1 -1", "refresh"}},
        {2, 5, SDL_SCANCODE_RETURN, 2, 5, {"shortcut 6 6 -1 -1", "refresh"}},
        {2, 6, SDL_SCANCODE_KP_ENTER, 2, 6, {"shortcut 7 6 -1 -1", "refresh"}},
        {2, 7, SDL_SCANCODE_RETURN, 1, 7, {"refresh"}},
    };
    for (const Case& c : cases)
    {
        set->menu = c.menu;
        // Each page remembers its own row. The reference is bound to the starting page's row, so
        // after a page change the check still reads the row that was left: Return on row 1 of page
        // 0 opens page 10 and ymain stays 1.
        int& row = c.menu == 0 ? set->ymain : c.menu == 1 ? set->ySetup : set->yGames;
        row = c.row;
        const Calls calls = Press(c.key);
        const std::string what = "page " + std::to_string(c.menu) + " row " + std::to_string(c.row) + " key " +
                                 std::to_string(c.key);
        EXPECT_EQ(set->menu, c.menuAfter) << what;
        EXPECT_EQ(row, c.rowAfter) << what;
        EXPECT_EQ(calls, c.calls) << what;
    }
}

// The GUI counts as running here, so the empty logs also show that a key pressed behind a hidden
// menu is not passed on to it.
TEST_F(AppKeysTest, MenuKeysDoNothingWhileTheMenuIsHidden)
{
    app.guiShown = false;
    set->menu = 0;
    set->ymain = 1;
    EXPECT_EQ(Press(SDL_SCANCODE_DOWN), Calls{});
    EXPECT_EQ(Press(SDL_SCANCODE_RETURN), Calls{});
    EXPECT_EQ(set->ymain, 1);
    EXPECT_EQ(set->menu, 0);
}

// Quitting takes escquit on, no control being assigned and no window that Escape closes first; it
// then works with the menu shown or hidden. An open how-to-play window wins over quitting and
// leads to page 1, and a stage window goes on to its next step.
TEST_F(AppKeysTest, EscapeQuitsOrGoesBack)
{
    struct Case
    {
        bool escquit, assigning, guiShown;
        std::set<KeysGui::Window> visible;
        Calls calls;
        int menuAfter;
    };
    const Case cases[] = {
        {true, false, true, {}, {"quit"}, 12},
        {true, false, false, {}, {"quit"}, 12},
        {true, true, true, {}, {"toggle"}, 12},
        {false, false, true, {}, {"toggle"}, 12},
        {false, false, true, {KeysGui::HowToPlayWnd}, {"refresh"}, 1},
        {true, true, true, {KeysGui::HowToPlayWnd}, {"refresh"}, 1},
        {false, false, false, {KeysGui::WndChampStage}, {"champStageNext"}, 12},
        {false, false, false, {KeysGui::WndChallStage}, {"challStageNext"}, 12},
    };
    for (const Case& c : cases)
    {
        set->escquit = c.escquit;
        app.assigningControl = c.assigning;
        app.guiShown = c.guiShown;
        gui.visible = c.visible;
        // Set again for each case, because closing the how-to-play window moves the menu to page
        // 1. Page 12 also has no menu keys that could take part.
        set->menu = 12;
        EXPECT_EQ(Press(SDL_SCANCODE_ESCAPE), c.calls) << c.escquit << c.assigning << c.guiShown;
        EXPECT_EQ(set->menu, c.menuAfter);
    }
}

// Alt with a letter asks for a fixed page. Adding Ctrl changes the request for Q, C and W only:
// the first number becomes 14 and the last 0, so Alt+Q gives "3 1 -1 -1" and Ctrl+Alt+Q "14 1 -1
// 0". G is the counterexample, the same with and without Ctrl.
TEST_F(AppKeysTest, AltShortcutsOpenPages)
{
    struct Case
    {
        SDL_Scancode key;
        int mods;
        Calls calls;
    };
    const Case cases[] = {
        {SDL_SCANCODE_Q, Alt, {"shortcut 3 1 -1 -1"}},
        {SDL_SCANCODE_C, Alt, {"shortcut 3 2 -1 -1"}},
        {SDL_SCANCODE_G, Alt, {"shortcut 3 4 -1 1"}},
        {SDL_SCANCODE_U, Alt, {"shortcut 3 5 -1 2"}},
        {SDL_SCANCODE_J, Alt, {"shortcut 4 6 -1 3"}},
        {SDL_SCANCODE_H, Alt, {"shortcut 5 6 -1 4"}},
        {SDL_SCANCODE_L, Alt, {"shortcut 6 6 -1 5"}},
        {SDL_SCANCODE_R, Alt, {"shortcut 10 1 -1 -1"}},
        {SDL_SCANCODE_S, Alt, {"shortcut 12 1 -1 -1"}},
        {SDL_SCANCODE_K, Alt, {"shortcut 12 7 -1 -1"}},
        {SDL_SCANCODE_F, Alt, {"shortcut 13 1 -1 -1"}},
        // with Ctrl the first three stay on the page shown
        {SDL_SCANCODE_Q, Alt | Ctrl, {"shortcut 14 1 -1 0"}},
        {SDL_SCANCODE_C, Alt | Ctrl, {"shortcut 14 2 -1 0"}},
        {SDL_SCANCODE_W, Alt | Ctrl, {"shortcut 14 3 -1 0"}},
        {SDL_SCANCODE_G, Alt | Ctrl, {"shortcut 3 4 -1 1"}},
        // with Shift, or a letter outside the table: no shortcut
        {SDL_SCANCODE_Q, Alt | Shift, {}},
        {SDL_SCANCODE_B, Alt, {}},
        {SDL_SCANCODE_Q, None, {}},
    };
    gui.running = false; // nothing is passed on
    for (const Case& c : cases) EXPECT_EQ(Press(c.key, c.mods), c.calls) << c.key << " mods " << c.mods;
}

// Alt+Shift with a digit or letter looks up a track by that character and starts it at once.
// Characters with an empty name or no entry do nothing at all.
TEST_F(AppKeysTest, DeveloperTrackKeysStartTheirTrack)
{
    set->dev_keys = true;
    set->dev_tracks = {{'0', "T0"}, {'1', "T1"}, {'A', ""}};
    gui.running = false;
    struct Case
    {
        SDL_Scancode key;
        bool starts;
        const char* track;
    };
    const Case cases[] = {
        {SDL_SCANCODE_0, true, "T0"},
        {SDL_SCANCODE_1, true, "T1"},
        {SDL_SCANCODE_A, false, ""}, // stored empty
        {SDL_SCANCODE_2, false, ""}, // nothing stored
    };
    for (const Case& c : cases)
    {
        // A start leaves loading on, so it is cleared before each case; otherwise the cases that
        // must not start would see the previous one's flag.
        app.loading = false;
        set->gui.track = "";
        // This flag and perfTest are on before the key, so the checks below show that starting a
        // developer track turns them off rather than finding them off already.
        set->gui.track_user = true;
        app.perfTest = true;
        const Calls calls = Press(c.key, Alt | Shift);
        EXPECT_EQ(bool(app.loading), c.starts) << c.key;
        if (!c.starts)
        {
            EXPECT_EQ(calls, Calls{}) << c.key;
            continue;
        }
        EXPECT_EQ(calls, Calls{"clearCareer"});
        EXPECT_EQ(set->game.track, c.track);
        EXPECT_FALSE(set->game.track_user);
        EXPECT_FALSE(app.perfTest);
    }
    // not in a network game
    app.loading = false;
    // The 0 key started T0 above, so the network game is the only thing that can stop it here.
    app.gameClient = FakeNetGame;
    Press(SDL_SCANCODE_0, Alt | Shift);
    EXPECT_FALSE(app.loading);
}

// Z needs Alt to toggle the window. The window is then shown with the second of its four tabs
// selected, where Insert saves the car; with the third selected, Return saves nothing.
TEST_F(AppKeysTest, DeveloperKeysToggleTheTweakWindowAndSaveTheCar)
{
    set->dev_keys = true;
    set->menu = 12; // a page without menu keys, so Return is not the menu's
    gui.running = false;
    EXPECT_EQ(Press(SDL_SCANCODE_Z, Alt), Calls{"toggleTweak"});
    EXPECT_EQ(Press(SDL_SCANCODE_Z), Calls{});
    gui.visible = {KeysGui::WndTweak};
    gui.tabs[KeysGui::TabTweak] = {4, 1, {}};
    EXPECT_EQ(Press(SDL_SCANCODE_INSERT), Calls{"saveCar"});
    gui.tabs[KeysGui::TabTweak].index = 2;
    EXPECT_EQ(Press(SDL_SCANCODE_RETURN), Calls{});
}

// The coefficients come in three sets, of 15, 11 and 18 going by where the index wraps: 0 to 14, 0
// to 10 and 17 to 0. Home switches between sets 0 and 1 and End between 0 and 2; from set 2 Home
// goes to 1. Ctrl+Home leaves the set alone and flips the alternative graphs.
TEST_F(AppKeysTest, TireEditKeysPickTheCoefficient)
{
    struct Case
    {
        int graphsType;
        bool tweakShown;
        int setBefore, indexBefore;
        SDL_Scancode key;
        int mods;
        int setAfter, indexAfter, altAfter;
        bool taken;
    };
    // The last four rows show when the keys work. Graph type 8 takes them with the tweak window
    // shown or hidden, type 9 only with it hidden, and type 7 not at all. A key that is not taken
    // must leave the graphs unmarked for redraw.
    const Case cases[] = {
        {8, false, 0, 0, SDL_SCANCODE_HOME, None, 1, 0, 0, true},
        {8, false, 1, 0, SDL_SCANCODE_KP_7, None, 0, 0, 0, true},
        {8, false, 2, 0, SDL_SCANCODE_HOME, None, 1, 0, 0, true},
        {8, false, 0, 0, SDL_SCANCODE_HOME, Ctrl, 0, 0, 1, true},
        {8, false, 0, 0, SDL_SCANCODE_END, None, 2, 0, 0, true},
        {8, false, 2, 0, SDL_SCANCODE_KP_1, None, 0, 0, 0, true},
        {8, false, 0, 0, SDL_SCANCODE_PAGEUP, None, 0, 14, 0, true},
        {8, false, 0, 14, SDL_SCANCODE_PAGEDOWN, None, 0, 0, 0, true},
        {8, false, 1, 0, SDL_SCANCODE_KP_9, None, 1, 10, 0, true},
        {8, false, 2, 17, SDL_SCANCODE_KP_3, None, 2, 0, 0, true},
        {9, false, 0, 3, SDL_SCANCODE_PAGEDOWN, None, 0, 4, 0, true},
        {8, true, 0, 3, SDL_SCANCODE_PAGEDOWN, None, 0, 4, 0, true},
        {9, true, 0, 3, SDL_SCANCODE_PAGEDOWN, None, 0, 3, 0, false},
        {7, false, 0, 3, SDL_SCANCODE_PAGEDOWN, None, 0, 3, 0, false},
    };
    gui.running = false;
    for (const Case& c : cases)
    {
        set->graphs_type = c.graphsType;
        gui.visible.clear();
        if (c.tweakShown) gui.visible.insert(KeysGui::WndTweak);
        app.tireEditSet = c.setBefore;
        // Each set keeps its own index, so they are all zeroed before the one under test is given
        // its value.
        for (auto& i : app.tireEditIndex) i = 0;
        app.tireEditIndex[size_t(c.setBefore)] = c.indexBefore;
        app.tireGraphsAlt = 0;
        app.tireGraphsDirty = 0;
        Press(c.key, c.mods);
        const std::string what = "type " + std::to_string(c.graphsType) + " key " + std::to_string(c.key);
        EXPECT_EQ(app.tireEditSet, c.setAfter) << what;
        // Read from the set that was active before the key. After a change of set this shows that
        // the old set's index was kept.
        EXPECT_EQ(app.tireEditIndex[size_t(c.setBefore)], c.indexAfter) << what;
        EXPECT_EQ(app.tireGraphsAlt, c.altAfter) << what;
        EXPECT_EQ(app.tireGraphsDirty, c.taken ? 1 : 0) << what;
    }
}

// The step grows with the value's size, whatever its sign: 0.005 at 0, and 0.015 at both 2 and -2,
// so -2 goes up to -1.985. At 0 Shift makes it 0.001 and Ctrl 0.02; with both held Shift wins.
// Direction 0 leaves the value as it is.
TEST_F(AppKeysTest, TireCoefficientStep)
{
    struct Case
    {
        double v;
        int dir;
        bool shift, ctrl;
        double after;
    };
    const Case cases[] = {
        {0.0, 1, false, false, 0.005}, {2.0, 1, false, false, 2.015}, {0.0, -1, false, false, -0.005},
        {-2.0, 1, false, false, -1.985}, {0.0, 1, true, false, 0.001},   {0.0, 1, false, true, 0.02},
        {0.0, 1, true, true, 0.001},     {5.0, 0, false, false, 5.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(tireedit::Step(c.v, c.dir, c.shift, c.ctrl), c.after, 1e-12) << c.v << " " << c.dir;
    EXPECT_EQ(tireedit::Direction(true, false), 1);
    EXPECT_EQ(tireedit::Direction(false, true), -1);
    // Both keys held cancel each other, the same as none held.
    EXPECT_EQ(tireedit::Direction(true, true), 0);
    EXPECT_EQ(tireedit::Direction(false, false), 0);
}

// Each modifier gives the same key another check to flip. Combinations with no meaning, such as
// Ctrl+F7, Shift+F8 and Ctrl+F11, must do nothing rather than fall back to the plain key. F11
// alone changes the frame rate display and flips no check.
TEST_F(AppKeysTest, FunctionKeysToggleTheirChecks)
{
    struct Case
    {
        SDL_Scancode key;
        int mods;
        Calls calls;
    };
    const Case cases[] = {
        {SDL_SCANCODE_F6, None, {"invert ChkTrail"}},     {SDL_SCANCODE_F6, Shift, {"invert ChkBeam"}},
        {SDL_SCANCODE_F6, Ctrl, {"invert Arrow"}},        {SDL_SCANCODE_F7, None, {"invert Times"}},
        {SDL_SCANCODE_F7, Ctrl, {}},                      {SDL_SCANCODE_F8, None, {"invert Minimap"}},
        {SDL_SCANCODE_F8, Alt, {"invert ChkPace"}},       {SDL_SCANCODE_F8, Shift, {}},
        {SDL_SCANCODE_F9, None, {"invert Graphs"}},       {SDL_SCANCODE_F9, Ctrl, {"invert CarTireVis"}},
        {SDL_SCANCODE_F9, Alt, {"invert CarDbgSurf"}},    {SDL_SCANCODE_F9, Shift, {"invert CarDbgTxt"}},
        {SDL_SCANCODE_F10, None, {"invert Wireframe"}},   {SDL_SCANCODE_F10, Ctrl, {"invert BulletDebug"}},
        {SDL_SCANCODE_F10, Alt, {"invert SoundInfo"}},    {SDL_SCANCODE_F10, Shift, {"invert BltProfTxt"}},
        {SDL_SCANCODE_F11, Shift, {"invert ProfilerTxt"}}, {SDL_SCANCODE_F11, None, {"fpsMode"}},
        {SDL_SCANCODE_F11, Ctrl, {}},
    };
    app.guiShown = false;
    gui.running = false;
    for (const Case& c : cases) EXPECT_EQ(Press(c.key, c.mods), c.calls) << c.key << " mods " << c.mods;
}

// On the track and car tabs the selection is applied before the new game starts, so the order of
// the two calls matters: the other way round the game would start with the old choice. On tab 6
// the collection and challenge flags decide what starts, and a championship is what remains when
// neither is set.
TEST_F(AppKeysTest, ReturnStartsWhatTheGameTabShows)
{
    struct Case
    {
        int menu, tab;
        bool collection, challenge;
        Calls calls;
    };
    const Case cases[] = {
        {3, 1, false, false, {"setTrack", "newGame"}},
        {3, 2, false, false, {"setCar", "newGame"}},
        {3, 4, false, false, {"newGame"}},
        {3, 5, false, false, {"chat"}},
        {7, 6, true, false, {"collectStart"}},
        {6, 6, false, true, {"challStart"}},
        {5, 6, false, false, {"champStart"}},
        {3, 3, false, false, {}},
        {8, 1, false, false, {}}, // the career page has no start of its own
    };
    gui.running = false;
    for (const Case& c : cases)
    {
        set->menu = c.menu;
        gui.visible = {KeysGui::GameWnd};
        gui.tabs[KeysGui::TabWndGame] = {9, c.tab, {}};
        gui.collection = c.collection;
        gui.challenge = c.challenge;
        EXPECT_EQ(Press(SDL_SCANCODE_RETURN), c.calls) << c.menu << " tab " << c.tab;
    }
    set->menu = 10;
    gui.visible.clear();
    EXPECT_EQ(Press(SDL_SCANCODE_KP_ENTER), Calls{"loadReplay"});
    // Page 10 is still set from the press before, yet no replay is loaded: an open stage window
    // takes Return first.
    gui.visible = {KeysGui::WndChampStage};
    EXPECT_EQ(Press(SDL_SCANCODE_RETURN), Calls{"champStageNext"});
}

// Offline, Return puts every car back to waiting for its start and makes its HUD fully visible. In
// a network game the same key only shows or hides the results window, and the cars are not
// touched.
TEST_F(AppKeysTest, ReturnInTheRaceRestartsTheStartOrShowsTheNetworkResults)
{
    AddCar();
    AddCar();
    app.guiShown = false;
    gui.running = false;
    // Values that differ from what the key sets, so the checks cannot pass on a leftover. They are
    // set again before the network part for the same reason.
    for (auto& c : app.cars) c->needStartBox = false, c->hudFade = 0.25f;
    EXPECT_EQ(Press(SDL_SCANCODE_RETURN), Calls{});
    for (auto& c : app.cars)
    {
        EXPECT_TRUE(c->needStartBox);
        EXPECT_FLOAT_EQ(c->hudFade, 1.f);
    }
    for (auto& c : app.cars) c->needStartBox = false, c->hudFade = 0.25f;
    app.gameClient = FakeNetGame;
    EXPECT_EQ(Press(SDL_SCANCODE_RETURN), Calls{"show 4 on"});
    EXPECT_EQ(Press(SDL_SCANCODE_RETURN), Calls{"show 4 off"});
    EXPECT_FALSE(app.cars[0]->needStartBox);
}

// Pages 10, 11 and 12 go back to the main menu and pages 3 and 8 to page 2, while 9, 13 and 0
// stay. The GUI is refreshed even where the page stays. Page 10 needs the menu shown; page 1 goes
// back with it hidden too.
TEST_F(AppKeysTest, BackspaceGoesBackAPage)
{
    struct Case
    {
        int menu;
        bool guiShown;
        int menuAfter;
    };
    const Case cases[] = {
        {1, false, 0}, {11, true, 0}, {12, true, 0}, {10, true, 0}, {10, false, 10}, {3, true, 2},
        {8, true, 2},  {9, true, 9},  {13, true, 13}, {0, true, 0},
    };
    gui.running = false;
    for (const Case& c : cases)
    {
        set->menu = c.menu;
        app.guiShown = c.guiShown;
        EXPECT_EQ(Press(SDL_SCANCODE_BACKSPACE), Calls{"refresh"}) << c.menu;
        EXPECT_EQ(set->menu, c.menuAfter) << c.menu << " shown " << c.guiShown;
    }
    // the how-to-play window and the stage windows first
    set->menu = 9;
    gui.visible = {KeysGui::HowToPlayWnd};
    EXPECT_EQ(Press(SDL_SCANCODE_BACKSPACE), Calls{"refresh"});
    EXPECT_EQ(set->menu, 1);
    set->menu = 9; // page 1 would take Backspace as a menu key first
    gui.visible = {KeysGui::WndChallStage};
    EXPECT_EQ(Press(SDL_SCANCODE_BACKSPACE), (Calls{"challStageBack", "refresh"}));
    // in a replay it shows or hides the replay controls
    gui.visible.clear();
    // The replay controls only have to exist; they are not listed as visible. With them there and
    // a replay playing, Backspace flips replayWindow and neither changes the page nor refreshes.
    gui.existing = {KeysGui::RplControlsWnd};
    app.replayPlay = true;
    set->menu = 3;
    EXPECT_EQ(Press(SDL_SCANCODE_BACKSPACE), Calls{});
    EXPECT_FALSE(app.replayWindow);
    EXPECT_EQ(set->menu, 3);
    Press(SDL_SCANCODE_BACKSPACE);
    EXPECT_TRUE(app.replayWindow);
    // typing in an edit box: the key goes on to the GUI
    gui.running = true;
    app.guiShown = true;
    // The replay is still playing at this point, so this also shows that a focused edit box comes
    // before the replay controls.
    gui.editFocused = true;
    EXPECT_EQ(Press(SDL_SCANCODE_BACKSPACE), Calls{"inject 14 down"});
}

// K moves the offset to the car watched by -1 and L by +1: from 0, two K and one L give -1. P
// flips the pause and asks for the play button to be updated.
TEST_F(AppKeysTest, ReplayKeysOnlyWhileAReplayPlaysBehindAHiddenMenu)
{
    gui.running = false;
    app.guiShown = false;
    app.replayPlay = true;
    EXPECT_EQ(Press(SDL_SCANCODE_K), Calls{});
    EXPECT_EQ(Press(SDL_SCANCODE_K), Calls{});
    EXPECT_EQ(Press(SDL_SCANCODE_L), Calls{});
    EXPECT_EQ(app.replayCarOffset, -1);
    EXPECT_EQ(Press(SDL_SCANCODE_P), Calls{"playButton"});
    EXPECT_TRUE(app.replayPause);
    // With the menu shown the same keys must change nothing. Had they worked, the offset would now
    // be 0 and the pause off.
    app.guiShown = true;
    set->menu = 12;
    Press(SDL_SCANCODE_L);
    Press(SDL_SCANCODE_P);
    EXPECT_EQ(app.replayCarOffset, -1);
    EXPECT_TRUE(app.replayPause);
}

// The first Ctrl+F puts the cursor in the search box and the next one, with the box focused, flips
// the filter. Away from the track tab the key does nothing, unless developer keys are on.
TEST_F(AppKeysTest, CtrlFFindsInTheTrackList)
{
    set->menu = 3;
    gui.running = false;
    gui.visible = {KeysGui::GameWnd};
    gui.tabs[KeysGui::TabWndGame] = {9, 1, {}};
    EXPECT_EQ(Press(SDL_SCANCODE_F, Ctrl), Calls{"focusFind"});
    // Set by hand, since the recording GUI only logs the request for focus and does not act on it.
    gui.trackFindFocused = true;
    EXPECT_EQ(Press(SDL_SCANCODE_F, Ctrl), Calls{"invert TracksFilter"});
    gui.tabs[KeysGui::TabWndGame].index = 2; // not on the track tab
    EXPECT_EQ(Press(SDL_SCANCODE_F, Ctrl), Calls{});
    set->dev_keys = true;
    EXPECT_EQ(Press(SDL_SCANCODE_F, Ctrl), Calls{"invert TracksFilter"});
}

// What Space does depends on the tab: on 1 it flips the reverse option, and on 3 it picks a random
// paint, or flips the new line check while paintAdj is on.
TEST_F(AppKeysTest, SpaceAndInsertOnTheGameWindow)
{
    set->menu = 3;
    gui.running = false;
    gui.visible = {KeysGui::GameWnd};
    gui.tabs[KeysGui::TabWndGame] = {9, 1, {}};
    EXPECT_EQ(Press(SDL_SCANCODE_SPACE), Calls{"invert ReverseOn"});
    gui.tabs[KeysGui::TabWndGame].index = 3;
    EXPECT_EQ(Press(SDL_SCANCODE_SPACE), Calls{"randomPaint"});
    set->paintAdj = true;
    EXPECT_EQ(Press(SDL_SCANCODE_SPACE), Calls{"invert chkPaintNewLine"});

    // Insert: large preview, then terrain with the road, then none
    gui.tabs[KeysGui::TabWndGame].index = 1;
    using W = std::set<std::string>;
    // Nothing is visible at first. Three presses run through the whole cycle and back to nothing,
    // each starting from the widgets the press before left.
    Press(SDL_SCANCODE_INSERT);
    EXPECT_EQ(gui.widgets, W{"TrackImg2"});
    Press(SDL_SCANCODE_INSERT);
    EXPECT_EQ(gui.widgets, (W{"TrkTerImg2", "TrackMap2"}));
    Press(SDL_SCANCODE_INSERT);
    EXPECT_EQ(gui.widgets, W{});
    // On another tab Insert must not start the cycle again.
    gui.tabs[KeysGui::TabWndGame].index = 2;
    Press(SDL_SCANCODE_INSERT);
    EXPECT_EQ(gui.widgets, W{});
}

// A Ctrl press is kept back from the GUI but its release is passed on, with code 0. The App
// follows Ctrl itself in both cases.
TEST_F(AppKeysTest, KeysGoOnToTheGuiExceptCtrlPresses)
{
    set->menu = 12; // no page keys here
    EXPECT_EQ(Press(SDL_SCANCODE_LEFT), Calls{"inject 203 down"});
    // Press first clears the modifier flags, so ctrlHeld being true afterwards comes from the key
    // event itself.
    EXPECT_EQ(Press(SDL_SCANCODE_LCTRL), Calls{});
    EXPECT_TRUE(app.ctrlHeld);
    // The release goes straight to onKeyUp, not through Press, so the log has to be emptied here.
    gui.calls.clear();
    app.onKeyUp(Key(SDL_SCANCODE_LCTRL, false));
    EXPECT_EQ(gui.calls, Calls{"inject 0 up"});
    EXPECT_FALSE(app.ctrlHeld);
    // nothing goes to a hidden menu, except while the tweak window shows
    app.guiShown = false;
    EXPECT_EQ(Press(SDL_SCANCODE_LEFT), Calls{});
    gui.visible = {KeysGui::WndTweak};
    EXPECT_EQ(Press(SDL_SCANCODE_LEFT), Calls{"inject 203 down"});
}

// The App keeps a flag for each of these keys while it is down. A release that arrives while a
// control is being assigned is ignored, so the flag stays on until a later release outside the
// assignment.
TEST_F(AppKeysTest, ReleasesClearHeldKeysUnlessAControlIsBeingAssigned)
{
    gui.running = false;
    struct Case
    {
        SDL_Scancode key;
        // A pointer to the App's flag, so one loop can check a different member for each key.
        bool App::*flag;
    };
    const Case cases[] = {
        {SDL_SCANCODE_UP, &App::keyUp},           {SDL_SCANCODE_DOWN, &App::keyDown},
        {SDL_SCANCODE_PAGEUP, &App::keyPageUp},   {SDL_SCANCODE_PAGEDOWN, &App::keyPageDown},
        {SDL_SCANCODE_KP_DIVIDE, &App::keyTireInc}, {SDL_SCANCODE_KP_MULTIPLY, &App::keyTireDec},
    };
    app.guiShown = false;
    for (const Case& c : cases)
    {
        app.assigningControl = false;
        app.onKeyDown(Key(c.key));
        EXPECT_TRUE(app.*c.flag) << c.key;
        app.assigningControl = true;
        app.onKeyUp(Key(c.key, false));
        EXPECT_TRUE(app.*c.flag) << c.key;
        app.assigningControl = false;
        app.onKeyUp(Key(c.key, false));
        EXPECT_FALSE(app.*c.flag) << c.key;
    }
    // The right-hand Alt and Shift must count as held too, not just the left ones.
    app.onKeyDown(Key(SDL_SCANCODE_RALT));
    app.onKeyDown(Key(SDL_SCANCODE_RSHIFT));
    EXPECT_TRUE(app.altHeld && app.shiftHeld);
}

// While any player's controls wait for a key, that key goes to the detection and nowhere else. The
// system is put in the third player's slot, so looking at the first player alone would not be
// enough.
TEST_F(AppKeysTest, ABindingBeingDetectedTakesTheKey)
{
    Detector detector;
    auto& sys = app.inputPlayers[2];
    sys = std::make_unique<ICS::InputControlSystem>("", &detector, 13);
    ICS::Control* control =
        sys->addControl(std::make_unique<ICS::Control>("Throttle", false, true, 0.f, 0.1f, 1.f, true, false));
    sys->beginBindingDetection(control, ICS::INCREASE);
    // Chosen so that each key below would have had an effect: Escape would quit, Return would open
    // page 1 and Alt+Q would ask for a shortcut. The empty logs then show that the detection took
    // them.
    set->escquit = true;
    set->menu = 0;
    EXPECT_EQ(Press(SDL_SCANCODE_ESCAPE), Calls{});
    EXPECT_EQ(Press(SDL_SCANCODE_RETURN), Calls{});
    EXPECT_EQ(Press(SDL_SCANCODE_Q, Alt), Calls{});
    EXPECT_EQ(set->menu, 0);
    EXPECT_EQ(detector.keys, 3);
    sys->endBindingDetection();
    // Escape quits as soon as the detection has ended, so it was only the detection that held it
    // back.
    EXPECT_EQ(Press(SDL_SCANCODE_ESCAPE), Calls{"quit"});
}

// Only a value of exactly 1 counts; 0.999 and 1.001 do not. Two such values in a row count twice,
// as the App goes by the value it is given and does not remember the last one.
TEST_F(AppKeysTest, OnlyTheStartOfAnActionCounts)
{
    for (float v : {0.5f, 0.f, 0.999f, 1.001f, -1.f}) EXPECT_EQ(Action(ShowOptions, v), Calls{}) << v;
    EXPECT_EQ(Action(ShowOptions), Calls{"toggle"});
    EXPECT_EQ(Action(ShowOptions), Calls{"toggle"});
}

// Closing the network results uses up the action. Closing the championship results does not, so
// the second call both hides window 7 and toggles the menu. With Alt held the action does nothing.
TEST_F(AppKeysTest, ShowOptionsClosesResultWindowsFirst)
{
    gui.visible = {KeysGui::WndNetEnd, KeysGui::WndChampEnd};
    EXPECT_EQ(Action(ShowOptions), Calls{"show 4 off"});
    EXPECT_EQ(Action(ShowOptions), (Calls{"show 7 off", "toggle"}));
    Mods(Alt);
    EXPECT_EQ(Action(ShowOptions), Calls{});
}

// Tab 0 leads back, so stepping runs from 1 to count - 1 and wraps: with nine tabs, previous from
// 1 gives 8, or 7 if 8 is hidden. The second pair of actions steps the same way in the menu. If no
// other tab is shown the index comes round to where it was, and the change is still announced.
TEST_F(AppKeysTest, TabActionsStepOverTheBackTabAndHiddenTabs)
{
    struct Case
    {
        int menu, count, index;
        std::set<int> hidden;
        int action, indexAfter;
        KeysGui::Tabs tabs;
    };
    const Case cases[] = {
        {3, 9, 1, {}, PrevTab, 8, KeysGui::TabWndGame},
        {3, 9, 1, {8}, PrevTab2, 7, KeysGui::TabWndGame},
        {3, 9, 8, {}, NextTab, 1, KeysGui::TabWndGame},
        {3, 9, 6, {7}, NextTab2, 8, KeysGui::TabWndGame},
        {3, 9, 3, {4, 5, 6, 7, 8}, NextTab, 1, KeysGui::TabWndGame},
        {3, 9, 1, {2, 3, 4, 5, 6, 7, 8}, NextTab, 1, KeysGui::TabWndGame}, // nothing else shown
        {12, 8, 1, {}, PrevTab, 7, KeysGui::TabWndOptions},
        {10, 3, 2, {}, NextTab, 1, KeysGui::TabWndReplays},
        {11, 4, 3, {}, NextTab, 1, KeysGui::TabWndHelp},
        {2, 9, 1, {}, NextTab, 2, KeysGui::TabWndGame},
    };
    for (const Case& c : cases)
    {
        set->menu = c.menu;
        gui.tabs[c.tabs] = {c.count, c.index, c.hidden};
        const Calls calls = Action(c.action);
        EXPECT_EQ(gui.tabs[c.tabs].index, c.indexAfter) << "page " << c.menu << " from " << c.index;
        EXPECT_EQ(calls, Calls{"tabChanged " + std::to_string(c.tabs)});
    }
    // the main and setup menus have no tabs
    for (int menu : {0, 1})
    {
        set->menu = menu;
        gui.tabs[KeysGui::TabWndGame] = {9, 1, {}};
        EXPECT_EQ(Action(NextTab), Calls{});
        EXPECT_EQ(gui.tabs[KeysGui::TabWndGame].index, 1);
    }
}

// Sub-tabs have no back tab, so 0 takes part in the wrap: with three of them, previous from 0
// gives 2 and next from 2 gives 0. The main tab stays at 2 throughout.
TEST_F(AppKeysTest, AltTabActionsStepTheSubTabs)
{
    set->menu = 12;
    gui.tabs[KeysGui::TabWndOptions] = {8, 2, {}};
    gui.subs[KeysGui::TabWndOptions] = {3, 0, {}};
    Mods(Alt);
    EXPECT_EQ(Action(PrevTab), Calls{"subChanged 3"});
    EXPECT_EQ(gui.subs[KeysGui::TabWndOptions].index, 2);
    EXPECT_EQ(Action(NextTab2), Calls{"subChanged 3"});
    EXPECT_EQ(gui.subs[KeysGui::TabWndOptions].index, 0);
    EXPECT_EQ(gui.tabs[KeysGui::TabWndOptions].index, 2);
    gui.subs[KeysGui::TabWndOptions] = {0, 0, {}}; // a tab without sub-tabs
    EXPECT_EQ(Action(NextTab), Calls{});
}

// On the window's first tab the actions step the car file's own tabs, wrapping from 0 to 4, and
// store the choice in the settings. With Shift, or on another tab, they step the window's main
// tabs. That is why the last call, made without Shift but from tab 1, moves to tab 2 and leaves
// the car tab at 4.
TEST_F(AppKeysTest, TabActionsInTheTweakWindow)
{
    gui.visible = {KeysGui::WndTweak};
    gui.tabs[KeysGui::TabTweak] = {3, 0, {}};
    gui.tabs[KeysGui::TabEdCar] = {5, 0, {}};
    EXPECT_EQ(Action(PrevTab), Calls{"carEdFocus 4"});
    EXPECT_EQ(gui.tabs[KeysGui::TabEdCar].index, 4);
    EXPECT_EQ(set->car_ed_tab, 4);
    Mods(Shift); // the tweak window's own tabs
    EXPECT_EQ(Action(NextTab), Calls{});
    EXPECT_EQ(gui.tabs[KeysGui::TabTweak].index, 1);
    Mods(None);
    EXPECT_EQ(Action(NextTab), Calls{});
    EXPECT_EQ(gui.tabs[KeysGui::TabTweak].index, 2);
    EXPECT_EQ(gui.tabs[KeysGui::TabEdCar].index, 4);
}

// There are 14 graph types, 0 to 13, and the actions wrap around them. Reaching type 4 also marks
// the tire graphs for redraw, from 3 as well as from 5. The second pair of actions has no effect
// here, nor has any action while the graphs are off.
TEST_F(AppKeysTest, TabActionsInTheRaceChangeTheGraphType)
{
    struct Case
    {
        bool graphs;
        int type, action, typeAfter, dirty;
    };
    const Case cases[] = {
        {true, 13, NextTab, 0, 0},  {true, 0, PrevTab, 13, 0},  {true, 3, NextTab, 4, 1},
        {true, 5, PrevTab, 4, 1},   {true, 5, NextTab2, 5, 0},  {true, 5, PrevTab2, 5, 0},
        {false, 5, NextTab, 5, 0},
    };
    app.guiShown = false;
    for (const Case& c : cases)
    {
        set->graphs = c.graphs;
        set->graphs_type = c.type;
        app.tireGraphsDirty = 0;
        const Calls calls = Action(c.action);
        EXPECT_EQ(set->graphs_type, c.typeAfter) << c.type << " action " << c.action;
        EXPECT_EQ(app.tireGraphsDirty, c.dirty);
        EXPECT_EQ(calls, c.typeAfter == c.type ? Calls{} : Calls{"graphsType " + std::to_string(c.typeAfter)});
    }
}

// A plain restart loads the same track again without calling it changed; Shift forces the change,
// so the track is rebuilt. Ctrl starts the performance test on its own track and drops the career
// event. In a network game none of these does anything.
TEST_F(AppKeysTest, RestartGameRebuildsOrRunsThePerformanceTest)
{
    struct Case
    {
        int mods;
        bool network, starts;
        const char* track;
        bool trackChanged, perfTest;
        Calls calls;
    };
    const Case cases[] = {
        {None, false, true, "T1", false, false, {}},
        {Shift, false, true, "T1", true, false, {}},
        {Ctrl, false, true, CarPerfTest::Track, true, true, {"clearCareer"}},
        {None, true, false, "", false, false, {}},
        {Ctrl | Shift, true, false, "", false, false, {}},
    };
    for (const Case& c : cases)
    {
        app.loading = false;
        app.loadedTrack = "T1";
        app.loadedTrackUser = false;
        app.trackChanged = false;
        // Emptied so that the check tells whether a start took place: "T1" can only get here from
        // the gui settings, and it stays empty when the restart is refused.
        set->game.track = "";
        set->gui.track = "T1";
        set->gui.track_user = false;
        app.gameClient = c.network ? FakeNetGame : nullptr;
        Mods(c.mods);
        EXPECT_EQ(Action(RestartGame), c.calls) << c.mods << c.network;
        EXPECT_EQ(bool(app.loading), c.starts) << c.mods << c.network;
        EXPECT_EQ(set->game.track, c.track);
        // The cases that start nothing stop here. perfTest is not set back between cases, so after
        // the Ctrl case it is still on.
        if (!c.starts) continue;
        EXPECT_EQ(app.trackChanged, c.trackChanged) << c.mods;
        EXPECT_EQ(app.perfTest, c.perfTest) << c.mods;
    }
}

// Resetting works on the running game without loading it again: car progress, timer entries,
// recordings and race counters go back to their start values. Each of them is first given a
// different value, so that one left out would be seen.
TEST_F(AppKeysTest, ResetGameSendsEveryCarBackAndEmptiesTheRecordings)
{
    AddCar();
    AddCar();
    app.gameSim = std::make_unique<GameSim>(set);
    LapTimer& timer = app.gameSim->lapTimer;
    for (const char* n : {"HI", "ghost"})
    {
        LapTimerEntry& e = timer.Entry(timer.AddCar(n));
        e.raceTime = 61.5, e.lapTime = 12, e.hasBestLap = true, e.bestLap = 50, e.lapCount = 2;
    }
    set->game.pre_time = 3.5f;
    timer.preStartTime = 0.f;
    for (auto& c : app.cars)
    {
        c->camViewSaved = 2;
        c->raceCounters = {3, 4};
        c->passedChks = 5;
    }
    for (vl::Replay2* r : {&app.replay, &app.ghost})
    {
        r->numPlayers = 1;
        r->Clear(true);
        // One frame in each recording makes sure there is something to empty; the check below
        // would stop the test if it had not been added.
        r->AddFrame(vl::ReplayFrame{}, 0);
        ASSERT_GT(r->GetNumFrames(), 0);
    }
    app.collectPrize = 1;
    app.lapRace.finishCounter = 3;

    // in a network game nothing changes
    app.gameClient = FakeNetGame;
    Action(ResetGame);
    EXPECT_EQ(app.cars[0]->raceCounters[0], 3);
    EXPECT_EQ(timer.Entry(0).lapCount, 2);
    EXPECT_EQ(app.collectPrize, 1);

    app.gameClient = nullptr;
    Action(ResetGame);
    for (auto& c : app.cars)
    {
        EXPECT_EQ(c->camViewSaved, -1);
        EXPECT_EQ(c->raceCounters, (std::array<int, 2>{0, 0}));
        EXPECT_EQ(c->passedChks, 0);
    }
    for (int i = 0; i < 2; ++i)
    {
        const LapTimerEntry& e = timer.Entry(i);
        EXPECT_EQ(e.raceTime, 0.0);
        EXPECT_EQ(e.lapTime, 0.0);
        EXPECT_FALSE(e.hasBestLap);
        EXPECT_EQ(e.lapCount, 0);
    }
    // The entries are emptied but not removed: names and order stay, so the cars keep their places
    // in the timer.
    EXPECT_EQ(timer.Entry(0).name, "HI");
    EXPECT_EQ(timer.Entry(1).name, "ghost");
    // The countdown is taken from the game settings' pre_time again, not set to zero like the
    // other times.
    EXPECT_FLOAT_EQ(timer.preStartTime, 3.5f);
    EXPECT_EQ(app.replay.GetNumFrames(), 0);
    EXPECT_EQ(app.ghost.GetNumFrames(), 0);
    EXPECT_EQ(app.collectPrize, -2);
    EXPECT_EQ(app.lapRace.finishCounter, 1);
    EXPECT_FALSE(app.loading); // the simulation runs on
}
