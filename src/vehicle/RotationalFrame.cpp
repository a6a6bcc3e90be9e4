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

namespace
{
bool IsDiagonal(const Mat3& m)
{
    return m.m[0][1] == 0 && m.m[0][2] == 0 && m.m[1][0] == 0 && m.m[1][2] == 0 && m.m[2][0] == 0 &&
           m.m[2][1] == 0;
}

// r * d: with d diagonal (the wheels and the engine) only the diagonal's products
// count; the zero terms change nothing, not even the sign of a zero in what follows.
Mat3 TimesInertia(const Mat3& r, const Mat3& d)
{
    if (!IsDiagonal(d)) return r * d;
    Mat3 p;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) p.m[i][j] = r.m[i][j] * d.m[j][j];
    return p;
}
} // namespace

void RotationalFrame::UpdateDerived()
{
    oldTorque = torque;
    haveOldTorque = true;
    Mat3 r = Mat3::FromQuat(orientation);
    rotation = r.Transposed();
    worldInvInertia = TimesInertia(r, invInertia) * rotation;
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
