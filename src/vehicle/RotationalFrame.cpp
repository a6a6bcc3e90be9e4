#include "RotationalFrame.h"

void RotationalFrame::Integrate(double dt)
{
    Vec3 halfL = angularMomentum + torque * (dt * 0.5);
    Vec3 halfW = worldInvInertia * halfL;
    Quat d = QuatMul(Quat(halfW.x, halfW.y, halfW.z, 0), orientation);
    orientation.x += d.x * dt * 0.5;
    orientation.y += d.y * dt * 0.5;
    orientation.z += d.z * dt * 0.5;
    orientation.w += d.w * dt * 0.5;
    orientation.Normalize();
    angularMomentum += torque * dt;
    UpdateDerived();
    torque = Vec3();
}

void RotationalFrame::UpdateDerived()
{
    oldTorque = torque;
    haveOldTorque = true;
    Mat3 r = Mat3::FromQuat(orientation);
    rotation = r.Transposed();
    worldInvInertia = r * invInertia * rotation;
    angularVelocity = worldInvInertia * angularMomentum;
}

void RotationalFrame::SetInertia(const Mat3& inertiaTensor)
{
    Vec3 w = worldInvInertia * angularMomentum;
    inertia = inertiaTensor;
    invInertia = inertiaTensor.Inverse();
    Mat3 r = Mat3::FromQuat(orientation);
    rotation = r.Transposed();
    worldInvInertia = r * invInertia * rotation;
    angularMomentum = (r * inertia * rotation) * w;
    angularVelocity = worldInvInertia * angularMomentum;
}
