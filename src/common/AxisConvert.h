#pragma once
#include <OgreQuaternion.h>
#include <OgreVector.h>
#include <cstdint>

// Crossing from simulation axes (Z up) to render axes (Y up).

namespace axes
{
extern Ogre::Quaternion R180; // half turn about render Y, zero until InitFixedRotations
extern Ogre::Quaternion R90;  // quarter turn about render Y

void InitFixedRotations();

Ogre::Vector3 ToOgreVec(const float* v); // (x, z, -y)
void ToOgreVec3(const float* v, Ogre::Vector3& out);
Ogre::Quaternion ToOgreQuat180(const float* q); // q as (x, y, z, w)
Ogre::Quaternion ToOgreQuatD180(const double* q);
Ogre::Quaternion ToOgreQuat90(const float* q);
Ogre::Quaternion ToOgreQuatD90(const double* q);
Ogre::Quaternion ToOgreQuatHalf90(const uint16_t* q); // binary16 halfs

float HalfToFloat(uint16_t h); // exact widening
void QuatMulF(const float* a, const float* b, float* out);
void QuatRotateAxisAngle(double* q, double angle, double ax, double ay, double az);
} // namespace axes
