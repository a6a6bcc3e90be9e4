/*
 * Builds replay frames from fixed, recognisable values, so that a field saved or read in the wrong
 * place shows up as a wrong number. The arguments choose the time, the number of wheels and the
 * optional parts; seed shifts the positions and rpm to tell frames apart.
 */
#pragma once
#include "common/replay/Replay2.h"

// A frame whose every field differs from its default and from its neighbours'.
inline vl::ReplayFrame MakeFrame(float t, int wheels, uint8_t flags, float seed)
{
    using vl::Half;
    vl::ReplayFrame f;
    f.time = t;
    for (int k = 0; k < 3; ++k) f.pos[k] = seed + k;
    f.rot[0] = 0.1f;
    f.rot[1] = 0.2f;
    f.rot[2] = 0.3f;
    // Completes a unit quaternion: 0.01 + 0.04 + 0.09 + 0.86 = 1.
    f.rot[3] = 0.927362f;
    f.flags = flags;
    f.gear = -1;
    f.rpm = Half(4100.f + seed);
    f.vel = Half(-3.5f);
    f.damage = 11;
    f.clutch = 22;
    f.percent = 33;
    f.throttle = 44;
    f.boost = 55;
    f.steer = -66;
    f.speed = Half(12.5f);
    f.bodyVel = Half(12.25f);
    // Optional values are set only with their flag, so a frame carries none that its flags deny.
    if (flags & vl::RF_Fluid) f.fluidSplash = Half(0.75f);
    if (flags & vl::RF_Angle) f.hovAngle = Half(-1.5f);
    for (int w = 0; w < wheels; ++w)
    {
        vl::ReplayFrameWheel wh;
        // Wheels are 10 apart: with seed 5, wheel 2 starts at 25.
        for (int k = 0; k < 3; ++k) wh.pos[k] = seed + 10 * w + k;
        wh.rot[0] = Half(0.5f);
        wh.rot[3] = Half(-0.5f);
        wh.surfaceId = static_cast<uint8_t>(w + 1);
        wh.terMtr = 2;
        wh.roadMtr = 31;
        wh.fluidType = -1;
        wh.squeal = Half(0.25f);
        wh.squealPitch = Half(-1.f);
        wh.vel = Half(8.f);
        wh.suspVel = Half(-0.125f);
        wh.suspDisp = Half(0.375f);
        if (flags & vl::RF_Fluid) wh.fluidDepth = 3;
        wh.spin = Half(40.f + w);
        wh.steer = Half(w < 2 ? 12.f : 0.f);
        f.wheels.push_back(wh);
    }
    if (flags & vl::RF_Scrape)
    {
        vl::ReplayScrape s;
        s.level[0] = Half(0.5f);
        s.level[1] = Half(1.f);
        f.scrape.push_back(s);
    }
    // Set with or without RF_Hit, unlike the hit list below.
    f.hitIntensity = Half(2.5f);
    if (flags & vl::RF_Hit)
    {
        vl::ReplayHit h;
        h.force = Half(100.f);
        h.speed = Half(20.f);
        h.parVel = Half(4.f);
        for (int k = 0; k < 3; ++k) h.pos[k] = 1.f + k, h.normal[k] = k == 2 ? 1.f : 0.f;
        f.hits.push_back(h);
    }
    return f;
}
