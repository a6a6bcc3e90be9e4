#pragma once
#include "VecMath.h"

// Double-precision rigid rotation: car body, crankshaft and wheel spins.
class RotationalFrame
{
public:
    Quat orientation; // unit, body to world
    Vec3 angularMomentum;
    Vec3 torque;              // accumulated until the next Integrate
    Vec3 oldTorque;           // torque of the last step
    Vec3 angularVelocity;     // worldInvInertia * angularMomentum
    Mat3 invInertia, inertia; // local
    bool haveOldTorque = false;

    void Integrate(double dt);
    void UpdateDerived();
    void SetInertia(const Mat3& inertiaTensor); // keeps the angular velocity

    // Transpose of the orientation matrix and the world inverse inertia, as of the
    // last step or UpdateDerived.
    const Mat3& Rotation() const;
    const Mat3& WorldInvInertia() const;
    // World inertia at the last step; made on demand, as only resets need it.
    Mat3 WorldInertia() const { return Rotation().Transposed() * inertia * Rotation(); }

    // Sets the angular velocity directly (momentum follows).
    void SetAngularVelocity(const Vec3& w)
    {
        angularMomentum = WorldInertia() * w;
        angularVelocity = WorldInvInertia() * angularMomentum;
    }

private:
    // Made when asked after a one-axis step, which does not need them.
    mutable Mat3 rotation, worldInvInertia;
    mutable bool derivedStale = false;

    int SpinAxis() const;
    void IntegrateAbout(int axis, double dt);
    void MakeDerived() const;
};
