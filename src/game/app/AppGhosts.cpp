// Ghost cars beside the player: the best lap driven before with this car, and the
// track's reference lap; and the sound listener that follows the first car's camera.
#include "game/app/App.h"
#include "game/app/RaceAids.h"
#include "game/car/CarModel.h"
#include "game/camera/ChaseCamera.h"
#include "game/replay/ReplayFiles.h"
#include "common/TrackDir.h"
#include "game/replay/GhostChoice.h"
#include "game/gui/CGui.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "sound/SoundScriptManager.h"
#include "vehicle/GameSim.h"
#include <filesystem>

namespace
{
const char* const TrackGhostCarName = "ES"; // the reference lap is always shown with this car
}

void App::CreateGhostCars()
{
    ghostPlay.InitHeader("", false, true);
    ghostOtherCar = false;
    ghostView.Set(ghostPlay, ghostOtherCar);
    trackGhost.Clear();
    if (replayPlay || cars.empty() || !pSet || gameClient) return; // a network race races the players only
    const GameSetup& g = pSet->game;
    std::error_code ec;
    const auto add = [this](int colour, CarModelType type, const std::string& car)
    {
        auto m = std::make_unique<CarModel>(int(cars.size()), colour, type, car, nullptr, &carHost);
        m->Load(-1, false);
        if (carHost.sceneMgr) m->Create();
        cars.push_back(std::move(m));
    };
    // Names from the settings become paths only when they are plain folder names.
    if (pSet->rpl_ghost && IsPlainTrackName(g.sim_mode) && IsPlainTrackName(g.car[0]) && IsPlainTrackName(g.track))
    {
        // without one of its own, the car may race another car's best lap
        std::vector<std::string> names;
        if (pSet->rpl_ghostother && gui)
            for (const CarListItem& c : gui->carSource) names.push_back(c.name);
        const GhostChoice pick = ChooseGhost(g, g.sim_mode, g.car[0], GhostCarOrder(names),
                                             [](const std::string& f)
                                             {
                                                 std::error_code e;
                                                 return std::filesystem::exists(f, e);
                                             });
        if (!pick.car.empty() && IsPlainTrackName(pick.car))
        {
            if (ghostPlay.LoadFile(pick.file) && ghostPlay.GetNumFrames() > 0)
            {
                ghostOtherCar = pick.car != g.car[0];
                add(6, ghostOtherCar ? CMT_GhostOther : CMT_Ghost, pick.car);
                if (ghostOtherCar) LogO("Ghost of another car: " + pick.car);
            }
            else
                ghostPlay.InitHeader("", false, true);
        }
    }
    ghostView.Set(ghostPlay, ghostOtherCar);
    const std::string trk = PathManager::DataDir + "/ghosts/" + g.track + (g.trk_reverse ? "_r" : "") + ".gho";
    if (pSet->rpl_trackghost && PlayedRaceAids(*this).trackGhost && !g.track_user && IsPlainTrackName(g.track) && std::filesystem::exists(trk, ec) &&
        std::filesystem::is_directory(PathManager::DataDir + "/cars/" + TrackGhostCarName, ec))
    {
        if (trackGhost.LoadFile(trk, true) && trackGhost.GetNumFrames() > 1)
            add(7, CMT_TrackGhostCar, TrackGhostCarName);
        else
            trackGhost.Clear();
    }
}

void App::PlaceListener(const vl::CarPose& slot, const CarModel& m)
{
    if (!gameSim || !gameSim->sound) return;
    const Ogre::Quaternion& q = slot.camRot;
    Ogre::Vector3 dir = -q.zAxis(), up = q.yAxis();
    if (m.camera && m.camera->GetViewType() == 3) // the "Car" view looks down its own y
    {
        dir = -q.yAxis();
        up = -q.zAxis();
    }
    gameSim->sound->setCamera(slot.camPos, dir, up, Ogre::Vector3::ZERO);
}
