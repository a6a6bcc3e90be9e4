#include "game/app/AppMain.h"
#include "game/app/App.h"
#include "game/app/GameGraphicsSystem.h"
#include "game/app/UnitTestHost.h"
#include "OgreCommon/SdlInputHandler.h"
#include "OgreCommon/Unattended.h"
#include "common/CmdLineArgs.h"
#include "common/settings/LoadSettings.h"
#include "common/settings/Settings.h"
#include "common/PathManager.h"
#include "common/log/StartupLog.h"
#include <OgreException.h>
#include <OgreRenderWindow.h>
#include <OgreTimer.h>
#include <SDL_messagebox.h>
#include <algorithm>
#include <chrono>
#include <enet/enet.h>
#include <iostream>
#include <thread>

std::string GetWindowTitle() { return "Vellora 3"; }

void PrintCmdLineHelpCommon(bool results)
{
    std::cout << "  ? or help - Displays this info\n"
              << "  \n"
              << "  c or cfg - force show Ogre config dialog\n"
              << "  \n"
              << "  Results in Ogre " << int(results) << " .log or console, lines with )))\n"
              << "  \n";
}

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

void createSystems(App* app, GameState** graphicsGameState, GraphicsSystem** graphicsSystem,
                   GameState** logicGameState, BaseSystem** logicSystem)
{
    std::cout << "Init :: pathmanager" << std::endl;
    PathManager::Init(true);
    std::cout << StartupLog.str();
    std::cout << "Init :: new GraphicsSystem" << std::endl;
    // Plugins and resource lists sit beside the executable, wherever the game is started from.
    const std::string binDir = PathManager::BinDir + "/";
    auto* gs = new GameGraphicsSystem(app, app, PathManager::UserConfigDir + "/", PathManager::CacheDir + "/", binDir,
                                      binDir);
    app->mGraphicsSystem = gs;
    *graphicsSystem = gs;
    *graphicsGameState = app;
    *logicGameState = nullptr;
    *logicSystem = nullptr;
}

void ShowFatalError(const std::string& text)
{
    const char* caption = "An exception has occured!";
    std::cerr << caption << "\n" << text << std::endl;
    if (!IsUnattended()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text.c_str(), nullptr);
}

namespace
{
void MainLoop(GraphicsSystem* gs, UnitTest& ut)
{
    Ogre::Timer timer;
    unsigned long start = timer.getMicroseconds();
    double frameTime = 1.0 / 60.0;
    while (!gs->getQuit())
    {
        gs->beginFrame();
        gs->update(float(frameTime));
        gs->endFrameParallel();
        gs->endFrame();
        if (ut.inRecordMode()) ut.recordFrame(gs);
        if (!gs->isWindowVisible()) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const unsigned long now = timer.getMicroseconds();
        frameTime = std::min(1.0, double(now - start) / 1000000.0);
        start = now;
    }
}
// A recording that can't be written is reported; the settings are still saved.
void SaveRecording(UnitTest& ut)
{
    try
    {
        ut.saveToJson(ut.getRecordingPath(), ut.getCompress());
    }
    catch (const Ogre::Exception& e)
    {
        std::cerr << e.getDescription() << std::endl;
    }
}
}  // namespace

int AppMain(int argc, char* argv[])
{
    UnitTest ut;
    ut.readOptions(argc, argv);
    // Nobody watches a played-back recording: dialogs and boxes must not wait.
    SetPlaybackRun(ut.inPlaybackMode());
    SetCmdLineArgs(argc, argv);
    if (ut.inPlaybackMode())
    {
        GamePlaybackHost host;
        ConnectRecorder(ut, host.app);
        return ut.loadFromJson(ut.getRecordingPath(), ut.getOutputFolder(), host);
    }
    if (PrintCmdLineHelp()) return 0;

    std::cout << "Init :: new App" << std::endl;
    App* app = new App();
    std::cout << "Init :: LoadSettings" << std::endl;
    LoadSettings(app->pSet);
    enet_initialize();

    std::cout << "Init :: createSystems" << std::endl;
    GameState* graphicsGameState = nullptr;
    GraphicsSystem* gs = nullptr;
    GameState* logicGameState = nullptr;
    BaseSystem* logicSystem = nullptr;
    createSystems(app, &graphicsGameState, &gs, &logicGameState, &logicSystem);

    try
    {
        gs->initialize(GetWindowTitle());
        if (gs->getQuit())  // configuration dialog cancelled
        {
            gs->deinitialize();
            enet_deinitialize();
            delete app;
            delete gs;
            return 0;
        }
        if (ut.inRecordMode())
        {
            ut.hookKeyboard(gs);
            ConnectRecorder(ut, app);
        }
        gs->createScene();
        gs->createSceneLate();
        SdlInputHandler* input = gs->getInputHandler();
        if (gs->getMouseCapture())
        {
            input->SetMouseGrab(true);
            input->SetMouseRelative(true);
        }
        input->SetMouseVisible(false);

        MainLoop(gs, ut);
        if (ut.inRecordMode()) SaveRecording(ut);

        gs->destroyScene();
        gs->deinitialize();
        enet_deinitialize();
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
    return 0;
}
