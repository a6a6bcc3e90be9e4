#include "game/app/App.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include <cassert>
#include <chrono>

void App::StartMenuBackdrop()
{
    assert(pSet && !loading);
    // The menu's own track and first car, as a plain single race: never a career stage.
    GameSetup setup = pSet->gui;
    setup.champ_num = setup.chall_num = setup.collect_num = -1;
    setup.local_players = 1;
    const GameSetup played = pSet->game;
    pSet->game = setup;
    keepGameSetup = true;
    LogO("Menu backdrop: " + setup.track + (setup.track_user ? " *user*" : "") + ", car " + setup.car[0]);
    const auto start = std::chrono::steady_clock::now();
    const bool started = NewGame(true, false);
    guiShown = true; // the menu stays: the race only loads behind it
    if (!started)
    {
        pSet->game = played;
        LogO("!Menu backdrop: the track is missing, the plain ground stays");
        return;
    }
    backdrop = true;
    // Before the first frame, so that the menu opens over the finished scene.
    while (loading) RunLoadingStage();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    LogO("Menu backdrop loaded: " + loadedTrack + " in " + std::to_string(ms.count()) + " ms");
}
