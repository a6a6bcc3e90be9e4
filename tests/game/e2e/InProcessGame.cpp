#include "InProcessGame.h"
#include "OgreCommon/GraphicsSystem.h"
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

InProcessGame::~InProcessGame()
{
    if (!gs) return;
    if (sceneMade) gs->destroyScene();
    gs->deinitialize();
    host.destroySystems(gs);
}
} // namespace e2e
