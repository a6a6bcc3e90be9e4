#include "InProcessGame.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "game/app/App.h"
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <SDL_events.h>
#include "OgreCommon/Unattended.h"
#include "common/CmdLineArgs.h"
#include <unistd.h>
#include <cstdlib>

namespace e2e
{
bool InProcessGame::Start(const std::filesystem::path& home)
{
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    ::setenv("MESA_SHADER_CACHE_DIR", (home / "mesa").c_str(), 1);
    ::setenv("CI", "1", 1);
    if (::chdir(VL_BIN_DIR) != 0) return false;
    SetCmdLineArgs(std::vector<std::string>{"vellora3"});
    SetPlaybackRun(true);

    gs = host.createSystems();
    gs->setAlwaysAskForConfig(false);
    gs->initialize(host.windowTitle());
    if (gs->getQuit()) return false;
    gs->createScene();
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
    if (!gs) return;
    if (sceneMade) gs->destroyScene();
    gs->deinitialize();
    host.destroySystems(gs);
}
} // namespace e2e
