#pragma once
#include "common/replay/Half.h"
#include <cstdint>
#include <vector>

class CAR;

namespace vl
{
// Flag bits of a replay frame.
enum ReplayFlags : uint8_t
{
    RF_Braking = 0x01,
    RF_Scrape = 0x02,
    RF_Hit = 0x04,
    RF_Fluid = 0x08,
    RF_Angle = 0x10,
};

// One wheel of a replay frame; positions in simulation axes.
struct ReplayFrameWheel
{
    float pos[3] = {0.f, 0.f, 0.f};                             // centre with suspension
    Half rot[4] = {Half(0.f), Half(0.f), Half(0.f), Half(1.f)}; // x, y, z, w
    uint8_t surfaceId = 0;                                      // contact surface 0..7, 0 without contact
    uint8_t terMtr = 0;                                         // terrain layer + 1
    uint8_t roadMtr = 0;                                        // surface code
    int8_t fluidType = 0;                                       // first fluid's type, -1 none
    Half squeal, squealPitch, vel;                              // squeal level, its pitch, wheel speed
    Half suspVel, suspDisp;                                     // suspension velocity, displacement / travel
    uint8_t fluidDepth = 0; // whole metres in fluid (stored with RF_Fluid)
    Half spin, steer;       // angular velocity, steering degrees
};

// The last body hit, stored while it is new or growing.
struct ReplayHit
{
    Half force, speed, parVel; // crash sound force, speed, particle velocity
    float pos[3] = {0.f, 0.f, 0.f};
    float normal[3] = {0.f, 0.f, 0.f};
};

struct ReplayScrape
{
    Half level[2]; // two scrape sound levels, at most 1
};

// One car at one moment of a replay.
struct ReplayFrame
{
    float time = 0.f;                    // race clock, or lap clock for a lap
    float pos[3] = {0.f, 0.f, 0.f};      // simulation axes
    float rot[4] = {0.f, 0.f, 0.f, 1.f}; // x, y, z, w
    uint8_t flags = 0;                   // ReplayFlags
    int8_t gear = 0;                     // negative in reverse
    Half rpm, vel;                       // engine rpm, car speed
    uint8_t damage = 0, clutch = 0, percent = 0, throttle = 0, boost = 0; // x255
    int8_t steer = 0;                                                     // x127
    Half speed, bodyVel, fluidSplash, hovAngle;
    std::vector<ReplayFrameWheel> wheels;
    std::vector<ReplayScrape> scrape; // one entry with RF_Scrape
    Half hitIntensity;
    std::vector<ReplayHit> hits; // one entry with RF_Hit

    // Samples a simulated car (vl_vehicle); the caller sets time and percent. A hit is
    // stored while its intensity is at least the threshold: new or growing.
    void FromCar(const ::CAR& car, Half hitThreshold);
};
} // namespace vl
