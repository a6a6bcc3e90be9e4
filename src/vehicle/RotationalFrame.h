#pragma once
#include "VecMath.h"

// Double-precision rigid rotation: car body, crankshaft and wheel spins.
class RotationalFrame
{
public:
    Quat orientation; // unit, body to world
    Vec3 angularMomentum;
    Vec3 torque;    // accumulated until the next Integrate
    Vec3 oldTorque; // torque of the last step
    Mat3 rotation;  // transpose of the orientation matrix
    Mat3 worldInvInertia;
    Vec3 angularVelocity;     // worldInvInertia * angularMomentum
    Mat3 invInertia, inertia; // local
    bool haveOldTorque = false;

    void Integrate(double dt);
    void UpdateDerived();
    void SetInertia(const Mat3& inertiaTensor); // keeps the angular velocity

    // World inertia at the last UpdateDerived; made on demand, as only resets need it.
    Mat3 WorldInertia() const { return rotation.Transposed() * inertia * rotation; }

    // Sets the angular velocity directly (momentum follows).
    void SetAngularVelocity(const Vec3& w)
    {
        angularMomentum = WorldInertia() * w;
        angularVelocity = worldInvInertia * angularMomentum;
    }
};
