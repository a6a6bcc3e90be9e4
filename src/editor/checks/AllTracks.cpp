/*
 * Decides from the command line which checks over all tracks run, and holds the helpers they share
 * for padding names, loading scenes and writing the log title. The list and folder tests run once,
 * before the first tool. The tools report through the log, so their findings don't change the
 * return value.
 */
#include "checks/AllTracks.h"
#include "common/CmdLineArgs.h"
#include "common/PathManager.h"
#include "common/data/DataSets.h"
#include "common/data/FluidsXml.h"
#include "common/data/ReverbsXml.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include <fstream>

namespace alltracks
{
std::string Padded(const std::string& name)
{
    return name.size() >= 20 ? name : name + std::string(20 - name.size(), ' ');
}

void LoadScene(const AllTracksContext& c, const std::string& folder, vl::Scene& sc)
{
    // The tables are linked before LoadXml, so they are in place while it reads. The folder must
    // end in a separator, as the file name is appended directly.
    sc.pFluidsXml = c.data.fluids.get();
    sc.pReverbsXml = c.data.reverbs.get();
    sc.surf_map = c.surfMap;
    sc.LoadXml(folder + "scene.xml");
}

void Start(const char* title) { LogO(std::string("\n))) Tool start\n") + title); }
} // namespace alltracks

namespace
{
bool CanRun()
{
    const std::string list = PathManager::GameConfigDir + "/tracks.ini", folder = PathManager::DataDir + "/tracks";
    // Opening the file tests that it can be read, not just that it exists; the temporary stream
    // closes at once.
    if (!std::ifstream(list))
    {
        LogO("!Error: the track list can't be read, no track is checked: " + list);
        return false;
    }
    if (!PathManager::FileExists(folder))
    {
        LogO("!Error: no tracks folder, no track is checked: " + folder);
        return false;
    }
    return true;
}
} // namespace

int RunAllTracksChecks(const AllTracksContext& c)
{
    const bool scene = HasCmdLineArg("scene") || HasCmdLineArg("sc");
    const bool old = HasCmdLineArg("old") || HasCmdLineArg("sc2");
    const bool warnings = HasCmdLineArg("warnings") || HasCmdLineArg("warn");
    // Tested before CanRun, so a start that names no tool logs no error about tracks.
    if (!scene && !old && !warnings) return -1;
    if (!CanRun()) return 1;
    if (scene) CheckAllTracksScene(c);
    if (old) CheckAllTracksOld(c);
    if (warnings) CheckAllTracksWarnings(c);
    return 0;
}
