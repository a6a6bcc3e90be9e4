#pragma once
#include "TrackSurface.h"

class btCollisionObject;

// Result of a ray cast: one per wheel.
struct CollisionContact
{
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
    float depth = 0;
    const TrackSurface* surface = &DefaultSurface();
    const btCollisionObject* object = nullptr;
};
