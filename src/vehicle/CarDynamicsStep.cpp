#include "CarDynamics.h"
#include "PhysicsWorld.h"
#include <cmath>

namespace
{
btVector3 Bt(const Vec3& v)
{
    return btVector3(float(v.x), float(v.y), float(v.z));
}
Vec3 V(const btVector3& v)
{
    return Vec3(v.x(), v.y(), v.z());
}
} // namespace

void CARDYNAMICS::SyncFromBullet()
{
    assert(body);
    const btTransform& t = body->getWorldTransform();
    bodyLinear.position = V(t.getOrigin());
    btQuaternion r = t.getRotation();
    bodyRotation.orientation = Quat(r.x(), r.y(), r.z(), r.w());
    bodyRotation.orientation.Normalize();
    bodyLinear.momentum = V(body->getLinearVelocity()) * (1.0 / bodyLinear.inverseMass);
    bodyRotation.UpdateDerived();
    Vec3 w = V(body->getAngularVelocity());
    bodyRotation.angularMomentum = bodyRotation.WorldInertia() * w;
    bodyRotation.angularVelocity = w;
}

void CARDYNAMICS::CastWheelRays()
{
    if (!pWorld) return;
    Vec3 d = GetDownVector();
    const bool ignoreCars = pSettings && !pSettings->collisCars;
    for (int i = 0; i < wheelCount; ++i)
    {
        const CarWheel& w = wheels[size_t(i)];
        Vec3 origin = LocalToWorld(w.position) - d * w.radius;
        pWorld->CastRay(Bt(origin), Bt(d), float(w.rayLength), body, wheelContacts[size_t(i)], this, i,
                        ignoreCars, vehicleType == VT_Hovercraft, false);
    }
}

void CARDYNAMICS::updateAction(btCollisionWorld*, btScalar dtf)
{
    const double dt = dtf;
    SyncFromBullet();
    CastWheelRays();
    UpdateTransmission(dt);

    const int n = pSettings ? pSettings->dynamicsIter : 10;
    if (n > 0)
    {
        const double h = float(dt / n);
        for (int i = 0; i < n; ++i)
        {
            finalSubstep = i == n - 1;
            UpdateDriveline(h, driveTorques);
            Tick(h, driveTorques);
        }
        finalSubstep = true;
    }

    double vol = fuelTank.volume - engine.AngularVelocity() * engine.fuelConsumption * engine.throttle * dt;
    fuelTank.SetVolume(std::max(vol, 0.0));
    if (hitTime > 0) hitTime -= float(2 * dt);
    smoothedRpm = 0.1 * engine.Rpm() + 0.9 * smoothedRpm;

    body->setLinearVelocity(Bt(GetLinearVelocity()));
    body->setAngularVelocity(Bt(GetAngVelocity()));
}

void CARDYNAMICS::Tick(double h, std::vector<double>& torques)
{
    camBounce.force += camBounce.position * -1500.0 + camBounce.Velocity() * -150.0 + camHitImpulse;
    camHitImpulse = Vec3();
    const bool car = vehicleType == VT_Car, hover = IsHoverKind();
    const double mass = 1.0 / bodyLinear.inverseMass;

    if (car)
    {
        UpdateWheelVelocities();
        ApplyEngineTorqueToBody();
        ApplyAerodynamics();
    }

    // damage from terrain, height fog and fluids
    if (pScene && pSettings && pSettings->damageType > 0)
    {
        const double f = pSettings->damageType == 1 ? 0.5 : 1.0;
        for (int i = 0; i < wheelCount; ++i)
        {
            int L = wheelTerrainLayer[size_t(i)];
            if (wheelRoadKind[size_t(i)] != 0 || L <= 0) continue;
            if (wheelContacts[size_t(i)].depth * 0.5 / wheels[size_t(i)].radius >= 1) continue;
            if (size_t(L - 1) < pScene->terrainLayerDamage.size())
            {
                float rate = pScene->terrainLayerDamage[size_t(L - 1)];
                if (rate > 0) damage += float(rate * f * h);
            }
        }
        if (pScene->fogHDmg > 0 && pScene->fogHeight > refPosition.z && pScene->fogHDensity != 0)
        {
            double q = (pScene->fogHeight - refPosition.z) / pScene->fogHDensity;
            if (q > 0.2) damage += float(pScene->fogHDmg * q * f * h);
        }
        for (int i = 0; i < wheelCount; ++i)
            if (wheelFluidDepth[size_t(i)] > 0.01f)
                damage += float(wheelFluidDepth[size_t(i)] * wheelFluidDamage[size_t(i)] * f * h);
    }

    if (pScene && pScene->windAmt > 0.01f)
    {
        double t = windTime;
        windTime += h;
        double gust = 1 + 0.3 * std::cos(7.74 * t) * std::sin(4.3 * t);
        double F = gust * mass * pScene->windAmt, a = pScene->windYaw * M_PI / 180.0;
        ApplyForce(Vec3(F * std::cos(a), F * std::sin(a), 0));
    }

    const Quat& q = bodyRotation.orientation;
    if (pSettings && std::abs(flipInput) > 0.01f && pSettings->flipType > 0 && damage < 100 &&
        std::abs(RotateVector(q, GetAngVelocity()).x) < 2)
    {
        double T = flipInput * 20000 * flipPowMul;
        if (pSettings->flipType == 1)
        {
            boostFuel -= float(std::abs(flipInput) * h);
            if (boostFuel <= 0)
            {
                boostFuel = 0;
                T = 0;
            }
        }
        ApplyTorque(RotateVector(q, Vec3(T, 0, 0)));
    }

    if (pSettings && vehicleType != VT_Sphere && boostInput > 0.01f && pSettings->boostType > 0)
    {
        float v = boostInput * (damage >= 80 ? 0.f : (130 - damage) * 0.01f);
        boostValue = v;
        if (pSettings->boostType == 1 || pSettings->boostType == 2)
        {
            boostFuel -= float(boostInput * h);
            if (boostFuel <= 0)
            {
                boostFuel = 0;
                boostValue = v = 0;
            }
        }
        if (v > 0.01f) ApplyForce(RotateVector(q, Vec3(mass * v * 12 * pSettings->boostPower, 0, 0)));
    }
    else
        boostValue = 0;
    if (pSettings) fovBoost += (boostValue - fovBoost) * pSettings->fovSmooth * 0.0001f;
    if (pSettings && pSettings->boostType == 2 && pSettings->preStartTime < 0.001f && damage < 100)
        boostFuel = std::min(boostFuel + float(pSettings->boostAddSec * h), pSettings->boostMax);

    if (hover)
        HoverStep(h);
    else if (vehicleType == VT_Spaceship)
        SpaceshipStep(h);
    else if (vehicleType == VT_Sphere)
        SphereStep(h);

    if (car || hover)
    {
        // in three rounds, each wheel in its turn as before: the wheels' tire formulas,
        // which wait on their own atan and sin only, run side by side
        for (int i = 0; i < wheelCount; ++i)
        {
            Vec3 F = SuspensionForce(i, h);
            const float* n = wheelContacts[size_t(i)].normal;
            wheelLoads[size_t(i)] = std::max(0.0, F.Dot(Vec3(n[0], n[1], n[2])));
        }
        for (int i = 0; i < wheelCount; ++i)
            TireForce(i, wheelLoads[size_t(i)], wheelOrientation[size_t(i)], tireContacts[i]);
        for (int i = 0; i < wheelCount; ++i)
        {
            Vec3 T = ApplyWheelForces(i, wheelLoads[size_t(i)], wheelOrientation[size_t(i)], tireContacts[i]);
            if (car) UpdateWheel(h, torques[size_t(i)], i, T, wheelOrientation[size_t(i)]);
        }
        if (car) HoldDamping();
    }

    bodyLinear.Integrate(h);
    bodyRotation.Integrate(h);
    camBounce.Integrate(h);

    if (car || hover)
    {
        UpdateWheelTransforms();
        UpdateWheelContacts();
        for (int i = 0; i < wheelCount; ++i)
        {
            if (absOn) UpdateAbs(i, wheelLoads[size_t(i)]);
            if (tcsOn) UpdateTcs(i, wheelLoads[size_t(i)]);
        }
    }
}

bool CARDYNAMICS::HoldDamping()
{
    double k;
    if (pSettings && pSettings->carPreview >= 1)
        k = -10000;
    else if (pSettings && pSettings->holdRunsWorld)
        k = -500;
    else
        return false;
    ApplyForce(GetLinearVelocity() * k);
    ApplyTorque(GetAngVelocity() * (k * 0.3));
    return true;
}

void CARDYNAMICS::UpdateBody()
{
    if (!body) return;
    btTransform t;
    if (body->getMotionState())
        body->getMotionState()->getWorldTransform(t);
    else
        t = body->getWorldTransform();
    btQuaternion r = t.getRotation();
    chassisRotation = Quat(r.x(), r.y(), r.z(), r.w());
    chassisPosition = V(t.getOrigin());
    refPosition = chassisPosition - RotateVector(chassisRotation, centerOfMass);

    if (vehicleType != VT_Drone && vehicleType != VT_Hovercar) UpdateFluids();

    if (!fieldEvents.empty())
    {
        const double m = body->getInvMass() > 0 ? 1.0 / body->getInvMass() : 0;
        const btVector3 lf = body->getLinearFactor();
        for (ForceField* f : fieldEvents)
        {
            if (!f) continue;
            const double s = f->force;
            switch (f->type)
            {
            case 0:
                body->applyCentralForce(btVector3(0, 0, float((pScene ? pScene->gravity : 9.81f) * m * s)));
                break;
            case 1:
                body->applyCentralForce(Bt(f->dir * (m * s * 10)));
                break;
            case 2:
                SetPosition(f->target);
                break;
            case 3:
                body->applyCentralForce(body->getLinearVelocity() * float(-1000 * s));
                break;
            default:
                break;
            }
        }
        fieldEvents.clear();
    }
    if (hitDamping > 0)
    {
        body->applyCentralForce(body->getLinearVelocity() * (-500.f * hitDamping) * body->getLinearFactor());
        hitDamping = 0;
    }
    PublishView();
}

void CARDYNAMICS::PublishView()
{
    CarView v;
    v.position = chassisPosition;
    v.rotation = chassisRotation;
    v.velocity = GetLinearVelocity();
    v.speed = GetDrivenWheelSpeed();
    v.rpm = smoothedRpm;
    v.gear = transmission.gear;
    v.throttle = float(GetThrottleInput());
    v.damage = damage;
    v.boostFuel = boostFuel;
    v.fovBoost = fovBoost;
    v.shipRollAngle = shipRollAngle;
    v.braking = IsBraking();
    v.absActive = IsAbsActive();
    v.tcsActive = IsTcsActive();
    v.wheelCount = std::min(wheelCount, CarView::kMaxWheels);
    for (int i = 0; i < v.wheelCount; ++i)
    {
        const size_t k = size_t(i);
        v.wheelPosition[k] = GetWheelWorldPos(i);
        v.wheelRotation[k] = WheelRotationNow(i);
        v.steerAngle[k] = float(wheels[k].steerAngle);
        v.displacement[k] = float(suspension[k].displacement);
        v.slip[k] = float(wheels[k].tireState.slip);
        v.slipAngle[k] = float(wheels[k].tireState.slipAngle);
        v.fluidDepth[k] = wheelFluidDepth[k];
        v.surfaceType[k] = wheelContacts[k].surface->type;
        const CollisionContact& c = wheelContacts[k];
        v.surface[k] = c.object ? c.surface : nullptr;
        v.contactDepth[k] = c.depth;
        v.wheelRadius[k] = float(wheels[k].radius);
        v.roadKind[k] = k < wheelRoadKind.size() ? wheelRoadKind[k] : 0;
        v.terrainLayer[k] = k < wheelTerrainLayer.size() ? wheelTerrainLayer[k] : 0;
        v.surfaceCode[k] = k < wheelSurfaceCode.size() ? wheelSurfaceCode[k] : 0;
    }
    std::lock_guard<std::mutex> lock(viewMutex);
    view = v;
}

CarView CARDYNAMICS::GetView() const
{
    std::lock_guard<std::mutex> lock(viewMutex);
    return view;
}
