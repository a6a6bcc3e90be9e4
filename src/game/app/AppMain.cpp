/*
 * Chooses between three runs of the process: playing back a recording, printing the help, or the
 * game itself. For the game, the settings are loaded into the App first, because the graphics
 * system is built from options read out of them. That system then opens the window, creates the
 * scene and runs the main loop, with the App as its game state. Both objects belong to the run and
 * are deleted at its end, the App before the graphics system on the ways out that return.
 */
#include "game/app/AppMain.h"
#include "game/app/App.h"
#include "game/app/UnitTestHost.h"
#include "OgreCommon/MainLoop.h"
#include "OgreCommon/Unattended.h"
#include "OgreCommon/SdlInputHandler.h"
#include "OgreCommon/TrackGraphicsSystem.h"
#include "common/CmdLineArgs.h"
#include "common/settings/LoadSettings.h"
#include "common/settings/Settings.h"
#include "common/PathManager.h"
#include "common/log/StartupLog.h"
#include <OgreException.h>
#include <OgreRenderWindow.h>
#include <algorithm>
#include <enet/enet.h>
#include <iostream>

std::string GetWindowTitle() { return "Vellora 3"; }

bool PrintCmdLineHelp()
{
    if (!HasCmdLineArg("?") && !HasCmdLineArg("help")) return false;
    std::cout << "Vellora3  command line Arguments help  ----\n";
    PrintCmdLineHelpCommon(true);
    std::cout << "  check - Does a check for tracks.ini, championships.xml, challenges.xml, missing track ghosts, etc.\n"
              << "  \n"
              << "  convert - For new tracks. Convert ghosts to track's ghosts (less size and frames)\n"
              << "     Put original ghosts into  data/ghosts/original/*_ES.rpl\n"
              << "     ES car, normal sim, 1st lap, no boost, use rewind type: Go back time\n"
              << "     Time should be like in tracks.ini or less (last T= )\n"
              << "  \n"
              << "  ghosts - Test all vehicles points on all tracks, from all user ghosts. Needs many.\n"
              << "  trkghosts - Test all tracks ghosts, for sudden jumps, due to bad rewinds.\n";
    std::cout.flush();
    return true;
}

GraphicsOptions GraphicsOptionsOf(const App& app)
{
    // Passing pSet picks the overload for the settings, so this is no recursion. A null pSet still
    // goes to that overload; just the instance number needs the check.
    GraphicsOptions o = GraphicsOptionsOf(app.pSet);
    if (app.pSet) o.instance = app.pSet->instance;
    return o;
}

void createSystems(App* app, GameState** graphicsGameState, GraphicsSystem** graphicsSystem,
                   GameState** logicGameState, BaseSystem** logicSystem)
{
    std::cout << "Init :: pathmanager" << std::endl;
    // The directories used below for the graphics system come from PathManager, so it has to be
    // initialised first.
    PathManager::Init(true);
    std::cout << StartupLog.str();
    std::cout << "Init :: new GraphicsSystem" << std::endl;
    // Plugins and resource lists sit beside the executable, wherever the game is started from.
    const std::string binDir = PathManager::BinDir + "/";
    auto* gs = new TrackGraphicsSystem(app, app, GraphicsOptionsOf(*app), PathManager::UserConfigDir + "/", PathManager::CacheDir + "/", binDir,
                                      binDir);
    // The App keeps a pointer to the graphics system, but the caller deletes it. The logic outputs
    // stay null, as the App is the one game state here.
    app->mGraphicsSystem = gs;
    *graphicsSystem = gs;
    *graphicsGameState = app;
    *logicGameState = nullptr;
    *logicSystem = nullptr;
}

int AppMain(int argc, char* argv[])
{
    UnitTest ut;
    ut.readOptions(argc, argv);
    // Nobody watches a played-back recording: dialogs and boxes must not wait.
    SetPlaybackRun(ut.inPlaybackMode());
    SetCmdLineArgs(argc, argv);
    if (ut.inPlaybackMode())
    {
        // Playback uses the App inside its own host and returns here, so neither the settings load
        // nor the ENet start below happens for it.
        GamePlaybackHost host;
        ConnectRecorder(ut, host.app);
        return ut.loadFromJson(ut.getRecordingPath(), ut.getOutputFolder(), host);
    }
    if (PrintCmdLineHelp()) return 0;

    std::cout << "Init :: new App" << std::endl;
    App* app = new App();
    std::cout << "Init :: LoadSettings" << std::endl;
    LoadSettings(app->pSet);
    // ENet has to be initialised before any other use of it; the returns below pair this with
    // enet_deinitialize.
    enet_initialize();

    std::cout << "Init :: createSystems" << std::endl;
    GameState* graphicsGameState = nullptr;
    GraphicsSystem* gs = nullptr;
    GameState* logicGameState = nullptr;
    BaseSystem* logicSystem = nullptr;
    int exitCode = 0;
    createSystems(app, &graphicsGameState, &gs, &logicGameState, &logicSystem);

    try
    {
        gs->initialize(GetWindowTitle());
        if (gs->getQuit())  // configuration dialog cancelled
        {
            // No scene exists yet, so destroyScene is left out of this shutdown. Cancelling counts
            // as a normal exit with code 0.
            gs->deinitialize();
            enet_deinitialize();
            delete app;
            delete gs;
            return 0;
        }
        if (ut.inRecordMode())
        {
            // The recorder is attached before the scene is created and the loop starts, so it is
            // in place from the first frame.
            ut.hookKeyboard(gs);
            ConnectRecorder(ut, app);
        }
        gs->createScene();
        gs->createSceneLate();
        SdlInputHandler* input = gs->getInputHandler();
        // Grabbing and relative motion depend on the capture setting, while the cursor is hidden
        // either way.
        if (gs->getMouseCapture())
        {
            input->SetMouseGrab(true);
            input->SetMouseRelative(true);
        }
        input->SetMouseVisible(false);

        RunMainLoop(gs, ut);
        if (ut.inRecordMode()) SaveRecording(ut);

        gs->destroyScene();
        gs->deinitialize();
        enet_deinitialize();
        // Copied out now, since the App holding it is deleted on the next line.
        exitCode = app->exitCode;
        delete app;
        delete gs;
    }
    catch (...)
    {
        // Every failure reaches the entry point, which reports it and ends
        // with a non-zero code. The simulation thread reads the graphics
        // system's quit flag and the App's scene: it ends before they go.
        gs->setQuit();
        app->StopSimThread();
        delete gs;
        throw;
    }
    return exitCode;
}
