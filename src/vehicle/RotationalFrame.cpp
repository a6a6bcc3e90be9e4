#include "RotationalFrame.h"
#include <cassert>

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

double& At(Quat& q, int i)
{
    return i == 0 ? q.x : i == 1 ? q.y : q.z;
}
double At(const Quat& q, int i)
{
    return i == 0 ? q.x : i == 1 ? q.y : q.z;
}
} // namespace

void RotationalFrame::Integrate(double dt)
{
    const int axis = SpinAxis();
    if (axis >= 0)
    {
        IntegrateAbout(axis, dt);
        return;
    }
    Vec3 halfL = angularMomentum + torque * (dt * 0.5);
    Vec3 halfW = WorldInvInertia() * halfL;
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

// The one axis a wheel or the crankshaft spins about: diagonal inertia, and the
// orientation, momentum and torque have no part about the other two. -1 for any other frame.
int RotationalFrame::SpinAxis() const
{
    if (!IsDiagonal(invInertia)) return -1;
    int axis = -1;
    for (int i = 0; i < 3; ++i)
    {
        const bool zero = At(orientation, i) == 0 && angularMomentum[i] == 0 && torque[i] == 0;
        if (zero) continue;
        if (axis >= 0) return -1;
        axis = i;
    }
    if (axis < 0) axis = 1; // at rest: any axis does
    const double q = At(orientation, axis), d = invInertia.m[axis][axis];
    // the full products would spread an infinity or NaN to the other axes
    if (!std::isfinite(q) || !std::isfinite(orientation.w) || !std::isfinite(angularMomentum[axis]) ||
        !std::isfinite(torque[axis]) || !std::isfinite(d))
        return -1;
    return axis;
}

// Integrate's step for a frame SpinAxis allows: the full 3x3 products add and multiply
// only zeros to the spin axis' numbers, so these few give the same results.
void RotationalFrame::IntegrateAbout(int axis, double dt)
{
    assert(axis >= 0 && axis < 3);
    const double d = invInertia.m[axis][axis];
    const double halfW = d * (angularMomentum[axis] + torque[axis] * (dt * 0.5));
    double& q = At(orientation, axis);
    const double dq = halfW * orientation.w, dw = -(halfW * q);
    q += dq * dt * 0.5;
    orientation.w += dw * dt * 0.5;
    const double l = std::sqrt(q * q + orientation.w * orientation.w);
    if (l > 0)
    {
        q /= l;
        orientation.w /= l;
    }
    angularMomentum[axis] += torque[axis] * dt;

    oldTorque = torque;
    haveOldTorque = true;
    derivedStale = true;
    angularVelocity = Vec3();
    angularVelocity[axis] = d * angularMomentum[axis];
    torque = Vec3();
}

void RotationalFrame::MakeDerived() const
{
    Mat3 r = Mat3::FromQuat(orientation);
    rotation = r.Transposed();
    worldInvInertia = TimesInertia(r, invInertia) * rotation;
    derivedStale = false;
}

const Mat3& RotationalFrame::Rotation() const
{
    if (derivedStale) MakeDerived();
    return rotation;
}

const Mat3& RotationalFrame::WorldInvInertia() const
{
    if (derivedStale) MakeDerived();
    return worldInvInertia;
}

void RotationalFrame::UpdateDerived()
{
    oldTorque = torque;
    haveOldTorque = true;
    MakeDerived();
    angularVelocity = worldInvInertia * angularMomentum;
}

void RotationalFrame::SetInertia(const Mat3& inertiaTensor)
{
    Vec3 w = WorldInvInertia() * angularMomentum;
    inertia = inertiaTensor;
    invInertia = inertiaTensor.Inverse();
    Mat3 r = Mat3::FromQuat(orientation);
    rotation = r.Transposed();
    worldInvInertia = r * invInertia * rotation;
    derivedStale = false;
    angularMomentum = (r * inertia * rotation) * w;
    angularVelocity = worldInvInertia * angularMomentum;
}
