#pragma once
#include "common/road/RoadTerrain.h"

namespace Ogre
{
class Camera;
}

// The LOD camera of the roads from an OGRE camera reference (the current camera may change).
class RoadCameraOgre : public RoadCamera
{
public:
    explicit RoadCameraOgre(Ogre::Camera* const* ref) : ref(ref) {}
    bool NearPlane(Ogre::Vector3& normal, float& d) const override;

private:
    Ogre::Camera* const* ref; // not owned
};
