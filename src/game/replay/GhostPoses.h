#pragma once
#include "common/replay/CarPose.h"
#include <OgreVector.h>
#include <vector>

namespace vl
{
class TrackGhost;
class Replay2;
}

// What a ghost's wheels need of its car model.
struct GhostWheels
{
    int count = 4;                          // wheels of the model, at most 8
    const std::vector<Ogre::Vector3>* pos = nullptr; // relative to the body, simulation axes as read
    float maxSteerAngle = 26.f;             // degrees at full lock
};

// The track ghost's pose at time t: body and braking from the ghost, wheels placed
// on the body and the front ones steered. A failed lookup gives the new frame's pose.
vl::CarPose TrackGhostPose(vl::TrackGhost& ghost, float t, const GhostWheels& wheels);

// The best-lap ghost's pose at time t (clamped to its length); false when it has
// no pose there. A sphere carries its negated heading, as live cars do.
bool LapGhostPose(vl::Replay2& ghost, float t, bool sphere, vl::CarPose& out);
