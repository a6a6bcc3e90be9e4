/*
 * Runs the simulation on a thread of its own, which SimLoop drives through a set of hooks. Each
 * pass steps the simulation and exchanges the network cars under physicsMutex, then works out the
 * pause state and publishes the HUD values. The pause is set after the step, so it takes effect
 * from the next pass. The hooks keep the App's pointer, so StopSimThread has to join the thread
 * before the App goes.
 */
#include "game/app/App.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/Unattended.h"
#include "game/app/SimPause.h"
#include "common/settings/Settings.h"
#include "vehicle/GameSim.h"
#include "game/gui/CGui.h"
#include "network/P2PGameClient.h"

namespace
{
// A network race: the client is in the game, not in the lobby.
bool InNetRace(const P2PGameClient* c) { return c && c->getState() == P2PGameClient::GAME; }
} // namespace

void App::StartSimThread()
{
    simLoop.SetLockStep(IsPlaybackRun()); // a played recording drives the same race every time
    // A second call leaves a running thread alone; assigning over a joinable std::thread would
    // terminate the program.
    if (!simThread.joinable()) simThread = std::thread(&App::SimThread, this);
}

void App::StopSimThread()
{
    Quit();
    if (simThread.joinable()) simThread.join();
}

void App::SimThread(App* app)
{
    SimLoop::Hooks hooks;
    hooks.quit = [app] { return !app->mGraphicsSystem || app->mGraphicsSystem->getQuit(); };
    hooks.hasSim = [app] { return app->gameSim != nullptr; };
    hooks.pass = [app](double seconds)
    {
        {
            std::lock_guard<std::mutex> lock(app->physicsMutex);
            app->gameSim->oneLoop(seconds);
            app->ExchangeNetCars();
            if (app->gui && InNetRace(app->gameClient)) app->gui->ApplyNetLaps();
        }
        // Outside the block above, because PostStep locks physicsMutex itself and one thread can't
        // take a std::mutex twice.
        app->PostStep();
        app->PublishHudValues();
    };
    hooks.sleepMs = [app] { return app->pSet ? app->pSet->thread_sleep : SimLoop::NoSettingsSleepMs; };
    app->simLoop.Run(hooks);
}

void App::PostStep()
{
    SimPauseInput in;
    in.replayPlay = replayPlay;
    in.replayPause = replayPause;
    in.guiShown = guiShownNow;
    in.tweakShown = tweakShown;
    in.tweakTab = tweakTab;
    {
        std::lock_guard<std::mutex> lock(physicsMutex); // the client may be swapped meanwhile
        in.netRace = InNetRace(gameClient); // a network race never pauses
    }
    in.careerPause = careerPause;
    simPaused = SimPaused(in);
    if (gameSim) gameSim->paused = bool(simPaused);
}

bool App::IsTweakWndOtherTab() const
{
    return TweakWndOtherTab(tweakShown, tweakTab);
}
