// Car poses and replay frames filled from the simulated car.
#include "Car.h"
#include "common/AxisConvert.h"
#include "common/replay/CarPose.h"
#include "common/replay/ReplayFrame.h"
#include <algorithm>
#include <cmath>

namespace
{
// Narrows to float and changes from the simulation's axes to Ogre's.
Ogre::Vector3 ToOgre(const Vec3& v)
{
    const float f[3] = {float(v.x), float(v.y), float(v.z)};
    return axes::ToOgreVec(f);
}

// Speed for display and recording: a sphere's body speed, a car's driven wheels,
// the other kinds their signed speed along the body.
float DisplaySpeed(const CAR& car)
{
    const CARDYNAMICS& d = car.dynamics;
    if (d.vehicleType == VT_Sphere) return float(d.GetSpeedAbs());
    if (d.vehicleType == VT_Car) return float(std::fabs(car.dynamics.GetView().speed));
    return float(d.GetForwardSpeed());
}

// The last hit's strength, 0..1, from the force of the strongest contact.
float HitIntensity(const CARDYNAMICS& d) { return std::clamp(d.hitForce / 100.f, 0.f, 1.f); }
} // namespace

namespace vl
{
// Fills the pose to draw straight from the simulation. The per-wheel side lists may be shorter
// than the wheel count, so each is checked before use and falls back to a neutral value.
void CarPose::FromCar(const ::CAR& car)
{
    const CARDYNAMICS& d = car.dynamics;
    pos = ToOgre(d.GetPosition());
    if (d.vehicleType == VT_Sphere)
    {
        const float h = d.sphereYaw; // radians
        // A sphere rolls freely, so its body rotation is not used; it is drawn upright and turned
        // by its yaw alone.
        rot = Ogre::Quaternion(Ogre::Radian(-h), Ogre::Vector3::UNIT_Y);
        carY = Ogre::Vector3::UNIT_Y;
        hovAngle = -h;
    }
    else
    {
        const Quat q = d.GetOrientation();
        const double qd[4] = {q.x, q.y, q.z, q.w};
        rot = axes::ToOgreQuatD180(qd);
        // The body's own up direction in Ogre's world, after the rotation.
        carY = rot * Ogre::Vector3::UNIT_Y;
        hovAngle = d.shipRollAngle;
    }
    speed = float(d.GetSpeedAbs());
    if (d.damage >= 100.f) // wrecked: no lamps, no flames
    {
        boost = thrust = 0.f;
        braking = reverse = false;
    }
    else
    {
        boost = d.boostValue;
        braking = d.IsBraking();
        // A car reverses by its gear, even at standstill: a negative ratio counts. Other kinds
        // must move backwards faster than 0.5 m/s, so drifting around zero does not flicker the
        // lamps.
        reverse = d.vehicleType == VT_Car ? d.transmission.GearRatio(d.GetGear()) < 0.0 : DisplaySpeed(car) < -0.5f;
        thrust = d.hoverThrottle;
    }
    hitIntensity = HitIntensity(d);
    hitSpeed = d.hitSpeed;
    hitParVel = d.hitImpulse;
    hitPos = d.hitPos;
    hitNormal = d.hitNormal;

    // The pose has fixed arrays of MaxWheels; wheels beyond that are dropped.
    const int n = std::min(d.wheelCount, MaxWheels);
    for (int w = 0; w < n; ++w)
    {
        const size_t i = size_t(w);
        whPos[w] = ToOgre(d.GetWheelWorldPos(w));
        const Quat r = d.GetWheelRotation(w);
        const double rd[4] = {r.x, r.y, r.z, r.w};
        whRot[w] = axes::ToOgreQuatD90(rd);
        whVel[w] = i < d.wheelVelocity.size() ? float(d.wheelVelocity[i].Length()) : 0.f;
        // Set before the call, which gets its address, so the pitch has a defined value of -1 to
        // start from.
        whSquealPitch[w] = -1.f;
        whSqueal[w] = car.GetWheelSquealLevel(w, &whSquealPitch[w]);
        whTerMtr[w] = i < d.wheelTerrainLayer.size() ? d.wheelTerrainLayer[i] : 0;
        whRoadMtr[w] = i < d.wheelSurfaceCode.size() ? d.wheelSurfaceCode[i] : 0;
        whH[w] = i < d.wheelFluidDepth.size() ? d.wheelFluidDepth[i] : 0.f;
        whFluidType[w] = i < d.wheelFluidParticles.size() ? d.wheelFluidParticles[i] : -1;
        whSpin[w] = i < d.wheels.size() ? float(d.wheels[i].Spin()) : 0.f;
        // Only the first two wheels get a steering angle here.
        if (w < 2 && i < d.wheels.size()) whSteer[w] = float(d.wheels[i].steerAngle);
    }
    camBounce = ToOgre(d.camBounce.position);
}

// Fills the same pose from a recorded frame, undoing the byte scaling of ReplayFrame::FromCar. The
// dynamics pointer may be null; then the vehicle kind is unknown and the recorded rotation is
// used.
void CarPose::FromReplayFrame(const ReplayFrame& f, ::CARDYNAMICS* d)
{
    pos = axes::ToOgreVec(f.pos);
    if (d && d->vehicleType == VT_Sphere)
    {
        // Also writes the yaw back into the dynamics, so playing a frame changes the sphere's own
        // state.
        d->sphereYaw = f.hovAngle;
        rot = Ogre::Quaternion(Ogre::Radian(-float(f.hovAngle)), Ogre::Vector3::UNIT_Y);
        carY = Ogre::Vector3::UNIT_Y;
    }
    else
    {
        rot = axes::ToOgreQuat180(f.rot);
        carY = rot * Ogre::Vector3::UNIT_Y;
    }
    speed = f.speed;
    boost = f.boost / 255.f;
    // Steering is a signed byte, so 127 is full lock one way and -127 the other, where boost and
    // throttle run from 0 to 255.
    steer = f.steer / 127.f;
    braking = (f.flags & RF_Braking) != 0;
    reverse = f.gear < 0;
    percent = f.percent / 255.f * 100.f;
    hovAngle = f.hovAngle;
    thrust = f.throttle / 255.f;
    hitIntensity = f.hitIntensity;
    // A frame without a hit leaves the previous hit's position, normal and speeds as they were;
    // only the intensity is taken from every frame.
    if (!f.hits.empty())
    {
        const ReplayHit& h = f.hits.front();
        hitSpeed = h.speed;
        hitParVel = h.parVel;
        hitPos = Ogre::Vector3(h.pos[0], h.pos[1], h.pos[2]);
        hitNormal = Ogre::Vector3(h.normal[0], h.normal[1], h.normal[2]);
    }
    const int n = std::min(int(f.wheels.size()), MaxWheels);
    for (int w = 0; w < n; ++w)
    {
        const ReplayFrameWheel& r = f.wheels[size_t(w)];
        whPos[w] = axes::ToOgreVec(r.pos);
        // The half floats are handed on as raw bits, and the conversion unpacks them.
        const uint16_t q[4] = {r.rot[0].bits, r.rot[1].bits, r.rot[2].bits, r.rot[3].bits};
        whRot[w] = axes::ToOgreQuatHalf90(q);
        whVel[w] = r.vel;
        whSquealPitch[w] = r.squealPitch;
        whSqueal[w] = r.squeal;
        whSpin[w] = r.spin;
        whSteer[w] = r.steer;
        // The cast back to signed turns a stored 255 into -1 again.
        whTerMtr[w] = int8_t(r.terMtr);
        whRoadMtr[w] = int8_t(r.roadMtr);
        whFluidType[w] = r.fluidType;
        whH[w] = float(r.fluidDepth);
    }
}

// Records one tick of a car. The frame may be reused, so the lists are emptied first and each flag
// handled here is either set or cleared, or an old one would stay on.
void ReplayFrame::FromCar(const ::CAR& car, Half hitThreshold)
{
    const CARDYNAMICS& d = car.dynamics;
    const Vec3 p = d.GetPosition();
    const Quat q = d.GetOrientation();
    pos[0] = float(p.x), pos[1] = float(p.y), pos[2] = float(p.z);
    rot[0] = float(q.x), rot[1] = float(q.y), rot[2] = float(q.z), rot[3] = float(q.w);

    wheels.clear();
    // All wheels are recorded, with no MaxWheels limit; the limit is applied when a pose is
    // filled.
    for (int w = 0; w < d.wheelCount; ++w)
    {
        const size_t i = size_t(w);
        ReplayFrameWheel r;
        const Vec3 wp = d.GetWheelWorldPos(w);
        r.pos[0] = float(wp.x), r.pos[1] = float(wp.y), r.pos[2] = float(wp.z);
        const Quat wr = d.GetWheelRotation(w);
        r.rot[0] = Half(float(wr.x)), r.rot[1] = Half(float(wr.y)), r.rot[2] = Half(float(wr.z));
        r.rot[3] = Half(float(wr.w));
        const CollisionContact* c = i < d.wheelContacts.size() ? &d.wheelContacts[i] : nullptr;
        // Surface type 0 also stands for a wheel that touches nothing or has no surface.
        r.surfaceId = c && c->object && c->surface ? uint8_t(c->surface->type) : 0;
        float pitch = -1.f;
        r.squeal = car.GetWheelSquealLevel(w, &pitch);
        r.squealPitch = pitch;
        r.vel = i < d.wheelVelocity.size() ? float(d.wheelVelocity[i].Length()) : 0.f;
        if (i < d.suspension.size())
        {
            r.suspVel = float(d.suspension[i].velocity);
            // Stored as a share of the travel: 0.05 m of 0.2 m gives 0.25. The lower bound keeps a
            // travel of zero from dividing by zero.
            r.suspDisp = float(d.suspension[i].displacement / std::max(d.suspension[i].travel, 1e-6));
        }
        r.terMtr = uint8_t(i < d.wheelTerrainLayer.size() ? d.wheelTerrainLayer[i] & 0xff : 0);
        r.roadMtr = uint8_t(i < d.wheelSurfaceCode.size() ? d.wheelSurfaceCode[i] & 0xff : 0);
        r.fluidDepth = uint8_t(i < d.wheelFluidDepth.size() ? std::max(0.f, d.wheelFluidDepth[i]) : 0.f);
        // The fluid's particle type counts only while the wheel is in some fluid; otherwise -1 is
        // stored.
        r.fluidType = int8_t(i < d.wheelInFluids.size() && !d.wheelInFluids[i].empty() && i < d.wheelFluidParticles.size()
                                 ? d.wheelFluidParticles[i]
                                 : -1);
        if (i < d.wheels.size())
        {
            r.spin = float(d.wheels[i].Spin());
            r.steer = float(d.wheels[i].steerAngle);
        }
        wheels.push_back(r);
    }

    // Three speeds are kept: vel is the displayed one, which depends on the vehicle kind, speed
    // comes from GetSpeedAbs, and bodyVel is the length of the velocity vector.
    vel = DisplaySpeed(car);
    rpm = float(int(d.GetSmoothedRpm()));
    // A reverse gear of -1 becomes 255 and then -1 again as a signed byte, which FromReplayFrame
    // tests with gear < 0.
    gear = int8_t(d.GetGear() & 0xff);
    throttle = ToByte255(float(d.GetThrottleInput()));
    clutch = ToByte255(float(d.clutch.position));
    steer = ToSByte127(float(d.steerValue));
    boost = ToByte255(d.boostInput);
    // Damage runs from 0 to 100, so it is brought to 0..1 before it is packed into a byte.
    damage = ToByte255(d.damage / 100.f);
    speed = float(d.GetSpeedAbs());
    bodyVel = float(d.GetLinearVelocity().Length());

    flags = uint8_t(d.IsBraking() ? flags | RF_Braking : flags & ~RF_Braking);
    // Only kinds other than a car have this angle: yaw for a sphere, roll for the rest. The flag
    // tells whether it belongs to the frame.
    if (d.vehicleType != VT_Car)
    {
        flags |= RF_Angle;
        hovAngle = d.vehicleType == VT_Sphere ? d.sphereYaw : d.shipRollAngle;
    }
    else
        flags &= uint8_t(~RF_Angle);
    // The levels the car's sound pass heard this tick, so a replay sounds as the race did.
    const CAR::SoundLevels& heard = car.LastSoundLevels();
    fluidSplash = heard.splash;
    // in water as well as in mud: the wheels' depths are written only with the fluid bit
    const bool inFluid = std::any_of(d.wheelFluidDepth.begin(), d.wheelFluidDepth.end(), [](float h) { return h > 0.f; });
    flags = uint8_t(heard.splash > 0.01f || inFluid ? flags | RF_Fluid : flags & ~RF_Fluid);
    scrape.clear();
    // One entry holds both levels, so either sound alone is enough to write it, each capped at 1.
    // Below 0.01 both count as silence and take no space.
    if (heard.scrape > 0.01f || heard.screech > 0.01f)
    {
        flags |= RF_Scrape;
        ReplayScrape sc;
        sc.level[0] = std::min(heard.scrape, 1.f);
        sc.level[1] = std::min(heard.screech, 1.f);
        scrape.push_back(sc);
    }
    else
        flags &= uint8_t(~RF_Scrape);

    hitIntensity = HitIntensity(d);
    hits.clear();
    const float hi = hitIntensity, th = hitThreshold;
    // With a threshold of 0.5, a hit force of 40 gives intensity 0.4 and no entry, while 60 gives
    // 0.6 and is stored. A NaN on either side counts as no hit.
    if (!std::isnan(hi) && !std::isnan(th) && hi >= th)
    {
        flags |= RF_Hit;
        ReplayHit h;
        // The raw force is kept here, as the intensity is capped at 1 from a force of 100 upwards.
        h.force = d.hitForce;
        h.speed = d.hitSpeed;
        h.parVel = d.hitImpulse;
        h.pos[0] = d.hitPos.x, h.pos[1] = d.hitPos.y, h.pos[2] = d.hitPos.z;
        h.normal[0] = d.hitNormal.x, h.normal[1] = d.hitNormal.y, h.normal[2] = d.hitNormal.z;
        hits.push_back(h);
    }
    else
        flags &= uint8_t(~RF_Hit);
}
} // namespace vl
