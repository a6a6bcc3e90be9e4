#include "game/replay/GhostPoses.h"
#include "common/AxisConvert.h"
#include "common/ghost/TrackGhost.h"
#include "common/replay/Replay2.h"
#include <algorithm>
#include <cassert>

namespace
{
// q as stored (x, y, z, w) times r, the same layout.
void Mul(const float* q, const float* r, float* out) { axes::QuatMulF(q, r, out); }

// Rotation about the simulation's up axis (z) by a in radians, stored x, y, z, w.
void AboutUp(float a, float* out)
{
    out[0] = 0.f, out[1] = 0.f, out[2] = std::sin(a / 2.f), out[3] = std::cos(a / 2.f);
}

// v rotated by q (q v q*), q stored x, y, z, w.
void Rotate(const float* q, const float* v, float* out)
{
    const Ogre::Quaternion r(q[3], q[0], q[1], q[2]);
    const Ogre::Vector3 o = r * Ogre::Vector3(v[0], v[1], v[2]);
    out[0] = o.x, out[1] = o.y, out[2] = o.z;
}
} // namespace

vl::CarPose TrackGhostPose(vl::TrackGhost& ghost, float t, const GhostWheels& wheels)
{
    vl::TrackGhostFrame f;
    ghost.GetFrame(t, f); // a failed lookup keeps the new frame
    vl::CarPose p;
    p.pos = axes::ToOgreVec(f.pos);
    p.rot = axes::ToOgreQuat180(f.rot);
    p.carY = p.rot * Ogre::Vector3::UNIT_Y;
    p.braking = f.flags != 0;
    p.reverse = false;
    p.steer = f.steer / 127.f;

    float steer[4], half[4], tmp[4], q[4];
    AboutUp(-p.steer * wheels.maxSteerAngle * Ogre::Math::PI / 180.f, steer);
    AboutUp(Ogre::Math::PI, half);
    const int n = std::min(wheels.count, vl::CarPose::MaxWheels);
    for (int w = 0; w < n; ++w)
    {
        float rel[3] = {0.f, 0.f, 0.f}, off[3], c[3];
        if (wheels.pos && size_t(w) < wheels.pos->size())
        {
            const Ogre::Vector3& v = (*wheels.pos)[size_t(w)];
            rel[0] = v.x, rel[1] = v.y, rel[2] = v.z;
        }
        rel[2] += 0.05f;
        Rotate(f.rot, rel, off);
        for (int k = 0; k < 3; ++k) c[k] = f.pos[k] + off[k];
        p.whPos[w] = axes::ToOgreVec(c);
        // odd wheels are the right side: turned half round
        const float* side = w % 2 ? half : nullptr;
        if (side)
            Mul(f.rot, side, tmp);
        else
            std::copy(f.rot, f.rot + 4, tmp);
        if (w < 2)
            Mul(tmp, steer, q);
        else
            std::copy(tmp, tmp + 4, q);
        p.whRot[w] = axes::ToOgreQuat90(q);
    }
    return p;
}

bool LapGhostPose(vl::Replay2& ghost, float t, bool sphere, vl::CarPose& out)
{
    if (ghost.frames.empty()) return false;
    vl::ReplayFrame f;
    if (!ghost.GetFrame(std::min(t, ghost.GetTimeLength()), f, 0)) return false;
    out.FromReplayFrame(f, nullptr);
    if (sphere)
    {
        out.carY = Ogre::Vector3::UNIT_Y;
        out.hovAngle = -out.hovAngle;
        out.rot = Ogre::Quaternion(Ogre::Radian(out.hovAngle), Ogre::Vector3::UNIT_Y);
    }
    return true;
}
