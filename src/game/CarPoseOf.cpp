/*
 * Turns the simulation's view of a car into the pose the renderer shows, changing number type and
 * axes on the way. App::NewPoses calls it once per car and tick, and the result holds copies, so
 * it stays valid when the view changes.
 */
#include "CarPoseOf.h"
#include "common/AxisConvert.h"
#include "vehicle/CarView.h"
#include <algorithm>
#include <cmath>

namespace
{
void ToFloats(const Vec3& v, float out[3])
{
    out[0] = float(v.x), out[1] = float(v.y), out[2] = float(v.z);
}
// Writes x, y, z, w with the scalar last; out needs room for four.
void ToFloats(const Quat& q, float out[4])
{
    out[0] = float(q.x), out[1] = float(q.y), out[2] = float(q.z), out[3] = float(q.w);
}
} // namespace

vl::CarPose CarPoseOf(const CarView& v, int wheels)
{
    vl::CarPose p;
    p.isNew = true;
    float f[4];
    ToFloats(v.position, f);
    p.pos = axes::ToOgreVec(f);
    ToFloats(v.rotation, f);
    // The body and the wheels use different rotation conversions, 180 here and 90 below, so the
    // two calls cannot be swapped.
    p.rot = axes::ToOgreQuat180(f);
    p.carY = p.rot * Ogre::Vector3::UNIT_Y;
    // The smallest of the three counts wins: 6 asked with 4 in the view gives 4, and a negative
    // count gives 0. Wheels beyond it keep the pose's defaults.
    const int n = std::clamp(std::min(wheels, v.wheelCount), 0, vl::CarPose::MaxWheels);
    for (int w = 0; w < n; ++w)
    {
        ToFloats(v.wheelPosition[size_t(w)], f);
        p.whPos[w] = axes::ToOgreVec(f);
        ToFloats(v.wheelRotation[size_t(w)], f);
        p.whRot[w] = axes::ToOgreQuat90(f);
        p.whVel[w] = float(v.speed);
        p.whSteer[w] = v.steerAngle[size_t(w)];
        p.whH[w] = v.fluidDepth[size_t(w)];
        p.whRoadMtr[w] = v.surfaceType[size_t(w)];
        p.whSquealPitch[w] = -1.f;
    }
    const Vec3& vel = v.velocity;
    // The length of the velocity, so never negative: (3, 4, 0) gives 5 when driving backwards too.
    // The direction is told by reverse, which comes from the gear.
    p.speed = float(std::sqrt(vel.x * vel.x + vel.y * vel.y + vel.z * vel.z));
    p.braking = v.braking;
    p.reverse = v.gear < 0;
    return p;
}
