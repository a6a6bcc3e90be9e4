/*
 * Runs the game inside the test process and feeds it made-up SDL events. Start prepares the
 * environment, starts the watchdog and builds the systems and the scene; after that the caller
 * advances the game one Frame at a time, injecting input in between. The destructor takes down
 * only as much as Start managed to make, and stops the watchdog last.
 */
#include "InProcessGame.h"
#include "GameRun.h"
#include "RaceHome.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "game/app/App.h"
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <SDL_events.h>
#include <MyGUI.h>
#include "OgreCommon/Unattended.h"
#include "common/CmdLineArgs.h"
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace e2e
{
RunWatchdog::RunWatchdog(int seconds, std::string logPath)
{
    watcher = std::thread([this, seconds, log = std::move(logPath)] {
        std::unique_lock<std::mutex> lock(m);
        // Returns true as soon as done is set, and false only when the time has run out with the
        // game still going; a spurious wake-up just waits on.
        if (wake.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; })) return;
        std::string text = gamerun::Tail(gamerun::ReadText(log));
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += "[the game in this test ran past " + std::to_string(seconds) + " s and was stopped; the lines above end " +
                log + "]\n";
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
        std::_Exit(1); // the main thread may be inside a draw that never ends
    });
}

RunWatchdog::~RunWatchdog()
{
    {
        // Setting done under the lock keeps the watcher from missing it between its check and its
        // sleep. The block ends before the join, because the watcher needs the mutex to wake and
        // finish.
        std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    wake.notify_one();
    watcher.join();
}

bool InProcessGame::Start(const std::filesystem::path& home)
{
    if (!CopyGameConfigsBesideThisProgram()) return false;
    // Started before the systems are made, so that a stall while starting up is bounded too. The
    // log is read only at the time-out, after the working folder has changed, so home should be an
    // absolute path.
    watchdog = std::make_unique<RunWatchdog>(gamerun::RunBoundSeconds(), (home / "vellora3" / "Ogre.log").string());
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    ::setenv("MESA_SHADER_CACHE_DIR", gamerun::ShaderCacheDir(home).c_str(), 1);
    ::setenv("CI", "1", 1);
    if (::chdir(VL_BIN_DIR) != 0) return false;
    SetCmdLineArgs(std::vector<std::string>{"vellora3"});
    SetPlaybackRun(true);

    gs = host.createSystems();
    gs->setAlwaysAskForConfig(false);
    gs->initialize(host.windowTitle());
    // gs is already set here, so the destructor still deinitializes and destroys the systems after
    // this early return.
    if (gs->getQuit()) return false;
    gs->createScene();
    // Set only once createScene has returned, so the destructor never destroys a scene that was
    // not made.
    sceneMade = true;
    gs->createSceneLate();
    return true;
}

void InjectKey(SdlInputHandler& input, SDL_Keycode key, SDL_Scancode sc, bool down)
{
    SDL_Event e{};
    e.type = e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = sc;
    input.HandleEvent(e);
}

void InjectClick(SdlInputHandler& input, const MyGUI::Widget* w)
{
    const MyGUI::IntCoord c = w->getAbsoluteCoord();
    // Absolute coordinates, since the widget's own are relative to its parent: left 100 and width
    // 51 give x 125.
    const int x = c.left + c.width / 2, y = c.top + c.height / 2;
    SDL_Event move{};
    move.type = move.motion.type = SDL_MOUSEMOTION;
    move.motion.x = x, move.motion.y = y;
    input.HandleEvent(move); // the GUI clicks what lies under the pointer
    for (bool down : {true, false})
    {
        SDL_Event e{};
        e.type = e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        input.HandleEvent(e);
    }
}

MyGUI::Widget* ShownWidget(const std::string& name)
{
    MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false);
    return w && w->getInheritedVisible() ? w : nullptr;
}

void InProcessGame::HoldKey(SDL_Keycode key, SDL_Scancode sc, int frames, double dt)
{
    SdlInputHandler& input = *gs->getInputHandler();
    InjectKey(input, key, sc, true);
    for (int f = 0; f < frames; ++f) Frame(dt);
    // Let go after the last frame, so all the frames asked for run with the key down.
    InjectKey(input, key, sc, false);
}

void InProcessGame::Frame(double dt, bool placeCamera)
{
    if (placeCamera)
        if (Ogre::Camera* cam = app().mCamera; cam && cam->getParentSceneNode())
        {
            cam->getParentSceneNode()->_setDerivedPosition(Ogre::Vector3::ZERO);
            cam->getParentSceneNode()->_setDerivedOrientation(Ogre::Quaternion::IDENTITY);
        }
    gs->getRenderWindow()->resetStatistics();
    gs->beginFrame();
    gs->update(float(dt));
    gs->endFrameParallel();
    gs->endFrame();
    if (!gs->isWindowVisible()) gs->getRenderWindow()->setActive(true);
}

InProcessGame::~InProcessGame()
{
    // gs is still null when Start was not called or returned before making the systems.
    if (gs)
    {
        if (sceneMade) gs->destroyScene();
        gs->deinitialize();
        host.destroySystems(gs);
    }
    watchdog.reset(); // after the teardown, which draws nothing but may wait for the renderer
}
} // namespace e2e
