#pragma once
#include "CarInputMapper.h"
#include "CarPerfTest.h"
#include "LapTimer.h"
#include "PhysicsWorld.h"
#include "SimData.h"
#include "SoundPort.h"
#include "TrackEnv.h"
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class GraphSink;
struct TireEditState;

class CAR;
class Settings;
class SimHost;
namespace vl
{
class SoundScriptManager;
}

// The running simulation: cars, physics world, lap clocks, shared sim data and
// the sound system. The simulation thread calls oneLoop once per pass.
class GameSim
{
public:
    explicit GameSim(Settings* settings);
    ~GameSim();
    GameSim(const GameSim&) = delete;
    GameSim& operator=(const GameSim&) = delete;

    bool Start(); // profiler and sound
    // 0: the settings' sound device; else OpenAL's loopback device at that rate, which
    // plays only what the caller renders (tests, tools)
    bool InitSound(int loopbackRate = 0);
    void UseSoundPort(SoundPort* port); // replaces the sound system's port (tests, tools); not owned
    void LoadHudSounds();
    void SetHudSoundsGain();
    void ReloadSimData();
    void ClearGame(bool clearWorld);
    void ApplySettings();
    CAR* LoadCar(const std::string& path, const std::string& name, const float pos[3], const float rot[4],
                 bool applyPlayerSettings, bool networkCar, int index);
    bool StartTrack(float preStartTime, const std::string& ambientName, float ambientGain);
    void SetReverb(const std::string& preset); // the track's reverb in the open; nothing without sound
    bool oneLoop(double realDt);
    void Tick(double dt);
    void UpdateCarInputs(CAR* car);
    float GetSteerSimRange() const;
    void RunPerfTestTick(float dt); // the App's per-tick work calls it for the first car
    void End();

    static std::string RecordsPath(const std::string& mode, const std::string& track);

    SimHost* app = nullptr; // set by the App after Start
    GraphSink* graphSink = nullptr; // the HUD's debug graphs, set by the App; not owned
    TireEditState* tireEdit = nullptr; // the tire editor's state for the tire graphs, set by the App; not owned
    Settings* settings;
    std::atomic<bool> reloadRequested{false}, reloaded{false};
    double accumulator = 0;
    double tickLength; // 1 / sim.game_freq
    bool profilingSummary = false;
    std::atomic<bool> paused{false};
    std::vector<CAR*> cars;   // owned, in loading order
    CAR* playerCar = nullptr; // last car loaded with player settings
    bool absAllowed = true, tcsAllowed = true; // the played challenge's rules; the settings yield to them
    CarInputMapper inputMap;
    PhysicsWorld physics;
    bool resetObjectsRequested = false;
    LapTimer lapTimer;
    SimData data;               // tires, surfaces, suspension curves
    SimConfig config;           // the settings the dynamics read, refreshed by ApplySettings
    TrackEnv env;               // filled by the track loader
    bool trackAsphalt = false;  // scene's car tire flag: steering set 1
    float trackDamageMul = 1.f; // scene's car damage factor
    CarPerfTest perfTest;

    std::unique_ptr<vl::SoundScriptManager> sound;
    SoundPort* soundPort = nullptr; // the port in use; null without sound
    std::unique_ptr<SoundVoice> hudChk, hudChkWrong, hudLap, hudLapBest, hudStage, hudWin[3], hudFail;
    std::unique_ptr<SoundVoice> ambientSound;
    float ambientGain = 1.f;

private:
    void DeleteCars();
    void DeleteSounds();
    bool SoundOn() const { return soundPort && !soundPort->isDisabled(); }

    std::unique_ptr<SoundPort> ownPort; // over `sound`
};
