#pragma once
#include "VecMath.h"
#include <vector>

// What the dynamics read of the track scene; the scene owner fills it.
struct TrackEnv
{
    float windAmt = 0.f, windYaw = 0.f; // wind strength (m/s2), heading (deg)
    float gravity = 9.81f;              // the scene's: a gravity field lifts by it (m/s2, up)
    float fogHeight = -1000.f, fogHDensity = 1.f, fogHDmg = 0.f;
    std::vector<float> terrainLayerDamage; // damage rate by 0-based terrain layer
    bool hasFluids = false;                // any fluid box on the track
};

// A force field volume a car may touch.
struct ForceField
{
    int type = 0; // 0 gravity, 1 acceleration, 2 teleport, 3 damping
    float force = 1.f;
    Vec3 dir;    // acceleration direction
    Vec3 target; // teleport target, simulation axes
};

// Game settings the dynamics use; the game simulation owns and updates it.
struct SimConfig
{
    int dynamicsIter = 10; // dynamics substeps per physics step
    bool collisCars = true;
    int boostType = 0;  // 0 none, 1 fuel, 2 fuel with refill
    int flipType = 0;   // 0 none, 1 uses boost fuel, other free
    int damageType = 0; // 0 none, 1 half rate, other full
    float boostPower = 1.f, boostMax = 3.f, boostAddSec = 0.1f;
    int carDbgTxtCnt = 0;
    float fovSmooth = 1.f;
    int carPreview = 0;         // GUI preview level: holds every car still
    float preStartTime = 0.f;   // countdown before the start (s)
    bool holdRunsWorld = false; // race over, cars roll on and get damped
};
