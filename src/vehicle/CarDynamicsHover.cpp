#include "BodyTag.h"
#include "CarDynamics.h"
#include "PhysicsWorld.h"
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
bool IsPipe(const CollisionContact& c)
{
    return c.object && ShapeTag::Of(c.object->getCollisionShape()) / 256 == ShapeTag::Pipe;
}
} // namespace

void CARDYNAMICS::HoverStep(double)
{
    const double m = 1.0 / bodyLinear.inverseMass;
    const Quat& q = GetOrientation();
    const Vec3 u = RotateVector(q.Conjugate(), -GetLinearVelocity());
    const double D = damage > 50 ? 1 - (damage - 50) * 0.02 : 1, k = 1 - 0.2 * D;
    const double brake = brakes.empty() ? 0 : brakes[0].brakeFactor;
    const double hb = brakes.empty() ? 0 : brakes[0].handbrakeFactor;
    const bool preview = pSettings && pSettings->carPreview >= 1;

    double g = preview ? 0 : hb + 1;
    ApplyTorque(RotateVector(q, Vec3(0, 0, hovSteerForce * g * -1000 * steerValue * k)) -
                GetAngVelocity() * (hovSteerDamp * 1000));

    double s = u.Length();
    double a = 1 - std::min(s * hovEngineVelDec, 1.0);
    double r = u.x > 0 ? 1 - std::min(s * hovEngineVelDecR, 1.0) : 1;
    double F = preview ? 0 : a * hovEngineForce * hoverThrottle - r * hovBrakeForce * (1 - hb) * brake;
    ApplyForce(RotateVector(q, Vec3(m * F * k, 0, 0)));

    double G = preview ? 12 : 52 * hb + 12;
    ApplyForce(Vec3(0, 0, -m * G * k));
    if (HoldDamping()) return;
    ApplyForce(RotateVector(q, Vec3(u.x * hovDampAirRes, u.y * hovDampSide, 0)));
}

void CARDYNAMICS::SpaceshipStep(double)
{
    if (damage >= 100)
    {
        btVector3 v = body->getLinearVelocity();
        v.setZ(v.z() * 0.1f);
        body->applyCentralForce(v * -20.f);
        body->applyTorque(body->getAngularVelocity() * -40.f);
        shipRollAngle = 0;
        return;
    }
    const double m = 1.0 / bodyLinear.inverseMass;
    const Quat& q = GetOrientation();
    const Vec3 u = RotateVector(q.Conjugate(), -GetLinearVelocity());
    const Vec3 d = GetDownVector();
    const double D = damage > 50 ? 1 - (damage - 50) * 0.02 : 1, k = 1 - 0.2 * D;
    const double brake = brakes.empty() ? 0 : brakes[0].brakeFactor;
    const double hb = brakes.size() > 2 ? brakes[2].handbrakeFactor : 0;
    const double sg = d.z < 0 ? 1 : -1;

    CollisionContact ca, cb;
    pWorld->CastRay(Bt(refPosition), Bt(d), hovRayLen, body, ca, nullptr, 0, false, true, false);
    pWorld->CastRay(Bt(refPosition + RotateVector(q, Vec3(3.4, 0, 0))), Bt(d), hovRayLen, body, cb, nullptr,
                    0, false, true, false);
    const double E = ca.depth, Fd = cb.depth;
    const bool pipe = IsPipe(ca);
    const double L = pipe ? 0.9 * hovRayLen : hovRayLen, A = pipe ? 1.2 * hovHAbove : hovHAbove;

    shipRollAngle = float(std::clamp(hovRoll * u.y, -90.0, 90.0));
    double c = std::clamp(-0.4 * u.x, -1.0, 1.0);
    ApplyTorque(RotateVector(q, Vec3(0, 0, c * -1000 * sg * hovSteerForce * steerValue * k)) -
                GetAngVelocity() * (hovSteerDamp * 1000));

    double s = u.Length();
    double a = 1 - std::min(s * hovEngineVelDec, 1.0);
    double r = u.x > 0 ? 1 - std::min(s * hovEngineVelDecR, 1.0) : 1;
    double F = a * hovEngineForce * hoverThrottle - r * hovBrakeForce * (1 - hb) * brake;
    ApplyForce(RotateVector(q, Vec3(m * F * k * 1.03, 0, 0)));
    ApplyForce(RotateVector(
        q, Vec3(u.x * hovDampAirRes, u.y * hovDampSide, u.z * (u.z > 0 ? hovDampUp : hovDampDn)) *
               (pipe ? hovDampPMul : 1.0)));

    Vec3 nA(ca.normal[0], ca.normal[1], ca.normal[2]), nB(cb.normal[0], cb.normal[1], cb.normal[2]);
    Vec3 n = (E > 0 && E < L) ? nA : Vec3(0, 0, 1);
    Vec3 cA = d.Cross(n), cB = d.Cross(nB);
    const Vec3& Q = pipe ? hovAlignTqP : hovAlignTq;
    ApplyTorque(Vec3(-1000 * Q.x * cA.x, -1000 * Q.y * cA.y, -1000 * Q.z * cA.z));

    double p = (E < A && Fd < A) ? (Fd - E) * hovPitchTq * 1000 : 0;
    double o = pipe ? (cA.x - cB.x) * 600 : 0, t = pipe ? (cA.y - cB.y) * 600 : 0;
    ApplyTorque(RotateVector(q, Vec3(hovRollTq * u.y * -1000, t * sg + p, o * sg)));

    double H = hovHeight * A;
    Vec3 e = pipe ? -d : n;
    double w = e.Dot(V(body->getLinearVelocity()));
    double Z = -w * (w < 0 ? hovDampH : hovDampUpH);
    double lift = E < H ? (H - E) * (pipe ? hovRiseP : hovRise) : (E - H) * -hovFall;
    lift -= hovFall * hb * 3;
    ApplyForce(RotateVector(q, Vec3(0, 0, (lift + Z) * m * k)));

    if (suspension.size() > 2) // display values for the suspension readers
    {
        suspension[1].velocity = w * 0.05;
        suspension[1].displacement = H != 0 ? E / H : 0;
        suspension[2].velocity = -Z * 0.006;
        suspension[2].displacement = 1 - lift * 0.004;
    }
    HoldDamping();
}

void CARDYNAMICS::SphereStep(double h)
{
    if (damage >= 100)
    {
        btVector3 v = body->getLinearVelocity();
        v.setZ(v.z() * 0.1f);
        body->applyCentralForce(v * -10.f);
        body->applyTorque(body->getAngularVelocity() * -10.f);
        return;
    }
    const double m = 1.0 / bodyLinear.inverseMass;
    const double D = damage > 50 ? 1 - (damage - 50) * 0.02 : 1, k = 1 - 0.1 * D;
    const double brake = brakes.empty() ? 0 : brakes[0].brakeFactor;
    const double hb = brakes.empty() ? 0 : brakes[0].handbrakeFactor;

    CollisionContact c;
    pWorld->CastRay(Bt(refPosition), btVector3(0, 0, -1), hovRayLen, body, c, nullptr, 0, false, true, false);
    const bool pipe = IsPipe(c);
    if (HoldDamping()) return;

    double s = GetLinearVelocity().Length();
    double a = 1 - std::min(s * hovEngineVelDec, 1.0);
    double F = a * hovEngineForce * hoverThrottle * k - a * hovBrakeForce * brake * k;
    double S = hovSteerForce * (pipe ? hovSteerDampP : 1.f);
    sphereYaw += float((std::sqrt(hb) + 1) * steerValue * h * S * M_PI / 180.0);
    const double th = sphereYaw;
    ApplyForce(Vec3(-m * F * std::cos(th), m * F * std::sin(th), -hovFall) * 29.1);
    if (hb > 0.01)
    {
        body->applyCentralForce(body->getLinearVelocity() * float(hb * -10));
        body->applyTorque(body->getAngularVelocity() * float(hb * -10));
    }
    double E = hovDampSide * (pipe ? hovDampPMul : 1.f);
    btVector3 b = body->getLinearVelocity();
    double G = -(b.x() * std::sin(th) + b.y() * std::cos(th));
    ApplyForce(Vec3(std::sin(th), std::cos(th), 0) * (29.1 * E * G));
}
