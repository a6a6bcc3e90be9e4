#pragma once
#include "CrashDetector.h"
#include "SoundPort.h"
#include <OgreVector3.h>
#include <array>
#include <memory>
#include <string>
#include <vector>

using VoicePtr = std::unique_ptr<SoundVoice>;

// The sound instances of one car with their timers; absent ones are null.
struct CarSounds
{
    VoicePtr engine, turbo;
    std::vector<VoicePtr> tireAsphalt, tireGrass, tireGravel, bump; // per wheel
    std::array<VoicePtr, 12> crash;
    std::array<float, 12> crashTime{};    // since each crash sound was triggered
    std::vector<float> bumpTime, bumpVol; // per wheel
    VoicePtr scrap, screech, wind, boost, mudSplash, mudCont, waterCont;
    std::array<VoicePtr, 3> waterSplash;
    bool inFluid = false; // wheels in a fluid at the previous tick
    float mudSpin = 0;

    CarSounds() { Resize(4); }
    void Resize(int wheels);
    void Create(SoundPort& port, const std::string& engineName, const std::string& turboName, int wheels,
                bool twoD);
};

// One wheel's values for the sounds of a tick.
struct WheelSoundInput
{
    Ogre::Vector3 pos{0, 0, 0}; // render axes
    int surfaceType = 0;        // 0 none, 1 asphalt .. 6 cobbles
    float squeal = 0, speed = 0;
    float suspVel = 0, suspDisp = 0; // m/s, displacement / travel
    int fluidKind = -1;              // -1 none, 0 water, 1 and 2 mud
    float fluidDepth = 0;            // 0..1
};

// Everything the sounds of one tick read, live or from a replay frame.
struct CarSoundInput
{
    int rpm = 0;
    float throttle = 0, speed = 0, vel = 0, boostAmount = 0;
    Ogre::Vector3 pos{0, 0, 0}; // sound position, render axes
    float hitForce = 0;
    bool hasHitPos = false;
    Ogre::Vector3 hitPos{0, 0, 0};
    float scrape = 0, screech = 0; // 0..1
    float mudSpin = 0;
    std::vector<WheelSoundInput> wheels;

    float FluidSum() const; // depth of the wheels in a fluid
    bool Mud() const;       // a wheel in mud
};

// A car's replay frame as the sounds read it (the replay's own units resolved).
struct ReplaySoundFrame
{
    float pos[3] = {0, 0, 0};    // simulation axes
    float rot[4] = {0, 0, 0, 1}; // x, y, z, w
    float rpm = 0, throttle = 0, boost = 0, damage = 0;
    float speed = 0, vel = 0;
    bool hasFluid = false, hasScrap = false, hasHit = false;
    float fluidSplash = 0, scrap = 0, screech = 0;
    float hitForce = 0;
    float hitPos[3] = {0, 0, 0};         // render axes
    std::vector<WheelSoundInput> wheels; // positions in render axes
};

// Gains of the sound options.
struct CarSoundVolumes
{
    float engine = 1, turbo = 1, tires = 1, susp = 1, env = 1;
    float flSplash = 1, flCont = 1, crash = 1, scrap = 1;
};

// Car values the sound rules need.
struct CarSoundParams
{
    int vehicleType = 0;
    float engineVolMul = 1;
    float turboVolMax = 0.9f, turboVolIdle = 0.1f, turboRpmMin = 3500, turboRpmMax = 8000;
};

// The per-tick sound pass, without the crash part.
void UpdateCarSoundSet(CarSounds& s, std::vector<WheelBumpDetector>& bumps, const CarSoundInput& in,
                       const CarSoundParams& car, const CarSoundVolumes& vol, float dt);

// Crash sound number (0..11) for an impact; 0 is never picked.
int CrashSoundIndex(float impact);
// Damage of one crash, of a tick of scraping; damageType 0 gives none.
float CrashDamage(float impact, int damageType, float damageMul, float hitSum);
float ScrapeDamage(float scrape, int damageType, float damageMul, float hitSum, float dt);
