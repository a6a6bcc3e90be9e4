/*
 * Starts and shuts down the game for a recording's playback, and gives the recorder its view of
 * the running App. createSystems must come first, as it fills in app, and destroySystems must
 * follow with the graphics system it returned.
 */
#include "game/app/UnitTestHost.h"
#include "game/app/App.h"
#include "game/app/AppMain.h"
#include "common/settings/LoadSettings.h"
#include "vehicle/GameSim.h"
#include <MyGUI_EditBox.h>
#include <MyGUI_InputManager.h>
#include <enet/enet.h>
#include <iostream>

GraphicsSystem* GamePlaybackHost::createSystems()
{
    std::cout << "Init :: new App" << std::endl;
    app = new App();
    std::cout << "Init :: LoadSettings" << std::endl;
    LoadSettings(app->pSet);
    enet_initialize();
    std::cout << "Init :: createSystems" << std::endl;
    GameState* graphicsState = nullptr;
    GraphicsSystem* gs = nullptr;
    GameState* logicState = nullptr;
    BaseSystem* logicSystem = nullptr;
    ::createSystems(app, &graphicsState, &gs, &logicState, &logicSystem);
    return gs;
}

void GamePlaybackHost::destroySystems(GraphicsSystem* gs)
{
    delete app;  // joins the simulation thread while the graphics system still exists
    app = nullptr;
    delete gs;
    enet_deinitialize();
}

std::string GamePlaybackHost::windowTitle() const { return GetWindowTitle(); }

void ConnectRecorder(UnitTest& ut, App*& app)
{
    // Captured by reference: an App made or deleted later is seen, but the pointer variable must
    // outlive these callbacks.
    ut.cameraSource = [&app]() { return app ? app->mCamera : nullptr; };
    ut.holdRecording = [] { return IsPasswordFocused(); };
    ut.playbackReady = [&app] { return app && RaceUnderWay(*app); };
}

bool IsPasswordFocused()
{
    // Before the GUI has an input manager there is no focus to ask for.
    if (!MyGUI::InputManager::getInstancePtr()) return false;
    auto* edit = dynamic_cast<MyGUI::EditBox*>(MyGUI::InputManager::getInstance().getKeyFocusWidget());
    return edit && edit->getEditPassword();
}

// The order of the tests matters: gameSim must be known to exist before its cars and timer are
// read.
bool RaceUnderWay(const App& a)
{
    return a.RaceStarted() && !a.backdrop && !a.loading && a.gameSim && !a.gameSim->cars.empty() &&
           !a.gameSim->lapTimer.hold;
}
