#pragma once
// A scripted driver's lap along a road's centre line: from the track's start,
// as fast as the bends allow, braking before them; one pose per replay frame.
#include "../tracks/RoadPath.h"
#include "../tracks/Track.h"
#include <vector>

namespace gen
{
struct LapPose
{
    float time;
    float pos[3];  // simulation axes: x, y = -z, z = height
    float rot[4];  // x, y, z, w, simulation axes
    bool braking;
    float steer;   // -1 .. 1, right positive
};

struct DriveLimits
{
    float topSpeed = 30.f;     // m/s
    float lateralAccel = 6.5f; // m/s² in the bends
    float accel = 4.f, brake = 7.f;
    float frameTime = 1.f / 80.f;  // every second tick of the simulation
    float rideHeight = 0.57f;      // body origin above the road
    float wheelBase = 2.5f, maxSteer = 0.5f;  // m, radians
};

// Ground heights: the terrain, the road's lift over it, and the spline's own
// height where the road leaves the terrain (bridges).
struct RoadGround
{
    const Heightmap* terrain = nullptr;
    float heightOfs = 0.f;
    float At(const PathSample& p) const;
};

// start and forward: renderer axes (x, z on the ground). Empty when the road is
// too short. A looped road is driven once round and a little past the start;
// an open one to its end, stopping there.
std::vector<LapPose> DriveLap(const RoadPath& road, const RoadGround& ground, float startX, float startZ,
                              float fwdX, float fwdZ, const DriveLimits& lim);
}  // namespace gen
