#pragma once
#include <OgreVector.h>

// One checkpoint of a road.
struct CheckSphere
{
    Ogre::Vector3 pos = Ogre::Vector3::ZERO; // centre
    float r = 0.f, r2 = 0.f;                 // radius and radius squared
    bool loop = false;                       // the point opens or closes a loop
    float dist[2] = {1.f, 1.f};              // distance after k+1 checkpoints, per driving direction
};
