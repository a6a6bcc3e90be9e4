// The global input actions: switching tabs (or debug graph types), the menu,
// restarting and resetting the race.
#include "game/app/App.h"
#include "game/app/keys/AppKeysGui.h"
#include "game/car/CarModel.h"
#include "game/camera/ChaseCamera.h"
#include "game/gui/GuiModes.h"
#include "game/hud/Hud.h"
#include "common/NameTables.h"
#include "common/settings/Settings.h"
#include "input/Channel.h"
#include "vehicle/Car.h"
#include "vehicle/CarPerfTest.h"
#include "vehicle/GameSim.h"

namespace
{
using K = KeysGui;

// The values are compared with ICS::Channel::getNumber(), so their order has to stay in step with
// the numbers of the input channels. Screenshot has no case in onChannelChanged and falls to its
// default.
enum GlobalAction
{
    ShowOptions = 0,
    PrevTab,
    NextTab,
    RestartGame,
    ResetGameAction,
    Screenshot,
    PrevTab2,
    NextTab2
};

bool IsTabAction(int a) { return a == PrevTab || a == NextTab || a == PrevTab2 || a == NextTab2; }
// Call it only for actions that pass IsTabAction: a number other than the two Prev ones gives 1.
int TabStep(int a) { return a == PrevTab || a == PrevTab2 ? -1 : 1; }

// The next shown tab from the current one, never the back tab 0.
int NextShownTab(const KeysGui& g, K::Tabs t, int dir)
{
    const int n = g.TabCount(t, false);
    int i = g.TabIndex(t, false);
    // Wraps between 1 and n - 1: with four tabs, 3 steps forward to 1 and 1 steps back to 3. The n
    // - 1 tries end the loop even when the tabs are all hidden; a start in that range then comes
    // back to itself. With a single tab the index is returned unchanged.
    for (int k = 0; k < n - 1; ++k)
    {
        i += dir;
        if (i < 1) i = n - 1;
        if (i >= n) i = 1;
        if (!g.TabHidden(t, false, i)) break;
    }
    return i;
}
} // namespace

void App::onChannelChanged(ICS::Channel* channel, float currentValue, float /*previousValue*/)
{
    // Only the start of an action: not an axis between, nor the release.
    if (currentValue != 1.f || !channel || !pSet) return;
    KeysGui& g = *Keys();
    const int action = channel->getNumber();
    if (IsTabAction(action))
    {
        SwitchTab(action);
        return;
    }
    switch (action)
    {
    case ShowOptions:
        if (altHeld) return;
        // An open WndNetEnd uses up the key: it closes and the menu stays as it was. The two
        // windows below close as well, but there the menu is also toggled.
        if (g.Visible(K::WndNetEnd))
        {
            g.Show(K::WndNetEnd, false);
            return;
        }
        for (K::Window w : {K::WndChampEnd, K::WndChallEnd})
            if (g.Visible(w)) g.Show(w, false);
        g.ToggleGui(true);
        break;
    case RestartGame:
        if (gameClient) return;
        // Set before NewGame, so that the test track is already in the settings when the game
        // starts.
        if (ctrlHeld)
        {
            g.ClearCareerEvent();
            pSet->gui.track = CarPerfTest::Track;
            pSet->gui.track_user = false;
        }
        NewGame(shiftHeld, ctrlHeld); // a performance test starts from its first stage
        break;
    case ResetGameAction:
        if (gameClient) return;
        ResetGame();
        break;
    default: break;
    }
}

void App::SwitchTab(int action)
{
    KeysGui& g = *Keys();
    const int dir = TabStep(action);
    if (g.Visible(K::WndTweak))
    {
        // On tweak tab 0 the keys move the car-edit tabs; with Shift, or on another tab, they move
        // the tweak tabs themselves.
        const bool carEd = !shiftHeld && g.TabIndex(K::TabTweak, false) == 0;
        const K::Tabs t = carEd ? K::TabEdCar : K::TabTweak;
        const int n = g.TabCount(t, false);
        if (n <= 0) return;
        // Adding n keeps the remainder from going negative: back from tab 0 of 5 gives (0 - 1 + 5)
        // % 5 = 4.
        const int i = (g.TabIndex(t, false) + dir + n) % n;
        g.SelectTab(t, false, i);
        if (carEd)
        {
            pSet->car_ed_tab = i;
            g.FocusCarEdit(i);
        }
        return;
    }
    if (!guiShown)
    {
        if (!pSet->graphs || (action != PrevTab && action != NextTab)) return;
        const int n = int(GraphTypeNames.size());
        // The double remainder brings even a stored type outside the range back into 0..n-1.
        const int type = ((pSet->graphs_type + dir) % n + n) % n;
        pSet->graphs_type = type;
        g.OnGraphsType(type);
        if (type == 4) tireGraphsDirty = 1;
        return;
    }
    const int menu = pSet->menu;
    if (menu < MenuGames) return;
    const K::Tabs t = menu == MenuReplays ? K::TabWndReplays
                      : menu == MenuHelp  ? K::TabWndHelp
                      : menu == MenuOptions ? K::TabWndOptions
                                            : K::TabWndGame;
    // Without Alt the main tabs move, skipping tab 0 and hidden ones; with Alt the sub-tabs move
    // through all their indices. SelectTab tells no listener, so TabChanged has to follow it.
    if (!altHeld)
    {
        if (g.TabCount(t, false) < 2) return;
        g.SelectTab(t, false, NextShownTab(g, t, dir));
        g.TabChanged(t, false);
        return;
    }
    const int n = g.TabCount(t, true);
    if (n <= 0) return;
    g.SelectTab(t, true, (g.TabIndex(t, true) + dir + n) % n);
    g.TabChanged(t, true);
}

void App::ResetGame()
{
    // The recordings, clocks and checkpoints belong to the simulation thread:
    // they are reset between two of its passes.
    const bool held = !loading;
    // Skipped while a load is in progress. Each BeginLoading needs the EndLoading at the end, so
    // don't return early in between.
    if (held) simLoop.BeginLoading(pSet->thread_sleep);
    for (auto& c : cars)
    {
        if (c->car) c->car->resetRequested = true;
        // -1 means no view was saved; setting it again below keeps a second reset from restoring
        // the same view.
        if (c->camViewSaved != -1 && c->camera) c->camera->SetViewIndex(c->camViewSaved);
        c->camViewSaved = -1;
        c->ResetTrails();
        c->ResetChecks(false);
        c->raceCounters = {};
    }
    if (gameSim)
    {
        LapTimer& t = gameSim->lapTimer;
        for (int i = 0; i < t.Count(); ++i)
        {
            // Only the name survives; the other fields go back to their defaults.
            LapTimerEntry fresh;
            fresh.name = t.Entry(i).name;
            t.Entry(i) = fresh;
        }
        t.preStartTime = pSet->game.pre_time;
    }
    collectPrize = -2;
    if (hud)
        for (HudArrow& cup : hud->cups) cup.Hide();
    lapRace.finishCounter = 1;
    ghost.Clear(true);
    replay.Clear(true);
    if (held) simLoop.EndLoading();
}
