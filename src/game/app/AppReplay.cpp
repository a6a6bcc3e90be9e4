// Replays, the lap ghost and rewind: recorded on the simulation thread each tick,
// prepared at race load, written at lap and race ends.
#include "game/app/App.h"
#include "network/P2PGameClient.h"
#include "game/car/CarModel.h"
#include "game/replay/ReplayFiles.h"
#include "common/TrackDir.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/TracksIni.h"
#include "common/gui/TextFormat.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "vehicle/LapRefill.h"
#include <algorithm>

namespace
{
void ToFloats(const Vec3& v, float out[3]) { out[0] = float(v.x), out[1] = float(v.y), out[2] = float(v.z); }

void Play(const std::unique_ptr<SoundVoice>& v)
{
    if (v) v->start();
}
} // namespace

void App::PrepareRecordings()
{
    const GameSetup& g = pSet->game;
    // Only a race started to play a replay plays one; any other load drives.
    replayPlay = replayPending.exchange(false);
    carHost.replayPlayback = replayPlay;
    if (replayPlay)
    {
        replay.cacheIndex = 0;
        for (auto& c : cars) c->ShowCheckpointBeam(false);
        if (gameSim) gameSim->lapTimer.preStartTime = 0.f; // the replay has its own start
    }
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        for (auto& f : replayFrames) f = vl::ReplayFrame();
    }
    const int players = int(std::count_if(cars.begin(), cars.end(), [](auto& c) { return c->IsPlayer(); }));
    if (!replayPlay)
    {
        replay.InitHeader(g.track, g.track_user, true);
        replay.numPlayers = int8_t(players);
        replay.Clear(true);
        replay.ResizePlayerLists();
        replay.trees = g.trees;
        replay.numLaps = uint8_t(g.num_laps & 0xFF);
        replay.networked = gameClient ? 1 : 0; // a network race keeps its players' names
        replay.simMode = g.sim_mode;
        for (int j = 0; j < players; ++j)
        {
            replay.cars[size_t(j)] = cars[size_t(j)]->carName;
            replay.nicks[size_t(j)] = cars[size_t(j)]->nickName;
            replay.numWheels[size_t(j)] = uint8_t(cars[size_t(j)]->numWheels);
        }
    }
    rewind.Clear();
    ghost.InitHeader(g.track, g.track_user, !replayPlay);
    ghost.numPlayers = 1;
    ghost.Clear(true);
    ghost.ResizePlayerLists();
    ghost.cars[0] = g.car[0];
    ghost.numWheels[0] = uint8_t(cars.empty() ? 4 : cars.front()->numWheels);
    ghost.numLaps = 1;
    ghost.simMode = g.sim_mode;
    ghost.trees = g.trees;
    rplRecCounter = 0;
    replaySaved = false;
    carSceneWork.Clear();
    rplRecCaption.Clear();
    SetupLapRace();
    CreateGhostCars();
}

void App::SetupLapRace()
{
    lapRace = LapRace{};
    LapTimer& timer = gameSim->lapTimer;
    const auto has = [&timer](int i) { return i >= 0 && i < timer.Count(); };
    lapRace.lapCount = [&timer, has](int i) { return has(i) ? timer.Entry(i).lapCount : 0; };
    lapRace.lapClock = [&timer, has](int i) { return has(i) ? timer.Entry(i).lapTime : 0.0; };
    lapRace.totalTime = [&timer, has](int i) { return has(i) ? timer.Entry(i).raceTime : 0.0; };
    lapRace.lastLap = [&timer, has](int i) { return has(i) ? timer.Entry(i).lastLap : 0.0; };
    lapRace.saveRecord = [this, &timer](int i) { return timer.SaveRecord(i, pSet->game.trk_reverse); };
    lapRace.playSound = [this](const std::string& name)
    {
        GameSim& s = *gameSim;
        if (name == "hud/chk") Play(s.hudChk);
        else if (name == "hud/chkwrong") Play(s.hudChkWrong);
        else if (name == "hud/lap") Play(s.hudLap);
        else if (name == "hud/lapbest") Play(s.hudLapBest);
        else if (name.rfind("hud/win", 0) == 0 && name.size() == 8 && name[7] >= '0' && name[7] <= '2')
            Play(s.hudWin[name[7] - '0']);
    };
    lapRace.saveLapGhost = [this] { SaveLapGhost(); };
    lapRace.clearLapGhost = [this] { ghost.Clear(true); };
    lapRace.storeCheckpointPose = [this](int i)
    {
        if (i >= 0 && size_t(i) < cars.size() && cars[size_t(i)]->car) cars[size_t(i)]->car->StoreCheckpointPose();
    };
    lapRace.lapRefill = [this](int i)
    {
        if (i >= 0 && size_t(i) < cars.size() && cars[size_t(i)]->car)
            RefillAtLapEnd(cars[size_t(i)]->car->dynamics, pSet->game.boost_type, pSet->game.damage_dec);
    };
    lapRace.beamWork = [this](int i)
    {
        if (i >= 0 && i < 16) carSceneWork.Add(i, CarSceneWork::PlaceBeam);
    };
    lapRace.raceEnd = [this](int kind, float time)
    {
        raceEndTime = time;
        raceEndKind = kind;
    };
    lapRace.replayPlaying = replayPlay;
    // a network race: laps end per car, the own laps go to the peers (simulation thread, inside its pass)
    lapRace.networked = gameClient != nullptr;
    lapRace.netLapTime = [this](int laps, float lastLap)
    {
        if (gameClient) gameClient->lapTime(uint8_t(std::clamp(laps, 0, 255)), lastLap);
    };
}

void App::RecordTick(int i, CarModel& m, double raceClock, double /*lap clock of car i, car 0's read below*/)
{
    // The lap ghost is timed by car 0's lap clock, which a rewind does not set back (as it
    // does the ghost clock): its file then lasts as long as the lap it holds.
    const LapTimer& timer = gameSim->lapTimer;
    const double lapClock = timer.Count() > 0 ? timer.Entry(0).lapTime : 0.0;
    vl::ReplayFrame f;
    f.time = float(raceClock);
    f.percent = uint8_t(std::clamp(m.trackPercent / 100.f * 255.f, 0.f, 255.f));
    f.FromCar(*m.car, replay.GetLastHitIntensity(i));
    if (i < int(replay.frames.size())) replay.AddFrame(f, i);
    if (i == 0)
        rplRecCaption.Set("#{RplRecTime}: " + vl::TimeToStr(replay.GetTimeLength()) + "   #{RplSize}: " +
                          vl::FloatToStr(replay.GetNumFrames() * 232.f / 1000000.f, 2, 5) + " #{UnitMB}");
    if (i == 0 && !ghost.frames.empty())
    {
        f.time = float(lapClock);
        ghost.AddFrame(f, 0);
    }
}

bool App::RewindCar(int i, CarModel& m, float dt)
{
    CAR& car = *m.car;
    const int type = pSet->game.rewind_type;
    if (i >= gameSim->lapTimer.Count()) return false;
    LapTimerEntry& t = gameSim->lapTimer.Entry(i);
    if (car.rewinding && type > 0)
    {
        const double back = 5.0 * dt;
        const auto goBack = [back](double& clock) { clock = std::max(0.0, clock - back); };
        goBack(t.raceTimeRw);
        goBack(t.lapTimeRw);
        if (type == 2)
        {
            goBack(t.lapTime);
            goBack(t.raceTime);
            if (i == 0 && !ghost.frames.empty()) ghost.DeleteFrames(0, float(t.lapTimeRw));
        }
        vl::RewindState s;
        if (rewind.Get(t.raceTimeRw, s, i))
        {
            car.SetPoseAndVelocity(s.pos, s.rot, s.vel, s.angVel);
            car.dynamics.damage = s.damage;
            if (m.vehType == VT_Sphere) car.dynamics.sphereYaw = s.angle;
        }
        m.ResetTrails();
        if (i < 16) carSceneWork.Add(i, CarSceneWork::ClearTrails);
        return true;
    }
    if (i < 4)
    {
        vl::RewindState s;
        s.time = t.raceTimeRw;
        ToFloats(car.dynamics.GetPosition(), s.pos);
        const Quat q = car.dynamics.GetOrientation();
        s.rot[0] = float(q.x), s.rot[1] = float(q.y), s.rot[2] = float(q.z), s.rot[3] = float(q.w);
        ToFloats(car.dynamics.GetLinearVelocity(), s.vel);
        ToFloats(car.dynamics.GetAngVelocity(), s.angVel);
        s.damage = car.dynamics.damage;
        s.angle = m.vehType == VT_Sphere ? car.dynamics.sphereYaw : car.dynamics.shipRollAngle;
        rewind.Add(s, i);
    }
    return false;
}

void App::SaveLapGhost()
{
    if (ghost.GetNumFrames() == 0) return;
    // The lap just driven is the one to race next, also when its file can't be written:
    // the ghost on the track never stays an older lap than the one saved or refused.
    ghostPlay.CopyFrom(ghost);
    ghostOtherCar = false;
    ghostView.Set(ghostPlay, ghostOtherCar);
    const GameSetup& g = pSet->game;
    // The names were checked when the race started; a bad mode name still makes no path.
    if (!IsPlainTrackName(g.sim_mode) || !IsPlainTrackName(g.car[0])) return;
    const std::string file = LapGhostFile(g, g.sim_mode, g.car[0]);
    PathManager::CreateDir(PathManager::Ghosts() + "/" + g.sim_mode);
    if (!ghost.SaveFile(file))
    {
        LogO("!Error: can't save the lap ghost " + file);
        return;
    }
    LogO("Lap ghost saved: " + file);
}

void App::SaveRaceReplay()
{
    replaySaved = true;
    if (replayPlay || replay.GetNumFrames() == 0) return;
    PathManager::CreateDir(PathManager::UserDataDir + "/replays");
    const std::string file = RaceReplayFile(replay.track, std::time(nullptr));
    if (replay.SaveFile(file))
    {
        savedReplay = file;
        LogO("Replay saved: " + file);
    }
    else
        LogO("!Error: can't save the replay " + file);
}
