/*
 * Turns wheel contacts into forces on the body and torque on the wheels. UpdateWheelContacts finds
 * how far the ground lies below each wheel top, and SuspensionForce turns that depth into a push
 * along the body's z axis. TireForce fills the TireContact that ApplyWheelForces reads, so it has
 * to run first. UpdateWheel then balances drive, tyre and brake torque. A contact's surface must
 * be set before the force methods run.
 */
#include "CarDynamics.h"
#include "FastTrig.h"
#include <algorithm>
#include <cmath>

Vec3 CARDYNAMICS::SuspensionForce(int i, double dt)
{
    const CollisionContact& c = wheelContacts[size_t(i)];
    const TrackSurface& s = *c.surface;
    double bump = 0; // a flat surface: the wave times zero adds nothing
    if (s.bumpAmplitude != 0)
    {
        double phi =
            s.bumpWaveLength > 0.0001f ? (c.position[0] + c.position[2]) * 2 * M_PI / s.bumpWaveLength : 0;
        double sn = std::sin(1.414214 * phi);
        // The bracket runs from -4 to 0, so the bump stays between -bumpAmplitude and 0 and can
        // only reduce the compression.
        bump = (std::sin(phi + 2 * sn) + sn - 2) * s.bumpAmplitude * 0.25;
    }

    CarSuspension& su = suspension[size_t(i)];
    // Depth counts from the wheel top: a wheel that just touches has depth 2 * radius and no
    // compression, while radius 0.3 with depth 0.55 gives 0.05.
    double F = su.Update(dt, 2 * wheels[size_t(i)].radius - c.depth + bump);
    int other = i ^ 1; // axle partner; a wheel without one gets no anti-roll
    double R = 0;
    if (other < wheelCount)
    {
        R = (su.displacement - suspension[size_t(other)].displacement) * su.antiRoll;
        if (std::isnan(R)) R = 0;
    }
    return RotatedZ(GetOrientation()) * (F + R);
}

void CARDYNAMICS::TireForce(int i, double N, const Quat& q, TireContact& t)
{
    CarWheel& w = wheels[size_t(i)];
    const CollisionContact& c = wheelContacts[size_t(i)];
    const TrackSurface& s = *c.surface;
    t.n = Vec3(c.normal[0], c.normal[1], c.normal[2]);
    Vec3 a = RotatedY(q); // the axle
    // Rounding can push the dot product of two unit vectors past 1, where an arcsine has no value.
    double an = std::clamp(a.Dot(t.n), -1.0, 1.0);
    w.camberAngle = FastAsin(an) * (180.0 / M_PI);
    // Removing the part along the normal lays the axle into the contact plane; l and f end up with
    // the length cos(camber), not 1.
    t.l = a - t.n * an;
    t.f = t.l.Cross(t.n);
    const Vec3& v = wheelVelocity[size_t(i)];
    t.vf = v.Dot(t.f);
    t.vl = v.Dot(t.l);

    t.tire = Vec3();
    double mu = s.frictionTread * w.friction;
    if (mu > 0 && !IsHoverKind())
        t.tire = s.tire->GetForce(N, mu, Vec3(t.vf, t.vl, 0), w.Spin() * w.radius,
                                  w.camberAngle * M_PI / 180.0, &w.tireState, finalSubstep);
    if (finalSubstep) w.alignTorque = t.tire.z;
}

Vec3 CARDYNAMICS::ApplyWheelForces(int i, double N, const Quat& q, const TireContact& t)
{
    const CarWheel& w = wheels[size_t(i)];
    const TrackSurface& s = *wheelContacts[size_t(i)].surface;
    Vec3 T = t.f * (s.frictionX * t.tire.x) + t.l * (s.frictionY * t.tire.y);
    Vec3 D = (t.f * t.vf + t.l * t.vl) * -double(s.rollingDrag);
    if (!(IsHoverKind() && damage >= 100))
    {
        Vec3 at = wheelPosition[size_t(i)] + RotatedZ(q) * (w.radius * w.rollHeight);
        ApplyForce(t.n * N + T + D, at - bodyLinear.position);
    }
    // The caller gets the tyre force alone; load and drag act on the body but are not part of the
    // result.
    return T;
}

void CARDYNAMICS::UpdateWheel(double dt, double driveTorque, int i, const Vec3& tireForce, const Quat& q)
{
    CarWheel& w = wheels[size_t(i)];
    CarBrake& b = brakes[size_t(i)];
    double fx = RotatedX(q).Dot(tireForce); // along the wheel's heading
    double tau = driveTorque - fx * w.radius;
    double Ly = w.spin.angularMomentum.y;
    // The brake torque that would bring the spin to zero within dt, so dt must not be 0. If it
    // exceeds the capacity B, the brake slips and gives all of B in that direction, otherwise it
    // locks. With Ly 10, dt 0.01 and tau 0, lock is -1000: B 400 slips with tau -400, B 1200
    // locks.
    double lock = -Ly / dt - tau;
    double B = b.GetTorque() + std::abs(w.Spin()) * w.fluidSpinDamping;
    if (lock >= 0 && lock > B)
    {
        b.locked = false;
        tau += B;
    }
    else if (lock < 0 && lock < -B)
    {
        b.locked = false;
        tau -= B;
    }
    else
    {
        b.locked = true;
        tau = -Ly / dt;
    }
    double r = w.RollingResistance(w.Spin(), wheelContacts[size_t(i)].surface->rollResistance);
    w.SetTorque(-r * w.radius + 0.5 * tau);
    w.spin.Integrate(dt);

    if (wheelCount == 2 && damage < 100) // keeps a two-wheeler upright
    {
        // The righting torque grows with speed from 5% at rest to 100% at 50, and damage 50 leaves
        // 75% of it. Each call covers the contacts of both wheels, not just wheel i.
        double k = std::min(GetSpeedAbs() / 50.0, 1.0);
        for (int j = 0; j < wheelCount; ++j)
        {
            const CollisionContact& c = wheelContacts[size_t(j)];
            if (!c.object) continue;
            Vec3 d = GetDownVector();
            Vec3 cw =
                Vec3(float(d.x), float(d.y), float(d.z)).Cross(Vec3(c.normal[0], c.normal[1], c.normal[2]));
            Vec3 cl = RotateVector(GetOrientation().Conjugate(), cw);
            double t = cl.x * -1000 * (0.95 * k + 0.05) * 22 * (1 - damage * 0.5 * 0.01);
            ApplyTorque(RotateVector(GetOrientation(), Vec3(t, 0, 0)));
        }
    }
}

void CARDYNAMICS::UpdateWheelContacts()
{
    Vec3 d = GetDownVector();
    for (int i = 0; i < wheelCount; ++i)
    {
        CollisionContact& c = wheelContacts[size_t(i)];
        const CarWheel& w = wheels[size_t(i)];
        Vec3 p = LocalToWorld(w.position) - d * w.radius;
        Vec3 n(c.normal[0], c.normal[1], c.normal[2]);
        float dn = float(d.Dot(n));
        Vec3 np;
        // A plane parallel to the down ray or facing along it gives no usable hit, and dn 0 would
        // divide by zero, so the wheel counts as hanging at full ray length.
        if (dn >= 0)
        {
            np = p + d * w.rayLength;
            c.depth = float(w.rayLength);
        }
        else
        {
            Vec3 cp(c.position[0], c.position[1], c.position[2]);
            float t = float((cp - p).Dot(n)) / dn;
            np = p + d * t;
            c.depth = t;
        }
        for (int k = 0; k < 3; ++k) c.position[k] = float(np[k]);
    }
}

void CARDYNAMICS::SetSteering(double value, double range)
{
    // Damage 50 leaves 95% of the steering; from 100 on there is none.
    float factor = damage < 100 ? 1.f - damage * 0.1f * 0.01f : 0.f;
    steerValue = factor * value;
    double angle = steerValue * maxSteerAngle * range;
    if (wheelCount == 2)
    {
        wheels[0].steerAngle = angle;
        return;
    }
    const double r2d = 57.29577951308232;
    for (int k = 0; k < wheelCount / 2; ++k)
    {
        double s = wheels[size_t(2 * k)].steer;
        if (std::abs(s) < 0.1) continue;
        int i0 = std::min(2 * k, 7), i1 = std::min(2 * k + 1, 7);
        int r = std::clamp(s > 0 ? 2 * k + 2 : 2 * k - 2, 0, wheelCount - 1); // an existing wheel
        double track = wheels[size_t(i0)].position.y - wheels[size_t(i1)].position.y;
        double base = std::abs(wheels[size_t(i0)].position.x - wheels[size_t(r)].position.x);
        double th = std::abs(angle) * M_PI / 180.0;
        double th2 = th; // no wheelbase: plain steering
        // The two wheels of an axle need different angles to roll around one centre: cot(th2) =
        // cot(th) - track / base. With th 30 degrees, track 1.5 and base 2.5, th2 is about 41.5
        // degrees. atan2 keeps the angle continuous when the difference turns negative.
        if (base > 1e-6 && th > 0) th2 = std::atan2(1.0, 1.0 / std::tan(th) - track / base);
        double a0 = steerValue >= 0 ? th : -th2, a1 = steerValue >= 0 ? th2 : -th;
        // The second axle is mirrored, so a positive steer there turns it against a front axle
        // with positive steer.
        double sign = k == 1 ? -1.0 : 1.0;
        wheels[size_t(i0)].steerAngle = a0 * r2d * sign * s;
        wheels[size_t(i1)].steerAngle = a1 * r2d * sign * s;
    }
}
