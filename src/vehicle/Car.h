#pragma once
#include "CarDynamics.h"
#include "CarInput.h"
#include "CarNetState.h"
#include "CarSounds.h"
#include "CrashDetector.h"
#include <atomic>
#include <string>
#include <vector>

class CfgFile;
class GraphFeed;
class GameSim;
class PhysicsWorld;
class Settings;
class SimHost;
struct CarSoundInput;

// One simulated car of a race with everything that lives beside its dynamics:
// sounds, crash and bump detectors, start and checkpoint poses, button edges.
class CAR
{
public:
    CAR();
    ~CAR();
    CAR(const CAR&) = delete;
    CAR& operator=(const CAR&) = delete;

    bool Load(GameSim* game, CfgFile& cfg, const std::string& name, const float pos[3], const float rot[4],
              PhysicsWorld* world, bool abs, bool tcs, bool remote, int index);
    void SetWheelCount(int n);
    void UpdateStep(double dt);
    void ApplyInputs(const CarInputs& in, float dt);
    void ResetPosition(bool toStart);
    void StoreCheckpointPose();
    void SetStartPosition(const float pos[3]);
    void SetPose(const float pos[3], const float rot[4]);
    void SetPoseAndVelocity(const float pos[3], const float rot[4], const float vel[3],
                            const float angVel[3]);
    float GetWheelSquealLevel(int i, float* pitch = nullptr, float* slip = nullptr,
                              float* slide = nullptr) const;
    CarUpdateMsg& FillNetState(CarUpdateMsg& m) const;
    bool ApplyNetState(const CarUpdateMsg& m); // false: refused, nothing changed
    void UpdateGraphValues(GraphFeed& f, int graphsType); // the HUD's debug graphs, simulation thread

    GameSim* pGame = nullptr;
    SimHost* pApp = nullptr;
    void* pCarModel = nullptr; // the visual car, set by it after loading
    Settings* pSet = nullptr;
    int numWheels = 4;
    bool isRemote = false; // driven by a network peer
    int id = 0;            // player index
    std::atomic<bool> resetRequested{false}; // set by the main thread, taken by the simulation thread
    CARDYNAMICS dynamics;
    std::vector<WheelBumpDetector> wheelBumps;
    CrashDetector crashDetect;
    CarSounds sounds;
    float netProgress = 0; // 0..100 from the peer
    std::string carName;
    Vec3 startPos, checkPos;
    Quat startRot, checkRot;
    float checkDamage = 0;
    float startSphereYaw = 0;
    std::atomic<int> cameraChange{0};
    std::atomic<bool> lastChkHeld{false}, lastChkHeldPrev{false};
    std::atomic<bool> rewinding{false}; // read by the main thread too
    bool rewindHeld = false;
    float rewindTimer = 0;
    std::atomic<bool> lightsOn{false};
    bool lightsHeld = false;
    CarInputs inputs{}; // the vector applied last

    // The fluid splash and the two scrape levels of the last sound pass, as a replay records them.
    struct SoundLevels
    {
        float splash = 0, scrape = 0, screech = 0;
    };
    const SoundLevels& LastSoundLevels() const { return soundLevels; }

private:
    void CreateSounds();
    void UpdateCarSounds(float dt);
    void GatherLive(CarSoundInput& in);
    bool GatherReplay(CarSoundInput& in);
    void CrashStep(const CarSoundInput& in, float dt, bool replay, bool soundOn);
    void SetBodyTransform(const Vec3& p, const Quat& q);
    void ZeroBodyVelocity();
    float DamageMul() const;
    int DamageType() const;

    CarSoundInput* soundIn = nullptr; // reused every tick, owned
    float lastDt = 0;                 // tick length of the running sound pass
    SoundLevels soundLevels;
};
