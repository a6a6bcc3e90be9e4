/*
 * Turns real time into fixed simulation ticks and runs cars, physics, lap clocks and sound on
 * them. oneLoop first serves a pending data reload, then adds the pass's time to an accumulator
 * and spends it in calls to Tick, each followed by NewPoses for the host. A running tick steps the
 * physics world, then updates the cars, maps their inputs and advances the lap timer. LoadCar and
 * StartTrack fill a session, ClearGame empties it, and End also releases the sound system and
 * saves the settings. Without a host in app, oneLoop runs no ticks.
 */
#include "GameSim.h"
#include "Car.h"
#include "CarPreview.h"
#include "SimHost.h"
#include "SimNames.h"
#include "common/config/CfgFile.h"
#include "common/settings/LoadSettings.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/profiler/QuickProf.h"
#include "common/settings/Settings.h"
#include "sound/SoundScriptManager.h"
#include "ScriptSoundPort.h"
#include <algorithm>
#include <cassert>

GameSim::GameSim(Settings* s) : settings(s), tickLength(1.0 / double(s->game_fq))
{
    assert(s && s->game_fq > 0);
    physics.fixedStep = 1.0 / double(s->blt_fq);
    physics.maxSubsteps = s->blt_iter;
    ApplySettings();
}

GameSim::~GameSim()
{
    DeleteCars();
    DeleteSounds();
    lapTimer.Unload();
}

bool GameSim::Start()
{
    QuickProf::Instance().Setup(20.0, "", 1, 1);
    profilingSummary = true;
    inputMap.Reset();
    return InitSound();
}

void GameSim::UseSoundPort(SoundPort* port)
{
    soundPort = port;
}

void GameSim::ReloadSimData()
{
    // An unknown mode returns before anything is touched, so the data loaded earlier stays in use.
    const std::string& mode = settings->game.sim_mode;
    if (!simnames::IsKnownSimMode(mode))
    {
        LogO("!Simulation: unknown sim mode \"" + mode + "\", data not loaded");
        return;
    }
    data.Reload(PathManager::DataDir, PathManager::UserDataDir, mode);
    physics.surfaceMap = nullptr; // the track loader points it at the new surfaces
    for (CAR* car : cars)         // no contact keeps a surface of the old lists
        for (CollisionContact& c : car->dynamics.wheelContacts) c.surface = &DefaultSurface();
    LogO("L*** Simulation: " + mode + ". Loaded: " + std::to_string(data.tires.size()) + " tires, " +
         std::to_string(data.surfaces.size()) + " surfaces, " + std::to_string(data.springCurves.size()) +
         "=" + std::to_string(data.damperCurves.size()) + " suspensions.");
}

void GameSim::ApplySettings()
{
    const Settings& s = *settings;
    config.dynamicsIter = s.dyn_iter;
    config.collisCars = s.game.collis_cars;
    config.boostType = s.game.boost_type;
    config.flipType = s.game.flip_type;
    config.damageType = s.game.damage_type;
    config.boostPower = s.game.boost_power;
    config.boostMax = s.game.boost_max;
    config.boostAddSec = s.game.boost_add_sec;
    config.carDbgTxtCnt = s.car_dbgtxtcnt;
    config.fovSmooth = s.fov_smooth;
    if (playerCar)
    {
        CARDYNAMICS& d = playerCar->dynamics;
        // A driving aid is on only if both the setting and the challenge's rule allow it.
        d.SetAbsOn(s.abs && absAllowed);
        d.SetTcsOn(s.tcs && tcsAllowed);
        d.SetAutoShift(s.autotrans);
        d.SetAutoRear(s.autorear);
    }
    if (soundPort) soundPort->setMasterVolume(s.vol_master);
    if (ambientSound) ambientSound->setGain(s.vol_ambient * ambientGain);
}

CAR* GameSim::LoadCar(const std::string& path, const std::string& name, const float pos[3],
                      const float rot[4], bool applyPlayerSettings, bool networkCar, int index)
{
    CfgFile cfg;
    if (!cfg.Load(path)) return nullptr; // the car model reports it
    CAR* car = new CAR;
    if (!car->Load(this, cfg, name, pos, rot, &physics, settings->abs && absAllowed, settings->tcs && tcsAllowed, networkCar, index))
    {
        LogO("-==- Error! loading CAR: " + name);
        // The car joins the list only after a successful load, so a failed one must be deleted
        // here.
        delete car;
        return nullptr;
    }
    cars.push_back(car);
    LogO("-==- Car loaded: " + name);
    if (applyPlayerSettings)
    {
        playerCar = car;
        CARDYNAMICS& d = car->dynamics;
        d.SetAbsOn(settings->abs && absAllowed);
        d.SetTcsOn(settings->tcs && tcsAllowed);
        d.SetAutoShift(settings->autotrans);
        d.SetAutoRear(settings->autorear);
        if (soundPort) soundPort->setMasterVolume(settings->vol_master);
        if (ambientSound) ambientSound->setGain(settings->vol_ambient * ambientGain);
        // With automatic shifting the player's car is asked for first gear right away.
        if (settings->autotrans) d.ShiftGear(1);
    }
    return car;
}

std::string GameSim::RecordsPath(const std::string& mode, const std::string& track)
{
    // Only known names become part of the path; anything else gives an empty string, which
    // StartTrack logs as times not being stored.
    if (!simnames::IsKnownSimMode(mode) || !simnames::IsKnownTrack(track)) return "";
    return PathManager::UserDataDir + "/records/" + mode + "/" + track + ".txt";
}

bool GameSim::StartTrack(float preStartTime, const std::string& ambientName, float ambGain)
{
    const std::string path = RecordsPath(settings->game.sim_mode, settings->game.track);
    if (path.empty())
        LogO("!Lap records: unknown track or sim mode \"" + settings->game.track + "\" \"" +
             settings->game.sim_mode + "\", times are not stored");
    lapTimer.Load(path, preStartTime);
    for (CAR* c : cars) lapTimer.AddCar(c->carName);
    lapTimer.AddCar("ghost");

    LoadHudSounds();
    if (soundPort) soundPort->createHwSources();
    if (!ambientName.empty() && soundPort)
    {
        ambientSound = soundPort->createInstance(ambientName);
        if (ambientSound)
        {
            ambientSound->set2D(true);
            // Kept so that ApplySettings can combine it with a changed ambient volume later.
            ambientGain = ambGain;
            ambientSound->setGain(ambGain * settings->vol_ambient);
            ambientSound->start();
        }
    }
    return true;
}

bool GameSim::oneLoop(double realDt)
{
    // Reading and clearing the flag is one atomic step, so a request made during the reload is
    // kept for the next pass.
    if (reloadRequested.exchange(false))
    {
        ReloadSimData();
        if (app) app->SimDataReloaded();
        reloaded = true;
    }
    QuickProf& prof = QuickProf::Instance();
    prof.StartBlock(" oneLoop");
    // Limits one pass to about a tenth of a second's worth of ticks: a tick length of 0.01 gives
    // 10. Time beyond that stays in the accumulator.
    const int maxTicks = int(1.0 / (tickLength * 10.0));
    if (app)
    {
        // During a lap timer hold the world stands still unless holdRunsWorld is set.
        const bool runWorld = app->RaceStarted() && (!lapTimer.hold || lapTimer.holdRunsWorld);
        // A pass of 0.5 s counts as 0.1 s, so a long stall slows the simulation instead of causing
        // a burst of ticks. The performance test's speed factor comes after this cap.
        double dt = std::min(realDt, double(0.1f));
        if (perfTest.running) dt *= double(settings->perf_speed);
        accumulator += dt;
        for (int n = 0; accumulator > tickLength && n < maxTicks; ++n)
        {
            // A zero step skips the physics, but the cars, their inputs and the poses are still
            // updated.
            Tick(runWorld ? tickLength : 0.0);
            app->NewPoses(float(tickLength));
            accumulator -= tickLength;
        }
    }
    prof.StopBlock(" oneLoop");
    return true;
}

void GameSim::Tick(double dt)
{
    // oneLoop still takes the tick off the accumulator, so paused time is not caught up on
    // resuming. Without a player car the pause flag has no effect here.
    if (paused && playerCar)
    {
        if (soundPort) soundPort->setPaused(true);
        return;
    }
    if (soundPort) soundPort->setPaused(false);
    QuickProf& prof = QuickProf::Instance();
    prof.StartBlock("-physics");
    for (CAR* c : cars)
    {
        CARDYNAMICS& d = c->dynamics;
        d.inFluids.clear();
        for (auto& l : d.wheelInFluids) l.clear();
        if (d.body)
        {
            const btVector3& v = d.body->getLinearVelocity();
            // Taken before physics.Update, so it holds the velocity from before this tick's step.
            d.velPrev = Vec3(v.x(), v.y(), v.z());
        }
    }
    // The reset is done on the simulation thread ahead of the physics step, so that step already
    // starts from the reset objects.
    if (resetObjectsRequested)
    {
        resetObjectsRequested = false;
        if (app)
        {
            app->ResetObjects();
            app->ResetCollectibles();
        }
    }
    // These copies must be refreshed before physics.Update, so that the step sees this tick's lap
    // timer and preview state.
    config.preStartTime = lapTimer.preStartTime;
    config.holdRunsWorld = lapTimer.holdRunsWorld;
    config.carPreview = carPreviewMode.load(std::memory_order_relaxed);
    if (dt > 0) physics.Update(dt);
    prof.StopBlock("-physics");

    prof.StartBlock("-car-sim");
    for (CAR* c : cars)
    {
        // Uses the full tick length even when the physics was given zero. The inputs mapped after
        // it come too late for this tick's physics step and act from the next one.
        c->UpdateStep(tickLength);
        UpdateCarInputs(c);
    }
    prof.StopBlock("-car-sim");
    if (app && app->RaceStarted()) lapTimer.Tick(float(tickLength));
}

void GameSim::UpdateCarInputs(CAR* car)
{
    assert(car);
    const bool started = app && app->RaceStarted();
    // Input counts as blocked during a hold, during the countdown, and until the host reports the
    // race as started.
    const bool blocked = lapTimer.hold || lapTimer.preStartTime > 0 || !started;
    // Picks the steering settings: 2 for anything but a car, 1 for a car on an asphalt track, 0
    // for a car elsewhere.
    const int set = car->dynamics.vehicleType != VT_Car ? 2 : trackAsphalt ? 1 : 0;

    PlayerChannels ch{};
    bool oneAxis = false;
    // Car ids above 5 read the channels of player 5; without a host the channels stay zeroed.
    if (app) app->ReadPlayerInputs(std::min(car->id, 5), ch, oneAxis);

    CarInputMapper::Args a;
    a.playerIndex = car->id;
    a.speed = float(car->dynamics.GetForwardSpeed());
    a.steerRange = settings->steer_range[size_t(set)];
    a.sssEffect = settings->sss_effect[size_t(set)];
    a.sssVelFactor = settings->sss_velfactor[size_t(set)];
    a.oneAxis = oneAxis;
    a.blocked = blocked;
    a.forced = perfTest.running;
    a.forcedStage = perfTest.stage;
    const CarInputs in = inputMap.MapPlayerInputs(ch, a);
    car->ApplyInputs(in, float(tickLength));
}

float GameSim::GetSteerSimRange() const
{
    return settings->gui.sim_mode == "easy" ? settings->steer_sim_easy : settings->steer_sim_normal;
}

void GameSim::RunPerfTestTick(float dt)
{
    if (!perfTest.running || cars.empty()) return;
    perfTest.Run(*cars.front(), dt, app && app->RaceStarted());
}

void GameSim::DeleteCars()
{
    // Cleared before the deletes, so it never points at a freed car.
    playerCar = nullptr;
    for (CAR* c : cars) delete c;
    cars.clear();
}

void GameSim::DeleteSounds()
{
    for (auto* p : {&hudChk, &hudChkWrong, &hudLap, &hudLapBest, &hudStage, &hudWin[0], &hudWin[1],
                    &hudWin[2], &hudFail, &ambientSound})
        p->reset();
}

void GameSim::ClearGame(bool clearWorld)
{
    // Noted before the list is emptied, because the sources are destroyed only if there were cars.
    const bool hadCars = !cars.empty();
    DeleteCars();
    if (soundPort && hadCars) soundPort->destroyHwSources();
    DeleteSounds();
    lapTimer.Unload();
    if (clearWorld) physics.Clear();
    paused = false;
}

void GameSim::End()
{
    if (profilingSummary) LogO("Profiling summary:\n" + QuickProf::Instance().SummaryText(3));
    LogO("Game shutting down.");
    ClearGame(false);
    physics.Clear();
    paused = false;
    // A port set through UseSoundPort belongs to the caller and stays set; only the own one is
    // dropped. The own port goes before the sound system it is built over.
    if (soundPort == ownPort.get()) soundPort = nullptr;
    ownPort.reset();
    sound.reset();
    settings->Save(GetSettingsPath(false, false));
    if (app) app->SaveUserTracks();
    physics.Clear();
}
