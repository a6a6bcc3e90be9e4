/*
 * Drives a car along a line of points with on/off keys. SetPath stores the line and clears the
 * progress, so it has to run before Drive. Each Drive finds the nearest point, adds the progress
 * since the last call, steers for a point further on and picks throttle or brake from the bends
 * ahead. The nearest point and the direction of travel are kept between calls, so the calls have
 * to follow one car in order.
 */
#include "Autopilot.h"
#include "common/road/SplineRoad.h"
#include "vehicle/Car.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace e2e
{
void Autopilot::SetPath(std::vector<Ogre::Vector2> points, bool loop)
{
    assert(points.size() >= 2);
    path = std::move(points);
    looped = loop;
    segLen.resize(path.size());
    length = 0.f;
    for (size_t i = 0; i < path.size(); ++i)
    {
        // Entry i is the gap from point i to the next; the last entry closes the ring and counts
        // towards the length only on a loop.
        segLen[i] = path[i].distance(path[(i + 1) % path.size()]);
        if (looped || i + 1 < path.size()) length += segLen[i];
    }
    last = -1;
    dir = 0;
    travelled = 0.f;
}

int Autopilot::Wrap(int i) const
{
    const int n = int(path.size());
    // The second modulo handles negative indices: with 100 points, -3 gives 97. An open path stops
    // at its ends instead.
    return looped ? (i % n + n) % n : std::clamp(i, 0, n - 1);
}

// Near the last one, so that a bend passing close by never pulls the car across.
int Autopilot::Nearest(const Ogre::Vector2& pos) const
{
    const int n = int(path.size());
    // The first search after SetPath covers the whole path, later ones about 40 points either side
    // of the last match.
    const int from = last < 0 ? 0 : last - 40, to = last < 0 ? n : last + 40;
    int best = Wrap(from);
    for (int i = from; i < to; ++i)
        if (pos.squaredDistance(path[size_t(Wrap(i))]) < pos.squaredDistance(path[size_t(best)])) best = Wrap(i);
    return best;
}

int Autopilot::Ahead(int from, float metres) const
{
    int i = from;
    for (float d = 0.f; d < metres;)
    {
        const int next = Wrap(i + dir);
        // At the end of an open path Wrap gives the same point back, and without this exit d might
        // never reach metres.
        if (next == i) break;
        // A gap is stored at its lower point, so going back from 5 to 4 uses entry 4.
        d += segLen[size_t(dir > 0 ? i : next)];
        i = next;
    }
    return i;
}

// Slow enough for the tightest bend within braking distance.
float Autopilot::TargetSpeed(int from, float speed) const
{
    const float look = 20.f + speed * 2.f;
    float target = maxSpeed;
    int i = from;
    for (float d = 0.f; d < look; d += 4.f)
    {
        const int a = Ahead(i, 4.f), b = Ahead(a, 8.f);
        const Ogre::Vector2 u = (path[size_t(a)] - path[size_t(i)]).normalisedCopy(),
                            v = (path[size_t(b)] - path[size_t(a)]).normalisedCopy();
        const float turn = std::acos(std::clamp(u.dotProduct(v), -1.f, 1.f)); // radians over ~8 m
        // From v² = a·r with r = 8 / turn: a turn of 0.5 rad at 4.5 m/s² allows about 8.5 m/s.
        // Nearly straight stretches are skipped, which also avoids dividing by zero.
        if (turn > 1e-3f) target = std::min(target, std::sqrt(lateralAccel * 8.f / turn));
        i = a;
    }
    return std::max(minSpeed, target);
}

DriveKeys Autopilot::Drive(const Ogre::Vector2& pos, const Ogre::Vector2& heading, float speed)
{
    const int i = Nearest(pos);
    if (dir == 0)
    {
        const Ogre::Vector2 along = path[size_t(Wrap(i + 1))] - path[size_t(i)];
        dir = along.dotProduct(heading) >= 0.f ? 1 : -1;
    }
    else if (i != last)
    {
        // Signed progress, the short way round.
        const int n = int(path.size());
        int steps = i - last;
        if (looped && steps > n / 2) steps -= n;
        // With 100 points on a loop, going from 98 to 1 gives -97, which becomes 3 steps forward.
        if (looped && steps < -n / 2) steps += n;
        const float step = length / float(n);
        travelled += float(steps * dir) * step;
    }
    last = i;
    offLine = pos.distance(path[size_t(i)]);

    DriveKeys k;
    // The aim point moves out with speed, 14 m at 20 m/s.
    const Ogre::Vector2 target = path[size_t(Ahead(i, 5.f + 0.45f * std::max(speed, 0.f)))];
    Ogre::Vector2 to = target - pos;
    if (to.squaredLength() > 1e-6f)
    {
        to.normalise();
        const Ogre::Vector2 h = heading.normalisedCopy();
        // Render axes, y up: positive is to the left of the heading.
        const float leftness = h.y * to.x - h.x * to.y;
        const float angle = std::atan2(leftness, h.dotProduct(to));
        const float dead = 0.02f;
        k.left = angle > dead;
        k.right = angle < -dead;
    }
    const float want = TargetSpeed(i, speed);
    k.throttle = speed < want - 0.3f;
    // Between the two limits neither key is down: for a wanted 20 m/s, throttle below 19.7 and
    // brake above 21.5.
    k.brake = speed > want + 1.5f;
    return k;
}

std::vector<Ogre::Vector2> RoadLine(const SplineRoad& road)
{
    std::vector<Ogre::Vector2> line;
    const int n = road.getNumPoints(), segs = road.isLooped ? n : n - 1;
    for (int s = 0; s < segs; ++s)
    {
        const int steps = std::max(1, int(road.GetSegLen(s) / 1.5f));
        // Stops short of the segment's end, which is the next segment's start and would otherwise
        // be entered twice.
        for (int k = 0; k < steps; ++k)
        {
            const Ogre::Vector3 p = road.Interpolate(s, float(k) / float(steps));
            line.emplace_back(p.x, p.z);
        }
    }
    return line;
}

DriveKeys DriveCar(Autopilot& a, const CARDYNAMICS& d)
{
    // the simulation's x, y ground plane is the render x, -z one
    const Vec3 p = d.GetPosition(), f = RotateVector(d.GetOrientation(), {1, 0, 0});
    return a.Drive({float(p.x), float(-p.y)}, {float(f.x), float(-f.y)}, float(d.GetForwardSpeed()));
}
} // namespace e2e
