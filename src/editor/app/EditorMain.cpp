/*
 * Runs the editor from the process arguments to its exit code. Asking for help ends the run before
 * anything is built, and playback hands a host to the test runner, which builds and destroys the
 * systems through it. A normal run loads the settings, makes the app, then the graphics system
 * around it, and goes through initialize, createScene, createSceneLate and the main loop. Teardown
 * goes backwards: scene, graphics system shutdown, app, graphics system object, settings.
 */
#include "app/EditorMain.h"
#include "OgreCommon/MainLoop.h"
#include "OgreCommon/SdlInputHandler.h"
#include "OgreCommon/TrackGraphicsSystem.h"
#include "OgreCommon/Unattended.h"
#include "OgreCommon/UnitTest.h"
#include "app/App.h"
#include "common/CmdLineArgs.h"
#include "common/PathManager.h"
#include "common/settings/EditorSettings.h"
#include "common/settings/LoadSettings.h"
#include <iostream>
#include <memory>

namespace
{
const char* const WindowTitle = "Vellora 3 Track Editor"; // until a track names itself in it

TrackGraphicsSystem* CreateGraphicsSystem(App* app, const EditorSettings* settings)
{
    GraphicsOptions o = GraphicsOptionsOf(settings);
    o.editor = true;
    const std::string binDir = PathManager::BinDir + "/";
    auto* gs = new TrackGraphicsSystem(nullptr, app, o, PathManager::UserConfigDir + "/", PathManager::CacheDir + "/",
                                       binDir, binDir);
    // The graphics system takes the app in its constructor, so the app must exist first and can
    // get its pointer back only here.
    app->mGraphicsSystem = gs;
    return gs;
}

// A recorded editor session played back: the program built exactly as a normal start.
class EditorPlaybackHost : public PlaybackHost
{
public:
    GraphicsSystem* createSystems() override
    {
        LoadEditorSettings(settings);
        app = new App(settings);
        return CreateGraphicsSystem(app, settings);
    }
    void destroySystems(GraphicsSystem* gs) override
    {
        // Reverse of createSystems: the settings go last because both the app and the graphics
        // system were given them.
        delete app;
        app = nullptr;
        delete gs;
        delete settings;
        settings = nullptr;
    }
    std::string windowTitle() const override { return WindowTitle; }

private:
    EditorSettings* settings = nullptr;
    App* app = nullptr;
};
} // namespace

bool PrintEditorHelp()
{
    // Reads the stored arguments, so SetCmdLineArgs has to run first; true tells the caller to
    // stop with exit code 0.
    if (!HasCmdLineArg("?") && !HasCmdLineArg("help")) return false;
    std::cout << "VL-Vazero3  command line Arguments help  ----\n";
    PrintCmdLineHelpCommon(false);
    std::cout << "  sc or scene - Runs scene.xml checks for all tracks.\n"
              << "  old or sc2 - Runs scene.xml checks for all tracks skies use, old tree meshes, etc.\n"
              << "  warn or warnings - Runs warnings checks for all tracks.\n";
    std::cout.flush();
    return true;
}

int EditorMain(int argc, char* argv[])
{
    UnitTest ut;
    ut.readOptions(argc, argv);
    SetPlaybackRun(ut.inPlaybackMode());
    SetCmdLineArgs(argc, argv);
    if (PrintEditorHelp()) return 0;
    // Leaves before the settings are loaded below, since the host loads and deletes its own.
    if (ut.inPlaybackMode())
    {
        EditorPlaybackHost host;
        return ut.loadFromJson(ut.getRecordingPath(), ut.getOutputFolder(), host);
    }

    EditorSettings* settings = nullptr;
    LoadEditorSettings(settings);
    // Owns the settings that the app and graphics system use as a raw pointer; the returns below
    // delete both before this releases them.
    std::unique_ptr<EditorSettings> ownSettings(settings);
    App* app = new App(settings);
    GraphicsSystem* gs = CreateGraphicsSystem(app, settings);
    try
    {
        gs->initialize(WindowTitle);
        // No scene exists at this point, so this way out has no destroyScene.
        if (gs->getQuit()) // configuration dialog cancelled
        {
            gs->deinitialize();
            delete app;
            delete gs;
            return 0;
        }
        if (ut.inRecordMode()) ut.hookKeyboard(gs);
        gs->createScene();
        if (app->batchExit >= 0) // the batch checks ran: their report is the whole run
        {
            // Copied now because the app that holds it is deleted before the return.
            const int code = app->batchExit;
            gs->destroyScene();
            gs->deinitialize();
            delete app;
            delete gs;
            return code;
        }
        gs->createSceneLate();
        SdlInputHandler* input = gs->getInputHandler();
        if (gs->getMouseCapture())
        {
            input->SetMouseGrab(true);
            input->SetMouseRelative(true);
        }
        RunMainLoop(gs, ut);
        if (ut.inRecordMode()) SaveRecording(ut);
        gs->destroyScene();
        gs->deinitialize();
        delete app;
        delete gs;
    }
    catch (...)
    {
        gs->setQuit();
        delete gs;
        throw;
    }
    return 0;
}
