/*
 * Turns positions and orientations into the rotations, colours, scales and distances of the
 * markers, as pure functions without shared state.
 */
#include "game/hud/HudArrowMath.h"
#include <algorithm>
#include <cmath>

namespace HudArrowMath
{
bool CheckpointRotation(const Ogre::Vector3& p, const Ogre::Vector3& car, Ogre::Quaternion& out)
{
    const Ogre::Vector3 v = p - car;
    Ogre::Vector3 dir(-v.x, 0.f, -v.z);
    // A checkpoint straight above or below the car leaves no horizontal direction to normalise;
    // out then keeps its old value.
    if (!std::isfinite(dir.x) || !std::isfinite(dir.z) || dir.squaredLength() < 1e-8f) return false;
    dir.normalise();
    const Ogre::Quaternion q = Ogre::Vector3::UNIT_Z.getRotationTo(dir, Ogre::Vector3::UNIT_Y);
    if (q.isNaN()) return false;
    out = q;
    return true;
}

float ViewAgreement(const Ogre::Quaternion& arrow, const Ogre::Quaternion& camera)
{
    return (arrow.zAxis().dotProduct(camera.zAxis()) + 1.f) * 0.5f;
}

Ogre::ColourValue ArrowDiffuse(float d)
{
    d = std::clamp(d, 0.f, 1.f);
    return Ogre::ColourValue(0.8f * (1.f - d), 0.8f * d, 0.f);
}

Ogre::ColourValue ArrowSpecular(float d)
{
    d = std::clamp(d, 0.f, 1.f);
    return Ogre::ColourValue(0.3f * (1.f - d), 0.3f * d, 0.f);
}

float CupDistance(float flyIn)
{
    return flyIn + 1.6f;
}

float CupFlyIn(float flyIn, float dt)
{
    // Part of the step shrinks with what is left and part is constant, so the cup slows down yet
    // lands on exactly 0: 1 with dt 0.1 becomes 0.5.
    return flyIn > 0.f ? std::max(0.f, flyIn - (flyIn * dt * 4.f + dt)) : flyIn;
}

Ogre::Vector3 CollectArrowScale(float distance, float scale)
{
    // a is 0.2 up to distance 6 and 1 from 30 on, so b falls from 1.3 to 0.5.
    const float a = std::max(std::min(distance / 30.f, 1.f), 0.2f), b = 1.5f - a;
    return Ogre::Vector3(0.5f * scale * b, scale * b, (0.6f * b + 2.f) * scale * b);
}

Ogre::Vector3 CheckArrowScale(float sizeArrow)
{
    const float s = sizeArrow * 0.5f;
    return Ogre::Vector3(0.5f * s, s, 2.f * s);
}

CollectFrom CollectArrowFrom(const Ogre::Vector3& carPos, const Ogre::Quaternion& carRot, bool inCar,
                             const Ogre::Vector3& target)
{
    if (!inCar)
    {
        const Ogre::Vector3 p = carPos + Ogre::Vector3(0.f, 1.f, 0.f);
        return {p, p - target};
    }
    return {carPos - (carRot.yAxis() * 0.3f + carRot.xAxis() * 9.f), carPos - target};
}
} // namespace HudArrowMath
