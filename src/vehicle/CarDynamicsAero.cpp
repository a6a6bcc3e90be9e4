/*
 * Adds the forces of air and fluids to the vehicle. Air forces are worked out in body axes, turned
 * to world axes and added to the car's own force and torque totals, while fluid forces go straight
 * to the Bullet body. The fluid step handles the hull first and then each wheel, and the wheel
 * depths it leaves behind also weigh in the automatic gear choice.
 */
#include "CarDynamics.h"
#include "FluidTypes.h"
#include <algorithm>
#include <cmath>

namespace
{
Vec3 V(const btVector3& v)
{
    return Vec3(v.x(), v.y(), v.z());
}
btVector3 Bt(const Vec3& v)
{
    return btVector3(float(v.x), float(v.y), float(v.z));
}
} // namespace

void CARDYNAMICS::ApplyAerodynamics()
{
    const Quat& q = GetOrientation();
    Vec3 w = RotateVector(q.Conjugate(), -GetLinearVelocity());
    Vec3 F, T;
    for (auto& a : aeroDevices)
    {
        Vec3 f = a.GetForce(w, true);
        F += f;
        T += (a.position - centerOfMass).Cross(f);
    }
    ApplyForce(RotateVector(q, F));
    ApplyTorque(RotateVector(q, T));
    // rotDragRoll switches the whole block: at 0 the pitch and yaw drag stay off as well. The spin
    // is negated, so the roll and pitch torques oppose it.
    if (rotDragRoll > 0 && body)
    {
        Vec3 om = RotateVector(q.Conjugate(), -V(body->getAngularVelocity()));
        ApplyTorque(RotateVector(
            q, Vec3(om.x * rotDragRoll, om.y * rotDragPitch, om.z * (om.z * rotDragYaw2 + rotDragYaw))));
    }
}

double CARDYNAMICS::GetDragFactor() const
{
    double s = 0;
    for (const auto& a : aeroDevices) s += a.DragFactor();
    return s;
}

double CARDYNAMICS::GetLiftFactor() const
{
    double s = 0;
    for (const auto& a : aeroDevices) s += a.LiftFactor();
    return s;
}

Vec3 CARDYNAMICS::GetTotalAeroForce() const
{
    Vec3 s;
    for (const auto& a : aeroDevices) s += a.lastLift + a.lastDrag;
    return s;
}

void CARDYNAMICS::UpdateFluids()
{
    if (!body || !pScene || !pScene->hasFluids) return;
    const bool sphere = vehicleType == VT_Sphere;
    for (FluidBox* fb : inFluids)
    {
        if (!fb || fb->id < 0) continue;
        const FluidParams& P = fb->params;
        FluidPlane fl;
        fl.offset = fb->surfaceHeight;
        fl.density = P.density;
        fl.linDrag = P.linDamp;
        fl.angDrag = P.angDamp;
        BuoyBody b;
        b.position = refPosition;
        // A sphere rolls, so its hull stays unturned here and its spin is left out of the fluid
        // step.
        b.rotation = sphere ? Quat() : chassisRotation;
        b.rotation.Normalize();
        b.velocity = V(body->getLinearVelocity());
        b.angularVelocity = sphere ? Vec3() : V(body->getAngularVelocity());
        b.force = Vec3(0, 0, -P.heightDamp * 1000 * b.velocity.z);
        b.hull = &buoyHull;
        if (!FluidForce(b, fl)) continue;
        if (vehicleType != VT_Car)
        {
            b.force.x *= 0.15;
            b.force.y *= 0.15;
        }
        body->applyCentralForce(Bt(b.force));
        body->applyTorque(Bt(b.torque));
    }

    Vec3 up = RotateVector(GetOrientation(), Vec3(0, 0, 1));
    for (int i = 0; i < wheelCount; ++i)
    {
        CarWheel& w = wheels[size_t(i)];
        auto& list = wheelInFluids[size_t(i)];
        if (list.empty())
        {
            // Out of the fluid: a depth kept here would go on lowering the downshift point in
            // AutoShiftGear.
            wheelFluidDepth[size_t(i)] = 0;
            w.fluidSpinDamping = 0;
            wheelFluidParticles[size_t(i)] = -1;
            continue;
        }
        const FluidBox* fb = list.front();
        if (!fb || fb->id < 0) continue;
        const FluidParams& P = fb->params;
        wheelFluidParticles[size_t(i)] = P.idParticles;
        wheelFluidDamage[size_t(i)] = P.fDamage;
        double R = 1.2 * w.radius, z = GetWheelWorldPosAt(i, 0).z;
        // 0 with the surface at the bottom of a wheel enlarged by 1.2, 1 at its top. With radius
        // 0.5, R is 0.6, and a surface level with z gives 0.6 / 1.2 = 0.5.
        double depth = std::clamp((fb->surfaceHeight - (z - R)) / (2 * R), 0.0, 1.0);
        if (vehicleType == VT_Hovercraft) depth *= 0.1;
        wheelFluidDepth[size_t(i)] = float(depth);
        if (!P.bWhForce) continue;

        Vec3 x = GetWheelWorldPos(i) - refPosition;
        double beta = std::cos(P.bumpFqY * x.y) * std::sin(P.bumpFqX * x.x);
        double ww = std::clamp(w.Spin(), -double(P.whMaxAngVel), double(P.whMaxAngVel));
        // On a two-wheeler the front wheel's steering counts double.
        double m2 = (wheelCount == 2 && i == 0) ? 2 : 1;
        double ang = (beta * P.bumpAngle - P.whSteerMul * w.steerAngle * m2) * M_PI / 180.0;
        // The push along the wheel grows with its clamped spin; the lift fades as the vehicle
        // tilts and is gone once it lies on its side or roof.
        Vec3 local(depth * P.whForceLong * ww, 0, depth * 100 * P.whForceUp * std::max(up.z, 0.0));
        Vec3 force = RotateVector(GetOrientation() * Quat::AxisAngle({0, 0, 1}, ang), local);
        w.fluidSpinDamping = depth * P.whSpinDamp * (beta * P.bumpAmp + 1);
        if (depth > 0.01) body->applyForce(Bt(force), Bt(x));
    }
}
