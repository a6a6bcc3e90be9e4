#include "game/app/App.h"
#include "game/view/GameViews.h"
#include "OgreCommon/GraphicsSystem.h"
#include "Terra/Hlms/HlmsTerra.h"
#include "game/replay/GhostTools.h"
#include "common/CmdLineArgs.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/TracksIni.h"
#include "common/data/DataSets.h"
#include "common/gui/TextFormat.h"
#include "common/replay/ReplayFrame.h"
#include "vehicle/SimData.h"
#include <OgreTimer.h>
#include <optional>

namespace
{
// The sizes the replay files rely on, for whoever reads a log from another build.
void LogReplaySizes()
{
    LogO("**** ReplayFrame size " + std::to_string(sizeof(vl::ReplayFrame)) + " + " +
         std::to_string(sizeof(vl::ReplayFrameWheel)) + " *4 (wh) = " +
         std::to_string(sizeof(vl::ReplayFrame) + 4 * sizeof(vl::ReplayFrameWheel)));
    LogO("**** Replay test sizes: 12244: " + std::to_string(sizeof(uint8_t)) + "," + std::to_string(sizeof(int16_t)) +
         "," + std::to_string(sizeof(vl::Half)) + "," + std::to_string(sizeof(float)) + "," +
         std::to_string(sizeof(int32_t)) + "  vec: " + std::to_string(sizeof(std::vector<float>)) +
         "   hi,lo 16,32: " + std::to_string(sizeof(uint16_t)) + "," + std::to_string(sizeof(uint32_t)));
}

// The tables a data tool reads: without any track or car there is nothing to check or
// convert, and "check" reads the career lists too.
bool ToolTablesRead(const vl::DataSets& data, bool check)
{
    bool ok = true;
    auto need = [&ok](bool read, const char* file)
    {
        if (read) return;
        LogO(std::string("!Error: data tools: nothing read from ") + file);
        ok = false;
    };
    need(data.tracks && !data.tracks->trks.empty(), "tracks.ini");
    need(data.cars && !data.cars->cars.empty(), "cars.xml");
    if (check) need(data.champs && !data.champs->all.empty(), "championships.xml");
    if (check) need(data.challs && !data.challs->all.empty(), "challenges.xml");
    return ok;
}

// Runs the data tools the command line asks for ("check" among them): no result when
// none is asked for, else the program's exit code, 1 when the tables were not read.
std::optional<int> RunDataTools()
{
    const bool check = HasCmdLineArg("check"), convert = HasCmdLineArg("convert"),
               ghosts = HasCmdLineArg("ghosts"), trkghosts = HasCmdLineArg("trkghosts");
    if (!check && !convert && !ghosts && !trkghosts) return std::nullopt;

    Ogre::Timer timer;
    // the fluids' surfaces are named in the simulation's surfaces, as in a race
    SimData sim;
    sim.LoadTires(PathManager::DataDir, PathManager::UserDataDir, "normal");
    sim.LoadSurfaces(PathManager::DataDir, PathManager::UserDataDir, "normal");
    vl::DataSets data;
    if (check) data.ghostTime = TrackGhostTime;
    data.Load(&sim.surfaceMap, check);
    LogReplaySizes();
    LogO(":::* Time load xmls: " + vl::FloatToStr(float(timer.getMilliseconds()), 0, 3) + " ms");
    if (!ToolTablesRead(data, check)) return 1;

    GhostToolData tools;
    tools.tracks = data.tracks.get();
    tools.cars = data.cars.get();
    tools.gameDataDir = PathManager::DataDir;
    tools.userDataDir = PathManager::UserDataDir;
    tools.magic = data.cars->magic;
    if (convert) ConvertGhosts(tools);
    if (ghosts) CheckGhostTimes(tools);
    if (trkghosts) TestTrackGhosts(tools);
    return 0;
}
}  // namespace

vl::render::HlmsPbs* App::LitMaterials() const { return GamePbs(mGraphicsSystem); }
vl::HlmsTerra* App::TerrainMaterials() const
{
    return mGraphicsSystem ? dynamic_cast<vl::HlmsTerra*>(mGraphicsSystem->getHlmsTerra()) : nullptr;
}

void App::LoadTrackPreviews(const std::string& folder)
{
    previewTextures.LoadTrack(folder);
}

bool App::LoadStartupData()
{
    if (!previewTextures.Create()) LogO("!Error: preview textures need the renderer");
    // Each player's camera view as the last race left it (view + 1; 0 none).
    for (int i = 0; i < int(pSet->cam_view.size()); ++i)
        if (pSet->cam_view[size_t(i)] >= 0) carHost.rememberedView[i] = pSet->cam_view[size_t(i)];
    if (const std::optional<int> code = RunDataTools())
    {
        exitCode = *code;
        LogO("@@@@ Data tool done, exit code " + std::to_string(exitCode));
        return true;
    }
    // The menu as the player left it, or a race at once with autostart.
    if (pSet->start_in_main) pSet->menu = 0;
    if (!pSet->autostart) guiShown = true;
    pSet->gui.champ_num = -1;
    pSet->gui.chall_num = -1;
    return false;
}
