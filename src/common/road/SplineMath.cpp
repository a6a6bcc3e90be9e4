/*
 * Supplies the curve and angle calculations the road is built from: directions, terrain normals,
 * and position, width and length along a segment. Each segment is a cubic Hermite curve between a
 * point and its next neighbour, using tangents stored in the points. RecalcTangents must therefore
 * run after a position or width changes and before anything is interpolated. The terrain helpers
 * only read heights.
 */
#include "common/road/SplineMath.h"
#include "common/road/RoadTerrain.h"
#include "common/road/SplineRoad.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.f;
} // namespace

float GetAngle(float x, float y)
{
    if (x == 0.f && y == 0.f) return 0.f;
    float a = std::atan2(-y, x);
    if (a < 0.f) a += 2.f * kPi;
    // A tiny negative angle plus 2 pi can round to exactly 2 pi, which would break the half-open
    // range, so it becomes 0.
    return a >= 2.f * kPi ? 0.f : a;
}

Ogre::Vector3 DirFromAngles(float yaw, float pitch)
{
    const float y = yaw * kDeg, p = pitch * kDeg;
    return {std::cos(y) * std::cos(p), std::sin(p), -std::sin(y) * std::cos(p)};
}

Ogre::Vector3 TerrainNormalAt(const RoadTerrain& ter, float x, float z, float c)
{
    auto at = [&](float px, float pz)
    {
        float h = 0.f; // kept outside the terrain
        ter.SampleHeight(px, pz, h);
        return Ogre::Vector3(px, h, pz);
    };
    Ogre::Vector3 u = (at(x - c, z) - at(x + c, z)).normalisedCopy();
    Ogre::Vector3 v = (at(x, z - c) - at(x, z + c)).normalisedCopy();
    // On flat ground u is -x and v is -z, whose cross product points down, hence the minus sign.
    // The step c must not be zero, or both differences vanish.
    return -u.crossProduct(v).normalisedCopy();
}

float TerrainAngleAt(const RoadTerrain& ter, float x, float z, float c)
{
    // Rounding can push y just past 1, where acos would return NaN.
    const float y = std::clamp(TerrainNormalAt(ter, x, z, c).y, -1.f, 1.f);
    return std::acos(y) / kDeg;
}

// Neighbours along the chain

int SplineRoad::GetNext(int i) const
{
    const int n = getNumPoints();
    // An open road stops at its last point, which is then its own neighbour; a looped one wraps to
    // 0.
    return isLooped ? (i + 1) % n : std::min(i + 1, n - 1);
}

int SplineRoad::GetPrev(int i) const
{
    const int n = getNumPoints();
    return isLooped ? (i - 1 + n) % n : std::max(i - 1, 0);
}

void SplineRoad::RecalcTangents()
{
    const int n = getNumPoints();
    if (n < 2) return;
    for (int i = 0; i < n; ++i)
    {
        const SplinePoint &nx = mP[GetNext(i)], &pv = mP[GetPrev(i)];
        // Half the distance between both neighbours. At the end of an open road one neighbour is
        // the point itself, so the tangent is half the single step.
        mP[i].tan = (nx.pos - pv.pos) * 0.5f;
        mP[i].wtan = (nx.width - pv.width) * 0.5f;
    }
}

void SplineRoad::SetPos(int i, const Ogre::Vector3& p)
{
    assert(i >= 0 && i < getNumPoints());
    mP[i].pos = p;
    RecalcTangents();
}

namespace
{
template <class T> T Hermite(float t, const T& a, const T& b, const T& ta, const T& tb)
{
    // Values of t outside 0..1 extend the curve past its ends, which the skirt rows use.
    const float t2 = t * t, t3 = t2 * t;
    const float h1 = 2.f * t3 - 3.f * t2 + 1.f, h2 = 3.f * t2 - 2.f * t3, h3 = t3 - 2.f * t2 + t,
                h4 = t3 - t2;
    return a * h1 + b * h2 + ta * h3 + tb * h4;
}
} // namespace

Ogre::Vector3 SplineRoad::Interpolate(int seg, float t) const
{
    assert(seg >= 0 && seg < getNumPoints());
    const SplinePoint &a = mP[seg], &b = mP[GetNext(seg)];
    // Returning the stored points at both ends makes neighbouring segments share exactly the same
    // position, free of rounding.
    if (t == 0.f) return a.pos;
    if (t == 1.f) return b.pos;
    return Hermite(t, a.pos, b.pos, a.tan, b.tan);
}

float SplineRoad::InterpWidth(int seg, float t) const
{
    assert(seg >= 0 && seg < getNumPoints());
    const SplinePoint &a = mP[seg], &b = mP[GetNext(seg)];
    if (t == 0.f) return a.width;
    if (t == 1.f) return b.width;
    return Hermite(t, a.width, b.width, a.wtan, b.wtan);
}

Ogre::Vector3 SplineRoad::GetSegDelta(int seg, float t0, float t1) const
{
    return Interpolate(seg, t1) - Interpolate(seg, t0);
}

float SplineRoad::GetSegLen(int seg) const
{
    float len = 0.f;
    Ogre::Vector3 prev = Interpolate(seg, 0.f);
    for (int k = 1; k <= 5; ++k)
    {
        // Adds up five straight chords, so a curve comes out slightly short. The last one uses 1
        // itself to hit the end point exactly.
        const Ogre::Vector3 p = Interpolate(seg, k == 5 ? 1.f : k * 0.2f);
        len += prev.distance(p);
        prev = p;
    }
    return len;
}

bool SplineRoad::IsPipe(int seg) const
{
    const int n = getNumPoints();
    // One round end is enough, so segments changing between flat and pipe count as pipes too.
    return mP[seg].pipe > 0.f || mP[(seg + 1) % n].pipe > 0.f;
}

float SplineRoad::TerrainHeightAt(const Ogre::Vector3& p) const
{
    return terrain ? terrain->HeightAt(p) : 0.f;
}
