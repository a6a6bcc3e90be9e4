/*
 * Works out, step by step, where a chase camera stands and looks, from the car's pose and the
 * current view. Except in CAM_Car, which is fixed to the car, Update eases its stored state
 * towards the view's target, then adds bounce and wall pull-in to the output alone, so neither
 * feeds back into the next step's smoothing. GroundTilt and PullInRay supply the ray casts, made
 * in physics axes with z up. updateCount ties the steps together: the first two calls snap to the
 * target, and the first ten begin with pull-in and tilt at zero.
 */
#include "game/camera/ChaseCamera.h"
#include "common/settings/Settings.h"
#include "common/replay/CarPose.h"
#include "vehicle/PhysicsWorld.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cmath>

namespace
{
using Ogre::Quaternion;
using Ogre::Vector3;

struct Fixed
{
    Quaternion F, H90, Z180;
    float deadZone, tiltStep;
    Fixed()
        : F(Quaternion(Ogre::Degree(180), Vector3::UNIT_Z) * Quaternion(Ogre::Degree(-90), Vector3::UNIT_Y)),
          H90(Ogre::Degree(90), Vector3::UNIT_Y), Z180(Ogre::Degree(180), Vector3::UNIT_Z),
          deadZone(Ogre::Degree(10).valueRadians()), tiltStep(Ogre::Degree(1.4f).valueRadians())
    {
    }
};
const Fixed& Consts()
{
    static const Fixed f; // made once, on first use
    return f;
}

// A quarter turn from y up to z up, so lengths and angles survive and it serves points and
// directions alike: (1, 2, 3) becomes (1, -3, 2).
btVector3 ToPhysics(const Vector3& v) { return btVector3(v.x, -v.z, v.y); }
} // namespace

float ChaseCamera::GroundTilt(const vl::CarPose& pose, float heading, const PhysicsWorld* world) const
{
    const Vector3 &P = pose.pos, &U = pose.carY;
    const btVector3 B(P.x - 1.5f * U.x, -(P.z - 1.5f * U.z), P.y - 1.5f * U.y + 1.5f);
    const double a = double(heading) + M_PI / 2;
    const btVector3 k(btScalar(std::cos(a)), btScalar(std::sin(a)), 0);
    const btVector3 from[4] = {B + 0.5f * k, B - 0.5f * k, B + k, B - k};
    float d[4];
    for (int i = 0; i < 4; ++i)
    {
        CollisionContact c;
        if (!world->CastRay(from[i], btVector3(0, 0, -1), 12.f, ignoreBody, c, nullptr, 0, true, true, false))
            return 0.f;
        d[i] = c.depth;
    }
    // The ray pairs start 1 and 2 units apart, so each atan2 is a slope angle, and the two are
    // averaged. Depth differences of 0.3 and 0.6 give about 16.7 degrees; 0.1 and 0.2 give 5.7
    // degrees, inside the 10 degree dead zone, so the result is 0.
    const float C = float((std::atan2(d[0] - d[1], 1.0) + std::atan2(d[2] - d[3], 2.0)) / 2);
    return std::fabs(C) < Consts().deadZone ? 0.f : C;
}

float ChaseCamera::PullInRay(const Vector3& from, const Vector3& dir, float len, const PhysicsWorld* world) const
{
    CollisionContact c;
    if (!world || !world->CastRay(ToPhysics(from), ToPhysics(dir), len, ignoreBody, c, nullptr, 0, true, true, true))
        return pullIn;
    // Keeps a margin before the hit, larger when the surface faces up. With len 6, depth 4 and a
    // vertical wall, room is 3.8 and the pull-in becomes at least 2.2. This method never lowers
    // pullIn; Update does that.
    const float room = c.depth - (c.normal[2] + 0.2f);
    return len > room && pullIn < len - room ? len - room : pullIn;
}

void ChaseCamera::Update(float dt, const vl::CarPose& pose, vl::CarPose* out, const PhysicsWorld* world,
                         bool bounceOn, bool sphere, bool lightBounce)
{
    if (!out) return;
    std::lock_guard<std::recursive_mutex> lock(viewMutex);
    const Fixed& k = Consts();
    const CameraView& v = curView;
    const Vector3 &P = pose.pos, &O = v.offset;
    const Quaternion& R = pose.rot;

    const Quaternion Qc = R * k.F;
    const Vector3 O2 = v.type == CAM_Car && sphere ? Vector3(-O.x, -O.y, O.z) : O;
    Vector3 V = Qc * O2;
    const Vector3 T = P + V;

    const int c = updateCount;
    firstUpdate = c < 2;
    if (c < 10)
    {
        updateCount = c + 1;
        pullIn = 0.f;
        tilt = 0.f;
    }

    const float h = (R * k.H90).getYaw(true).valueRadians();
    const bool tiltView = v.type == CAM_Follow || v.type == CAM_ExtAng;
    const float C = tiltView && settings && settings->cam_tilt && world ? GroundTilt(pose, h, world) : 0.f;
    // The clamp limits the change to 1.4 * 14 = 19.6 degrees a second, so a sudden step in the
    // ground does not jerk the view.
    tilt += std::clamp(C - tilt, -k.tiltStep, k.tiltStep) * dt * 14.f;

    if (v.type == CAM_Car)
    {
        lastPos = T;
        lastRot = sphere ? Qc * k.Z180 : Qc;
        out->camPos = lastPos;
        out->camRot = lastRot;
        if (c == 0) LogPlacedAfresh(*out);
        return;
    }
    if (v.type == CAM_Follow) V = O;
    // lastPos includes the offset; taking V off gives the bare point that is eased towards G, and
    // V is added back afterwards.
    Vector3 prev = lastPos - V;
    Vector3 D = Vector3::ZERO;
    if (v.type != CAM_Arena)
    {
        const float p = v.pitch + (tiltView ? tilt : 0.f);
        D = v.dist * Vector3(std::sin(v.yaw) * std::cos(p), std::sin(p), std::cos(v.yaw) * std::cos(p));
    }
    Vector3 G = P;
    if (v.type == CAM_Follow) G = P + Quaternion(Ogre::Radian(h), Vector3::UNIT_Y) * D;
    else if (v.type == CAM_Free) G = P + D;
    // The share of the gap closed in this step: speed 10 at dt 0.02 closes a fifth, while speed 0
    // means no easing at all.
    const float s = v.speed == 0.f ? 1.f : v.speed * dt;

    if (v.type == CAM_Arena)
    {
        lastPos += (O - lastPos) * s;
        arenaPitch += (v.pitch - arenaPitch) * s;
        arenaYaw += (v.yaw - arenaYaw) * s;
        if (firstUpdate)
        {
            lastPos = O;
            arenaPitch = v.pitch;
            arenaYaw = v.yaw;
        }
        lastRot = Quaternion(Ogre::Radian(arenaYaw), Vector3::UNIT_Y) * Quaternion(Ogre::Radian(arenaPitch), Vector3::UNIT_X);
    }
    else if (v.type == CAM_ExtAng)
    {
        const Quaternion Qh(Ogre::Radian(h), Vector3::UNIT_Y);
        yawRot = firstUpdate ? Qh : Quaternion::Slerp(dt * v.speed, yawRot, Qh, true);
        lastPos = P + yawRot * (D + O);
        // Uses the same yaw and tilted pitch as D, so the camera looks back along the arm it
        // stands on.
        lastRot = yawRot * Quaternion(Ogre::Radian(v.yaw), Vector3::UNIT_Y) *
                  Quaternion(Ogre::Radian(-v.pitch - tilt), Vector3::UNIT_X);
    }
    else
    {
        if (firstUpdate) prev = G;
        const Vector3 delta = G - prev;
        Vector3 step = s * delta;
        if (step.squaredLength() > delta.squaredLength()) step = delta;
        prev += step;
        lastPos = prev + V;
        const Vector3 L = P + V;
        if (firstUpdate) lookAt = L;
        lookAt += (L - lookAt) * s;
        // Points from the target to the camera, because an Ogre camera looks down its own -Z axis.
        const Vector3 dir = (lastPos - lookAt).normalisedCopy();
        const Vector3 right = Vector3::UNIT_Y.crossProduct(dir).normalisedCopy();
        const Vector3 up = dir.crossProduct(right).normalisedCopy();
        lastRot = Quaternion(right, up, dir);
    }

    Vector3 Q = lastPos;
    if (bounceOn)
    {
        const float m = settings ? settings->cam_bnc_mul : 1.f;
        Q += v.bounce * m * (lightBounce ? 3.f : 10.f) * pose.camBounce;
    }
    const Vector3 C0 = P + Vector3(0.f, 1.f, 0.f);
    const Vector3 r = (Q - C0).normalisedCopy();
    const float len = C0.distance(Q);
    if (!firstUpdate && v.type != CAM_Arena) pullIn = PullInRay(C0, r, len, world);
    out->camPos = pullIn > 0.0001f ? Q - pullIn * r : Q;
    out->camRot = lastRot;
    // Lets the camera out again at 10 units a second, after this step's output is set. PullInRay
    // raises the value at once, so the camera jumps in before a wall but glides back.
    if (pullIn > 0.f) pullIn -= 10.f * dt;
    if (c == 0) LogPlacedAfresh(*out);
}

// A camera started afresh (a race, a jump in a replay) says where it stands:
// a jump to the replay's start must stand where the race's start stood.
void ChaseCamera::LogPlacedAfresh(const vl::CarPose& out) const
{
    using vl::FloatText;
    const Vector3 &p = out.camPos, d = out.camRot * Vector3::NEGATIVE_UNIT_Z;
    LogO("Camera placed afresh at " + FloatText(p.x) + " " + FloatText(p.y) + " " + FloatText(p.z) + " looking " +
         FloatText(d.x) + " " + FloatText(d.y) + " " + FloatText(d.z));
}
