// Key presses and releases of the game: the input control systems first, then
// the held flags, the menus by keyboard, shortcuts, developer and tire-edit keys,
// the HUD and debug toggles and the replay keys; what is left goes to the GUI.
#include "game/app/App.h"
#include "game/app/keys/AppKeysGui.h"
#include "game/gui/CGui.h"
#include "game/car/CarModel.h"
#include "game/gui/GuiModes.h"
#include "game/hud/Hud.h"
#include "game/app/keys/ListKeyRepeat.h"
#include "common/settings/Settings.h"
#include "input/InputControlSystem.h"
#include "input/PlayerInputState.h"
#include <SDL_events.h>
#include <algorithm>
#include <initializer_list>

namespace
{
using K = KeysGui;

bool In(SDL_Scancode sc, std::initializer_list<SDL_Scancode> keys)
{
    return std::find(keys.begin(), keys.end(), sc) != keys.end();
}

// A row from the settings file may be anything; the menus use it within 0..n-1.
int Wrap(int row, int n)
{
    // The C++ remainder keeps the sign: for row -1 and n 4 it is -1, adding 4 gives 3, and the
    // second remainder brings rows that were already positive back below n. n must be above 0.
    return ((row % n) + n) % n;
}

bool IsCtrl(SDL_Scancode sc) { return sc == SDL_SCANCODE_LCTRL || sc == SDL_SCANCODE_RCTRL; }

struct AltShortcut
{
    SDL_Scancode key;
    int menu, tab, gamesRow;
};
// GlobalKey takes the first entry whose key matches, so each key may stand here once. The last
// three numbers go to GuiShortcut; -1 in gamesRow marks no games row.
const AltShortcut AltShortcuts[] = {
    {SDL_SCANCODE_Q, MenuSingle, 1, -1},   {SDL_SCANCODE_C, MenuSingle, 2, -1},
    {SDL_SCANCODE_W, MenuSingle, 3, -1},   {SDL_SCANCODE_G, MenuSingle, 4, 1},
    {SDL_SCANCODE_U, MenuSingle, 5, 2},    {SDL_SCANCODE_J, MenuTutorial, 6, 3},
    {SDL_SCANCODE_H, MenuChampionship, 6, 4}, {SDL_SCANCODE_L, MenuChallenge, 6, 5},
    {SDL_SCANCODE_R, MenuReplays, 1, -1},  {SDL_SCANCODE_S, MenuOptions, 1, -1},
    {SDL_SCANCODE_I, MenuOptions, 2, -1},  {SDL_SCANCODE_V, MenuOptions, 3, -1},
    {SDL_SCANCODE_A, MenuOptions, 4, -1},  {SDL_SCANCODE_O, MenuOptions, 5, -1},
    {SDL_SCANCODE_T, MenuOptions, 6, -1},  {SDL_SCANCODE_K, MenuOptions, 7, -1},
    {SDL_SCANCODE_F, MenuMaterials, 1, -1},
};

// The character a developer track key names, 0 for other keys.
char DevTrackChar(SDL_Scancode sc)
{
    // SDL numbers A to Z and 1 to 9 in sequence, so the distance from the first key gives the
    // character: C is two past A. The 0 key comes after 9 there and needs its own test.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return char('A' + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return char('1' + (sc - SDL_SCANCODE_1));
    if (sc == SDL_SCANCODE_0) return '0';
    return 0;
}

// Indexed by tireEditSet: how many coefficients each set has, which is the range TireEditKey wraps
// the chosen index in.
const int TireCoeffs[3] = {15, 11, 18}; // lateral a, longitudinal b, aligning c
} // namespace

// An override goes first; otherwise the GUI access is made at the first call and kept. The key
// handlers dereference the result without a test, so it must not be null.
KeysGui* App::Keys()
{
    if (keysGuiOverride) return keysGuiOverride;
    if (!keysGui) keysGui = MakeKeysGui(*this);
    return keysGui.get();
}

// These flags outlast the event. The shortcut handlers read the modifiers from them, and
// UpdateListKeys reads the arrow and page keys to repeat list steps while a key stays down.
void App::SetHeldKey(SDL_Scancode sc, bool held)
{
    switch (sc)
    {
    case SDL_SCANCODE_PAGEUP: keyPageUp = held; break;
    case SDL_SCANCODE_PAGEDOWN: keyPageDown = held; break;
    case SDL_SCANCODE_UP: keyUp = held; break;
    case SDL_SCANCODE_DOWN: keyDown = held; break;
    case SDL_SCANCODE_KP_DIVIDE: keyTireInc = held; break;
    case SDL_SCANCODE_KP_MULTIPLY: keyTireDec = held; break;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: ctrlHeld = held; break;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: shiftHeld = held; break;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: altHeld = held; break;
    default: break;
    }
}

// Offers a press to the global system, then to the players' in turn, until one takes it. Releases
// reach all of them, so that no action stays pressed. Only a taken press gives true, which makes
// onKeyDown drop the key before any shortcut sees it.
bool App::InputSystemsTakeKey(const SDL_Event& evt, bool pressed)
{
    bool taken = false;
    auto one = [&](ICS::InputControlSystem* sys)
    {
        if (!sys) return;
        if (!pressed)
            sys->onKeyUp(evt.key); // every system hears every release
        else if (!taken)
            taken = !sys->onKeyDown(evt.key); // one detecting a binding takes the key
    };
    auto pass = [&]
    {
        // while one system waits for a binding the key is its alone: no action of another runs
        ICS::InputControlSystem* detecting = inputGlobal && inputGlobal->getDetectingControl() ? inputGlobal.get() : nullptr;
        // A detecting player system replaces the global one here, and a later player an earlier
        // one, so exactly one system gets the press.
        for (auto& p : inputPlayers)
            if (p && p->getDetectingControl()) detecting = p.get();
        if (pressed && detecting) return one(detecting);
        one(inputGlobal.get());
        for (auto& p : inputPlayers) one(p.get());
    };
    // Without the player input state nothing reads the channels on another thread.
    if (playerInput)
        playerInput->HandleInput(pass);
    else
        pass();
    return pressed && taken;
}

// The held flag is set after the input systems had their turn, so a key taken for a binding raises
// none, and before the handlers, which read the modifiers from the flags.
void App::onKeyDown(const SDL_Event& evt)
{
    if (InputSystemsTakeKey(evt, true)) return;
    const SDL_Scancode sc = evt.key.keysym.scancode;
    SetHeldKey(sc, true);
    KeysGui& g = *Keys();
    if (!pSet) return;
    const bool tweakWnd = g.Visible(K::WndTweak);

    // The first handler to return true ends the key. A handler may also act and still return
    // false, as GameKey does for Space and F11; the GUI then gets the key too.
    if (MenuNavigationKey(sc) || GlobalKey(sc) || DeveloperKey(sc, tweakWnd) || TireEditKey(sc, tweakWnd)) return;
    if (!tweakWnd && GameKey(sc)) return;

    // Passing on to the GUI.
    if (IsCtrl(sc) || !g.Running() || !(guiShown || tweakWnd)) return;
    // Shortcuts go by the key's position on the keyboard, the GUI by its symbol in the player's
    // layout.
    const int sym = evt.key.keysym.sym;
    g.InjectKey(LookupSdlKey(SdlKeyToMyGui, sym), true);
}

// A release runs no shortcut, as those act on the press; it clears the held flag and is passed on
// to the GUI.
void App::onKeyUp(const SDL_Event& evt)
{
    InputSystemsTakeKey(evt, false); // all seven hear every release
    if (assigningControl) return;
    SetHeldKey(evt.key.keysym.scancode, false);
    KeysGui& g = *Keys();
    if (g.Running() && (guiShown || g.Visible(K::WndTweak)))
        g.InjectKey(LookupSdlKey(SdlKeyToMyGui, evt.key.keysym.sym), false);
}

// Handles arrows, Enter and Backspace on the main, setup and games pages; other pages leave the
// key to the later handlers. Page and row live in the settings, and ToggleGui(false) follows each
// change made here.
bool App::MenuNavigationKey(SDL_Scancode sc)
{
    if (!guiShown) return false;
    KeysGui& g = *Keys();
    Settings& s = *pSet;
    const bool down = In(sc, {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2});
    const bool up = In(sc, {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8});
    const bool enter = In(sc, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER});
    const bool back = sc == SDL_SCANCODE_BACKSPACE;
    auto rows = [&](int& row, int n)
    {
        // Adding n - 1 is one step back once wrapped: up from row 0 of 4 gives 3, the last row.
        row = Wrap(row + (down ? 1 : n - 1), n);
        g.ToggleGui(false);
        return true;
    };
    auto page = [&](int menu)
    {
        s.menu = menu;
        g.ToggleGui(false);
        return true;
    };
    switch (s.menu)
    {
    case MenuMain:
        if (up || down) return rows(s.ymain, 4);
        // The array follows the order of the main menu's rows. A stored row outside 0..3 is
        // wrapped before it indexes: -1 becomes 3, the options.
        if (enter) return page(std::array<int, 4>{MenuSetup, MenuReplays, MenuHelp, MenuOptions}[Wrap(s.ymain, 4)]);
        return false;
    case MenuSetup:
        if (up || down) return rows(s.ySetup, 5);
        if (back) return page(MenuMain);
        if (!enter) return false;
        switch (Wrap(s.ySetup, 5))
        {
        case 0: return page(MenuGames);
        case 1: return page(MenuHowToPlay);
        case 4: return page(MenuMain);
        default: return page(s.menu); // rows without a page of their own
        }
    case MenuGames:
    {
        if (up || down) return rows(s.yGames, 8);
        if (back) return page(MenuSetup);
        if (!enter) return false;
        // Menu and tab for rows 0 to 6. The eighth row leads back to the setup page and must be
        // handled before the lookup, which has no entry for it.
        static const int games[7][2] = {{MenuSingle, 1},       {MenuSingle, 4},    {MenuSingle, 5},
                                        {MenuTutorial, 6},     {MenuChampionship, 6}, {MenuChallenge, 6},
                                        {MenuCollection, 6}};
        const int row = Wrap(s.yGames, 8);
        if (row == 7) return page(MenuSetup);
        g.GuiShortcut(games[row][0], games[row][1], -1, -1);
        g.ToggleGui(false);
        return true;
    }
    default: return false;
    }
}

bool App::GlobalKey(SDL_Scancode sc)
{
    KeysGui& g = *Keys();
    if (sc == SDL_SCANCODE_ESCAPE)
    {
        // Escape does a single thing, the first that applies: quit, leave the how-to-play window,
        // move a career stage on, or toggle the GUI. The test of assigningControl keeps it from
        // quitting the game while a control is being bound.
        if (pSet->escquit && !assigningControl)
            g.Quit();
        else if (g.Visible(K::HowToPlayWnd))
        {
            pSet->menu = MenuSetup;
            g.ToggleGui(false);
        }
        else if (g.Visible(K::WndChampStage))
            g.ChampStageNext();
        else if (g.Visible(K::WndChallStage))
            g.ChallStageNext();
        else
            g.ToggleGui(true);
        return true;
    }
    if (ctrlHeld && sc == SDL_SCANCODE_F1)
    {
        g.Show(K::WelcomeWnd, true);
        return true;
    }
    // Alt with Shift is left for the developer track keys, which onKeyDown tries next.
    if (!altHeld || shiftHeld) return false;
    for (const AltShortcut& a : AltShortcuts)
        if (a.key == sc)
        {
            // With Ctrl the first three stay on the page shown and mark the first games row.
            const bool keep = ctrlHeld && a.menu == MenuSingle && a.tab <= 3;
            // Alt+C opens MenuSingle on tab 2 and marks no row; Ctrl+Alt+C passes MenuKeep, tab 2
            // and row 0.
            g.GuiShortcut(keep ? MenuKeep : a.menu, a.tab, -1, keep ? 0 : a.gamesRow);
            return true;
        }
    return false;
}

bool App::DeveloperKey(SDL_Scancode sc, bool tweakWnd)
{
    if (!pSet->dev_keys) return false;
    KeysGui& g = *Keys();
    if (altHeld && shiftHeld && !gameClient)
        if (const char ch = DevTrackChar(sc))
        {
            // Alt+Shift+1 looks up '1'. A key with no track, or an empty one, goes on to the tests
            // below, so Alt+Shift+Z can still toggle the tweak window.
            auto it = pSet->dev_tracks.find(ch);
            if (it != pSet->dev_tracks.end() && !it->second.empty())
            {
                g.ClearCareerEvent();
                pSet->gui.track = it->second;
                pSet->gui.track_user = false;
                perfTest = false;
                NewGame(false, false);
                return true;
            }
        }
    if (sc == SDL_SCANCODE_Z)
    {
        if (altHeld) g.ToggleTweak();
        return true;
    }
    // On the tweak window's later tabs Enter and Insert are not used here and go on to the GUI.
    if (In(sc, {SDL_SCANCODE_RETURN, SDL_SCANCODE_INSERT}) && tweakWnd && g.TabIndex(K::TabTweak, false) < 2)
    {
        g.SaveCar();
        return true;
    }
    return false;
}

bool App::TireEditKey(SDL_Scancode sc, bool tweakWnd)
{
    // Graph type 9 gives these keys up while the tweak window is open; type 8 keeps them either
    // way.
    if (!(pSet->graphs_type == 8 || (pSet->graphs_type == 9 && !tweakWnd))) return false;
    // Brought into 0..2 first, because it indexes both arrays below.
    tireEditSet = Wrap(tireEditSet, 3);
    std::atomic<int>& index = tireEditIndex[tireEditSet];
    const int n = TireCoeffs[tireEditSet];
    // Home switches between sets 0 and 1, End between 0 and 2; from set 2 Home goes to 1, and from
    // set 1 End goes to 2. The page keys move within the set and wrap: one step back from 0 in set
    // 0 gives 14.
    if (In(sc, {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7}))
    {
        if (ctrlHeld)
            tireGraphsAlt = 1 - tireGraphsAlt.load();
        else
            tireEditSet = tireEditSet == 1 ? 0 : 1;
    }
    else if (In(sc, {SDL_SCANCODE_END, SDL_SCANCODE_KP_1}))
        tireEditSet = tireEditSet == 2 ? 0 : 2;
    else if (In(sc, {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9}))
        index = Wrap(index.load() - 1, n);
    else if (In(sc, {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3}))
        index = Wrap(index.load() + 1, n);
    else
        return false;
    // Reached by each key used above, since all of them change the selection or the kind of graph;
    // an unused key has already returned.
    tireGraphsDirty = 1;
    return true;
}

// Reached only with the tweak window closed. True keeps the key from the GUI; false lets it
// through, also where a case has already acted on it.
bool App::GameKey(SDL_Scancode sc)
{
    KeysGui& g = *Keys();
    const bool replayKeys = replayPlay && !guiShown;
    const bool gameWnd = guiShown && g.Visible(K::GameWnd);
    const int gameTab = g.TabIndex(K::TabWndGame, false);
    switch (sc)
    {
    case SDL_SCANCODE_F:
        if (!ctrlHeld || !(pSet->dev_keys || (gameWnd && gameTab == 1))) return false;
        // The first Ctrl+F puts the focus in the track search; pressed again there, it inverts the
        // filter.
        if (g.TrackFindFocused())
            g.Invert("TracksFilter");
        else
            g.FocusTrackFind();
        return true;
    case SDL_SCANCODE_K:
    case SDL_SCANCODE_L:
        // Outside a replay, or with the menu open, these letters must go on to the GUI for typing.
        if (!replayKeys) return false;
        replayCarOffset += sc == SDL_SCANCODE_K ? -1 : 1;
        return true;
    case SDL_SCANCODE_P:
        if (!replayKeys) return false;
        replayPause = !replayPause;
        g.UpdateReplayPlayButton();
        return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return ReturnKey();
    case SDL_SCANCODE_BACKSPACE: return BackspaceKey();
    case SDL_SCANCODE_SPACE:
        if (gameWnd && gameTab == 1)
            g.Invert("ReverseOn");
        else if (gameWnd && gameTab == 3)
        {
            if (pSet->paintAdj)
                g.Invert("chkPaintNewLine");
            else
                g.RandomPaint();
        }
        // False even after an action, so the GUI gets the space as well.
        return false;
    case SDL_SCANCODE_F6: g.Invert(shiftHeld ? "ChkBeam" : ctrlHeld ? "Arrow" : "ChkTrail"); return true;
    case SDL_SCANCODE_F7:
        // Ctrl+F7 does nothing here but still counts as used.
        if (!ctrlHeld) g.Invert("Times");
        return true;
    case SDL_SCANCODE_F8:
        if (altHeld)
            g.Invert("ChkPace");
        else if (!shiftHeld)
            g.Invert("Minimap");
        return true;
    case SDL_SCANCODE_F9:
        // The first modifier tested wins: Ctrl+Alt+F9 inverts CarTireVis. F6 differs, as it asks
        // for Shift before Ctrl.
        g.Invert(ctrlHeld ? "CarTireVis" : altHeld ? "CarDbgSurf" : shiftHeld ? "CarDbgTxt" : "Graphs");
        return true;
    case SDL_SCANCODE_F10:
        g.Invert(ctrlHeld ? "BulletDebug" : altHeld ? "SoundInfo" : shiftHeld ? "BltProfTxt" : "Wireframe");
        return true;
    case SDL_SCANCODE_F11:
        if (shiftHeld)
            g.Invert("ProfilerTxt");
        else if (!ctrlHeld)
            g.NextFpsMode();
        return false;
    case SDL_SCANCODE_INSERT:
        // Insert steps through three states: the track image, then terrain with map, then none.
        // Going from none back to the image needs the game window on tab 1 or 8.
        if (g.WidgetVisible("TrackImg2"))
        {
            g.SetWidgetVisible("TrackImg2", false);
            g.SetWidgetVisible("TrkTerImg2", true);
            g.SetWidgetVisible("TrackMap2", true);
        }
        else if (g.WidgetVisible("TrkTerImg2"))
        {
            g.SetWidgetVisible("TrkTerImg2", false);
            g.SetWidgetVisible("TrackMap2", false);
        }
        else if (gameWnd && (gameTab == 1 || gameTab == 8))
            g.SetWidgetVisible("TrackImg2", true);
        return false;
    default: return false;
    }
}

// Career stage windows come before the menu, so Enter moves the stage on whatever page is set.
// Except when it toggles the network window, the result is false and the GUI gets Enter too.
bool App::ReturnKey()
{
    KeysGui& g = *Keys();
    if (g.Visible(K::WndChampStage))
        g.ChampStageNext();
    else if (g.Visible(K::WndChallStage))
        g.ChallStageNext();
    else if (guiShown)
    {
        const int menu = pSet->menu;
        // Relies on the menu values from MenuSingle to MenuCollection being consecutive; one added
        // between them is included.
        if (menu >= MenuSingle && menu <= MenuCollection && g.Visible(K::GameWnd))
            switch (g.TabIndex(K::TabWndGame, false))
            {
            case 1:
                // The list's choice is taken over before the new game is asked for; tab 2 does the
                // same with the car.
                g.SetTrackFromList();
                g.OnNewGame();
                break;
            case 2:
                g.SetCarSetting();
                g.OnNewGame();
                break;
            case 4: g.OnNewGame(); break;
            case 5: g.SendChatMessage(); break;
            case 6:
                // Tab 6 is shared by three kinds of event; a championship is what remains when
                // neither other mode is on.
                if (g.IsCollectionMode())
                    g.CollectStart();
                else if (g.IsChallengeMode())
                    g.ChallStart();
                else
                    g.ChampStart();
                break;
            default: break;
            }
        else if (menu == MenuReplays)
            g.LoadSelectedReplay();
    }
    else if (gameClient)
    {
        g.Show(K::WndNetEnd, !g.Visible(K::WndNetEnd));
        return true;
    }
    else
        for (auto& c : cars)
        {
            c->needStartBox = true;
            c->hudFade = 1.f;
        }
    return false;
}

// Goes one level up: from a game page to the games list, from setup, help, options or replays to
// the main menu. With the GUI shown, MenuNavigationKey has already taken Backspace on the setup
// and games pages.
bool App::BackspaceKey()
{
    KeysGui& g = *Keys();
    if (g.EditFocused()) return false; // the edit box deletes a character
    // During a replay Backspace switches the replay window and leaves the menu page alone.
    if (replayPlay && g.Exists(K::RplControlsWnd))
    {
        replayWindow = !replayWindow;
        if (hud) hud->Show(false);
        return true;
    }
    // A reference into the settings, so assigning it changes the page itself; ToggleGui(false) at
    // the end runs even when no branch matched.
    int& menu = pSet->menu;
    if (g.Visible(K::HowToPlayWnd))
        menu = MenuSetup;
    else if (g.Visible(K::WndChampStage))
        g.ChampStageBack();
    else if (g.Visible(K::WndChallStage))
        g.ChallStageBack();
    else if (menu == MenuSetup || menu == MenuHelp || menu == MenuOptions || (menu == MenuReplays && guiShown))
        menu = MenuMain;
    else if (menu >= MenuSingle && menu <= MenuCareer)
        menu = MenuGames;
    g.ToggleGui(false);
    return true;
}

// Turns the held flags into list steps, with frameTime driving the repeat, so it has to be called
// once a frame.
void App::UpdateListKeys()
{
    static ListKeyRepeat repeat; // process-wide, as the keys are
    const int menu = pSet->menu;
    const bool lists = guiShown && !IsTweakWndShown() && !loading &&
                       ((menu >= MenuSingle && menu <= MenuCareer) || menu == MenuReplays);
    if (!lists || !gui) return;
    // The order is down, page down, up, page up and must match what ListKeyRepeat expects.
    const bool held[ListKeyRepeat::KeyCount] = {keyDown, keyPageDown, keyUp, keyPageUp};
    // One update can give several steps or none.
    for (int step : repeat.Update(held, ctrlHeld, altHeld, frameTime)) gui->ListNext(step);
}
