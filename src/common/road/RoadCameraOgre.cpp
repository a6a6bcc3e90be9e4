/*
 * Gives the roads' LOD code the current camera's near plane, or false when there is none.
 */
#include "common/road/RoadCameraOgre.h"
#include <OgreCamera.h>

bool RoadCameraOgre::NearPlane(Ogre::Vector3& normal, float& d) const
{
    if (!ref || !*ref) return false;
    const Ogre::Plane& p = (*ref)->getFrustumPlane(Ogre::FRUSTUM_PLANE_NEAR); // normal points forward
    normal = p.normal, d = p.d;
    return true;
}
