/*
 * Turns a road's sampled centre line into timed car poses for one lap. LapPath lays out the points
 * in driving order with their distance along the ground. DriveLap gives each a speed limit from
 * its curvature, then lowers the limits backwards so that braking starts early enough. Only then
 * does it step through time, looking up the place on the path for the distance driven. Points stay
 * in renderer axes; curvature and poses use simulation axes, where y is -z.
 */
#include "LapDrive.h"
#include <algorithm>
#include <cmath>

namespace gen
{
float RoadGround::At(const PathSample& p) const
{
    if (!p.onTer || !terrain) return p.y;
    return terrain->Sample(p.x, p.z) + heightOfs;
}

namespace
{
struct PathPoint
{
    float x, y, z, d;  // renderer axes; d: metres along
};

// The centre line from the sample nearest the start, in the start's direction.
std::vector<PathPoint> LapPath(const RoadPath& road, const RoadGround& ground, float sx, float sz, float fx, float fz)
{
    const auto& S = road.samples;
    const int n = int(S.size());
    int i0 = 0;
    float best = 1e30f;
    for (int i = 0; i < n; ++i)
    {
        const float d = std::hypot(S[size_t(i)].x - sx, S[size_t(i)].z - sz);
        if (d < best) best = d, i0 = i;
    }
    // The neighbours give the road's local direction, and its dot product with the start's forward
    // axis decides which way to walk. At either end of the samples the nearest one stands in for
    // the missing neighbour.
    const int i1 = std::min(i0 + 1, n - 1), im = std::max(i0 - 1, 0);
    const int dir = (S[size_t(i1)].x - S[size_t(im)].x) * fx + (S[size_t(i1)].z - S[size_t(im)].z) * fz >= 0 ? 1 : -1;
    std::vector<PathPoint> path;
    const auto add = [&](const PathSample& p)
    {
        // Distance is measured flat, without the climb, and never falls from point to point, which
        // the search in IndexAt relies on.
        const float d = path.empty() ? 0.f : path.back().d + std::hypot(p.x - path.back().x, p.z - path.back().z);
        path.push_back({p.x, ground.At(p), p.z, d});
    };
    // The double modulo keeps the index in range when driving backwards: with 100 samples, 2 - 5 =
    // -3 becomes 97.
    if (road.looped)
        for (int k = 0; k <= n + 12; ++k) add(S[size_t(((i0 + dir * k) % n + n) % n)]);  // once round, a little past
    else
        for (int i = i0; i >= 0 && i < n; i += dir) add(S[size_t(i)]);
    return path;
}

// Signed curvature at point k in simulation axes (left turns positive).
float Curvature(const std::vector<PathPoint>& P, int k)
{
    const int n = int(P.size()), a = std::max(0, k - 3), b = std::min(n - 1, k + 3);
    if (a == k || b == k) return 0.f;
    const float ax = P[size_t(k)].x - P[size_t(a)].x, ay = -(P[size_t(k)].z - P[size_t(a)].z);
    const float bx = P[size_t(b)].x - P[size_t(k)].x, by = -(P[size_t(b)].z - P[size_t(k)].z);
    const float turn = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    // The angle between the two chords is divided by the distance between their middles: 0.06 rad
    // over two 3 m chords gives 0.02 per metre, a radius of 50 m.
    return turn / std::max(0.1f, 0.5f * (P[size_t(b)].d - P[size_t(a)].d));
}

// The segment holding distance s. The result stops at the last but one point, so callers may read
// the next one too; the path needs at least two points.
int IndexAt(const std::vector<PathPoint>& P, float s)
{
    const auto it = std::upper_bound(P.begin(), P.end(), s, [](float v, const PathPoint& p) { return v < p.d; });
    return std::clamp(int(it - P.begin()) - 1, 0, int(P.size()) - 2);
}

PathPoint PointAt(const std::vector<PathPoint>& P, float s)
{
    const int i = IndexAt(P, s);
    const PathPoint &a = P[size_t(i)], &b = P[size_t(i) + 1];
    const float t = std::clamp((s - a.d) / std::max(1e-4f, b.d - a.d), 0.f, 1.f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, s};
}
}  // namespace

std::vector<LapPose> DriveLap(const RoadPath& road, const RoadGround& ground, float startX, float startZ,
                              float fwdX, float fwdZ, const DriveLimits& lim)
{
    std::vector<LapPose> out;
    if (road.samples.size() < 8) return out;
    const std::vector<PathPoint> P = LapPath(road, ground, startX, startZ, fwdX, fwdZ);
    const int n = int(P.size());
    // An open road started close to its end can leave too few points even when the road itself is
    // long enough.
    if (n < 8) return out;
    // speed allowed at each point: the bends, then braking in time for them
    std::vector<float> kappa(static_cast<size_t>(n)), cap(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
    {
        kappa[size_t(k)] = Curvature(P, k);
        const float c = std::fabs(kappa[size_t(k)]);
        // From v² * curvature = lateral acceleration: 6.5 m/s² at 0.02 per metre allows about 18
        // m/s. Nearly straight points skip the division.
        cap[size_t(k)] = c > 1e-5f ? std::min(lim.topSpeed, std::sqrt(lim.lateralAccel / c)) : lim.topSpeed;
    }
    if (!road.looped) cap.back() = 0.f;
    // Runs from the end so that each limit already knows the next one, by v² = next² + 2 * brake *
    // distance. One metre before a stop, braking at 7 m/s² allows about 3.7 m/s.
    for (int k = n - 2; k >= 0; --k)
        cap[size_t(k)] = std::min(cap[size_t(k)], std::sqrt(cap[size_t(k) + 1] * cap[size_t(k) + 1] +
                                                            2.f * lim.brake * (P[size_t(k) + 1].d - P[size_t(k)].d)));
    const float total = P.back().d;
    float s = 0.f, v = 0.f, t = 0.f;
    for (int frame = 0; frame < 200000 && s < total; ++frame)
    {
        t += lim.frameTime;
        const int i = IndexAt(P, s);
        // Takes the limit at the segment's far end, so the car is already slow enough when it gets
        // there.
        const float vNew = std::min(v + lim.accel * lim.frameTime, cap[size_t(i) + 1]);
        const bool braking = vNew < v - 1e-4f;
        v = std::max(vNew, 0.f);
        s += v * lim.frameTime;
        if (!road.looped && v < 0.05f && s > total - 2.f) break;  // stopped at the end
        // pose: heading and pitch over two metres either way
        const PathPoint p = PointAt(P, std::min(s, total)), back = PointAt(P, std::max(0.f, s - 2.f)),
                        ahead = PointAt(P, std::min(total, s + 2.f));
        const float dx = ahead.x - back.x, dy = -(ahead.z - back.z), dz = ahead.y - back.y;
        const float yaw = std::atan2(dy, dx), pitch = std::atan2(dz, std::hypot(dx, dy));
        // Pitch is negated because a positive turn about the simulation's y axis lowers the nose.
        const float sz = std::sin(yaw / 2), cz = std::cos(yaw / 2), sy = std::sin(-pitch / 2), cy = std::cos(-pitch / 2);
        LapPose pose;
        pose.time = t;
        pose.pos[0] = p.x, pose.pos[1] = -p.z, pose.pos[2] = p.y + lim.rideHeight;
        pose.rot[0] = -sz * sy, pose.rot[1] = cz * sy, pose.rot[2] = sz * cy, pose.rot[3] = cz * cy;  // yaw, then pitch
        pose.braking = braking;
        // The wheel angle that follows this bend for the wheelbase. Left bends have positive
        // curvature, while the replay wants right positive, hence the minus: 0.02 per metre gives
        // about -0.1 with the default limits.
        const float steer = std::atan(lim.wheelBase * kappa[size_t(IndexAt(P, s))]);
        pose.steer = std::clamp(-steer / lim.maxSteer, -1.f, 1.f);
        out.push_back(pose);
    }
    return out;
}
}  // namespace gen
