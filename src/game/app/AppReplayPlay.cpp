// Replay playback: a saved replay is loaded into a race of its track and cars,
// whose cars then follow the replay's frames; the controls seek and pause it.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/car/CarModel.h"
#include "game/camera/ChaseCamera.h"
#include "game/replay/ReplayPage.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/replay/Replay2.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <cmath>

namespace
{
// The replay's own units resolved for the car sounds; sound positions in render axes.
void ToSoundFrame(const vl::ReplayFrame& f, ReplaySoundFrame& s)
{
    std::copy(f.pos, f.pos + 3, s.pos);
    std::copy(f.rot, f.rot + 4, s.rot);
    s.rpm = f.rpm;
    s.throttle = f.throttle / 255.f;
    s.boost = f.boost / 255.f;
    s.damage = f.damage / 255.f * 100.f;
    s.speed = f.speed;
    s.vel = f.bodyVel;
    s.hasFluid = f.flags & vl::RF_Fluid;
    s.fluidSplash = f.fluidSplash;
    s.hasScrap = (f.flags & vl::RF_Scrape) && !f.scrape.empty();
    s.scrap = s.hasScrap ? float(f.scrape[0].level[0]) : 0.f;
    s.screech = s.hasScrap ? float(f.scrape[0].level[1]) : 0.f;
    s.hasHit = (f.flags & vl::RF_Hit) && !f.hits.empty();
    s.hitForce = s.hasHit ? float(f.hits[0].force) : 0.f;
    if (s.hasHit) std::copy(f.hits[0].pos, f.hits[0].pos + 3, s.hitPos);
    s.wheels.resize(f.wheels.size());
    for (size_t w = 0; w < f.wheels.size(); ++w)
    {
        const vl::ReplayFrameWheel& a = f.wheels[w];
        WheelSoundInput& b = s.wheels[w];
        b.pos = Ogre::Vector3(a.pos[0], a.pos[2], -a.pos[1]);
        b.surfaceType = a.surfaceId;
        b.squeal = a.squeal;
        b.speed = a.vel;
        b.suspVel = a.suspVel;
        b.suspDisp = a.suspDisp;
        b.fluidKind = a.fluidType;
        b.fluidDepth = std::min(float(a.fluidDepth), 1.f); // recorded as the depth's whole part, not x255
    }
}

double Wrap(double t, double len)
{
    if (len <= 0.0) return 0.0;
    if (t < 0.0) t += len;
    if (t > len) t -= len;
    return std::clamp(t, 0.0, len);
}
} // namespace

App::ReplayStart App::StartReplay(const std::string& path, std::vector<ReplayMissing>* missing, bool reversed)
{
    assert(pSet);
    // Read aside: App::replay stays the simulation's until the race load holds it.
    vl::Replay2 r;
    if (!r.LoadFile(path))
    {
        LogO("!Error: can't play the replay " + path);
        return ReplayStart::Unreadable;
    }
    const std::vector<ReplayMissing> lack = FindReplayMissing(r, PathManager::DataDir, PathManager::UserDataDir);
    if (!lack.empty())
    {
        if (missing) *missing = lack;
        LogO("!Replay needs what is not installed: " + path);
        return ReplayStart::Missing;
    }
    GameSetup played;
    ReplaySetup(r, path, pSet->gui, played);
    played.trk_reverse = played.trk_reverse || reversed;
    pSet->gui.champ_num = pSet->gui.chall_num = pSet->gui.collect_num = -1;
    LogO("RPL btn Load  players: " + std::to_string(int(r.numPlayers)) + " netw: " + std::to_string(int(r.networked)));
    pSet->game = played;
    keepGameSetup = true;
    if (gui)
        gui->OnNewGame(nullptr);
    else
        NewGame(true, false);
    if (!loading) return ReplayStart::NoRace; // the track went missing: nothing changed
    // NewGame has held the simulation outside its step: the replay may change hands.
    replay = std::move(r);
    replay.cacheIndex = 0;
    replayPending = true;
    return ReplayStart::Started;
}

void App::SeekReplay(double t)
{
    replaySeekTo = std::max(0.0, t);
}

void App::MoveReplay(double dt)
{
    double d = replaySeekBy.load();
    while (!replaySeekBy.compare_exchange_weak(d, d + dt)) {}
}

void App::ApplyReplaySeek()
{
    if (!gameSim || gameSim->lapTimer.Count() == 0) return;
    LapTimerEntry& e = gameSim->lapTimer.Entry(0);
    const double to = replaySeekTo.exchange(-1.0), by = replaySeekBy.exchange(0.0);
    if (to < 0.0 && by == 0.0) return;
    const double len = std::max(0.f, replay.GetTimeLength());
    const double t = to >= 0.0 ? std::min(to, len) : Wrap(e.raceTime + by, len);
    e.raceTime = e.lapTime = e.raceTimeRw = e.lapTimeRw = t;
    // a jump, not a drive: the camera starts afresh instead of sweeping over
    if (to >= 0.0 && !cars.empty() && cars.front()->camera) cars.front()->camera->SetFirstUpdate();
}

bool App::PlayReplayFrame(int i, CarModel& m, vl::CarPose& pose, double raceClock)
{
    if (i >= replay.numPlayers || i >= int(replay.frames.size())) return true; // no frames: out of sight
    vl::ReplayFrame f;
    if (!replay.GetFrame(float(raceClock), f, i)) return false;
    {
        std::lock_guard<std::mutex> lock(handOverMutex);
        replayFrames[i] = f;
    }
    if (i < 16) ToSoundFrame(f, replaySound[i]);
    pose.FromReplayFrame(f, m.car ? &m.car->dynamics : nullptr);
    if (m.car) m.car->SetPose(f.pos, f.rot);
    m.trackPercent = f.percent / 255.f * 100.f;
    if (m.vehType == VT_Sphere) pose.hovAngle = -pose.hovAngle;
    return true;
}

const ReplaySoundFrame* App::ReplayFrameFor(int carId) const
{
    if (!replayPlay || carId < 0 || carId >= 16 || carId >= replay.numPlayers) return nullptr;
    return &replaySound[carId];
}

void App::UpdateReplayPlayback(float dt)
{
    if (!replayPage) replayPage = std::make_unique<ReplayPage>(this);
    replayPage->Update(dt);
}
