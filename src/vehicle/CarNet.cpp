/*
 * Copies a car's physics state into a network message and steers a car towards the state in a
 * received one. The sending side starts from a default message, so a car without a body sends
 * defaults. The receiving side checks the message first, then blends pose, or snaps when too far
 * off, and only then writes to the body and the driving inputs.
 */
#include "Car.h"
#include "GameSim.h"
#include <algorithm>
#include <cmath>

CarUpdateMsg& CAR::FillNetState(CarUpdateMsg& m) const
{
    m = CarUpdateMsg();
    if (!dynamics.body) return m;
    const btTransform& t = dynamics.body->getWorldTransform();
    for (int i = 0; i < 3; ++i) m.pos[i] = t.getOrigin()[i];
    btQuaternion q;
    t.getBasis().getRotation(q); // trace method, largest diagonal when the trace is not positive
    m.rot[0] = q.x(), m.rot[1] = q.y(), m.rot[2] = q.z(), m.rot[3] = q.w();
    const Vec3 v = dynamics.GetLinearVelocity(), w = dynamics.GetAngVelocity();
    for (int i = 0; i < 3; ++i)
    {
        m.linVel[i] = float(v[i]);
        m.angVel[i] = float(w[i]);
    }
    m.steer = float(dynamics.steerValue);
    // The cast drops the fraction: a boost of 0.5 is sent as 127.
    m.boost = uint8_t(int(dynamics.boostInput * 255));
    m.brake = dynamics.IsBraking() ? 255 : 0;
    return m;
}

// A peer's values are checked before they touch the car: non-finite or absurd
// numbers or a zero rotation would poison the body.
bool CAR::ApplyNetState(const CarUpdateMsg& m)
{
    if (!dynamics.body) return false;
    if (!m.Plausible()) return false;
    Quat qm(m.rot[0], m.rot[1], m.rot[2], m.rot[3]);
    const double len = qm.Length();
    // Written as a negated test so that a NaN length is refused too; Normalize then never divides
    // by about zero.
    if (!(len > 1e-6) || !std::isfinite(len)) return false;
    qm.Normalize();
    const Quat received = qm;

    const btTransform& t = dynamics.body->getWorldTransform();
    const Vec3 cur(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
    const btQuaternion bq = t.getRotation();
    const Quat qc(bq.x(), bq.y(), bq.z(), bq.w());
    const Vec3 recv(m.pos[0], m.pos[1], m.pos[2]);

    Vec3 p = cur + (recv - cur) * 0.05;
    double dot = qc.x * qm.x + qc.y * qm.y + qc.z * qm.z + qc.w * qm.w;
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way
    // round.
    if (dot < 0)
    {
        dot = -dot;
        qm = Quat(-qm.x, -qm.y, -qm.z, -qm.w);
    }
    // Equal weights give the rotation halfway between the two. For nearly equal rotations
    // sin(angle) nears zero, so the plain 0.5 stays.
    double a = 0.5, b = 0.5;
    if (1 - dot > 0.00001)
    {
        const double angle = std::acos(std::min(dot, 1.0));
        a = b = std::sin(angle / 2) / std::sin(angle);
    }
    Quat q(qc.x * a + qm.x * b, qc.y * a + qm.y * b, qc.z * a + qm.z * b, qc.w * a + qm.w * b);
    q.Normalize();
    const Vec3 d = recv - cur;
    // At 2 m apart the car moves 5 %, 0.1 m, per message; at 4 m the squared distance is 16, so it
    // takes the received pose whole.
    if (d.Dot(d) > 9) // more than 3 m apart: snap
    {
        p = recv;
        q = received;
    }

    const float pf[3] = {float(p.x), float(p.y), float(p.z)};
    const float qf[4] = {float(q.x), float(q.y), float(q.z), float(q.w)};
    SetPose(pf, qf);
    dynamics.body->setLinearVelocity(btVector3(m.linVel[0], m.linVel[1], m.linVel[2]));
    dynamics.body->setAngularVelocity(btVector3(m.angVel[0], m.angVel[1], m.angVel[2]));
    dynamics.SyncFromBullet();
    dynamics.CastWheelRays();

    // Plausible lets steer reach 1000 either way, so it is clamped here.
    dynamics.SetSteering(std::clamp(m.steer, -1.f, 1.f), pGame ? pGame->GetSteerSimRange() : 1.0);
    dynamics.boostInput = m.boost / 255.f;
    dynamics.SetBrake(m.brake / 255.f);
    netProgress = m.progress / 255.f * 100.f;
    return true;
}
