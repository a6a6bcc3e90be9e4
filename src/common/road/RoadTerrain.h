#pragma once
#include <OgreVector.h>

// Terrain heights as the road needs them; the scene's terrains implement it.
class RoadTerrain
{
public:
    virtual ~RoadTerrain() = default;
    // Height under p over all terrains; p.y when no terrain holds the point.
    virtual float HeightAt(const Ogre::Vector3& p) const = 0;
    // Height of the first terrain at x, z; false (h untouched) outside it.
    virtual bool SampleHeight(float x, float z, float& h) const = 0;
};

// Where the LOD logic measures from: the current camera's near plane.
class RoadCamera
{
public:
    virtual ~RoadCamera() = default;
    // False when there is no camera now.
    virtual bool NearPlane(Ogre::Vector3& normal, float& d) const = 0;
};
