/*
 * Finds the height and slope of the ground under a world position. A point is first turned into a
 * grid square and checked against the grid, and only then are corner samples read. Slopes are
 * built from four such height lookups.
 */
#include "Terra.h"
#include <OgreMath.h>
#include <cmath>

namespace Ogre
{
Terra::GridPos Terra::gridPosition(float x, float z) const
{
    // Everything below zero becomes -1, which the unsigned compare in insideGrid sees as
    // 4294967295 and rejects.
    auto cell = [](float v) { return v < 0.f ? int32_t(-1) : int32_t(std::floor(v)); };
    const float fx = std::floor((x - mTerrainOrigin.x) * mXZInvDimensions.x * float(mWidth));
    const float fz = std::floor((z - mTerrainOrigin.z) * mXZInvDimensions.y * float(mDepth));
    return {cell(fx), cell(fz)};
}

bool Terra::insideGrid(GridPos g) const
{
    // unsigned compare: -1 is outside; the last row and column are never inside
    return mWidth > 1 && mDepth > 1 && uint32_t(g.x) < mWidth - 1 && uint32_t(g.z) < mDepth - 1;
}

bool Terra::isInside(const Vector3& p) const { return insideGrid(gridPosition(p.x, p.z)); }

// Writes only p.y, and leaves it as it was when the point is outside.
bool Terra::sampleHeight(Vector3& p) const
{
    const GridPos g = gridPosition(p.x, p.z);
    if (!insideGrid(g)) return false;

    const float wx = float(g.x) / float(mWidth) * mXZDimensions.x + mTerrainOrigin.x;
    const float wz = float(g.z) / float(mDepth) * mXZDimensions.y + mTerrainOrigin.z;
    const float fx = (p.x - wx) * float(mWidth) * mXZInvDimensions.x;
    const float fz = (p.z - wz) * float(mDepth) * mXZInvDimensions.y;

    // the square is split along its diagonal from (x, z) to (x + 1, z + 1)
    const float h00 = sample(g.x, g.z), h11 = sample(g.x + 1, g.z + 1);
    float a, b;
    // With corners h00 = 1, (x + 1, z) = 3, h11 = 5 and fx = 0.75, fz = 0.25, the else branch
    // gives a = 2, b = 2 and a height of 1.5 + 0.5 + 1 = 3 above the origin.
    if (fz > fx)
    {
        b = sample(g.x, g.z + 1) - h00;
        a = h11 - b - h00;
    }
    else
    {
        a = sample(g.x + 1, g.z) - h00;
        b = h11 - a - h00;
    }
    p.y = a * fx + b * fz + h00 + mTerrainOrigin.y;
    return true;
}

float Terra::heightAtXZ(float x, float z) const
{
    // The 0 stays when sampleHeight fails, so outside the grid the result is 0, whatever the
    // origin's height.
    Vector3 p(x, 0.f, z);
    sampleHeight(p);
    return p.y;
}

float Terra::slopeAngle(float x, float z, float d) const
{
    const Vector3 p1(x - d, heightAtXZ(x - d, z), z), p2(x + d, heightAtXZ(x + d, z), z);
    const Vector3 p3(x, heightAtXZ(x, z - d), z - d), p4(x, heightAtXZ(x, z + d), z + d);
    const Vector3 a = (p1 - p2).normalisedCopy(), b = (p3 - p4).normalisedCopy();
    // On flat ground a points to -x and b to -z, so their cross product points down; the minus
    // turns it up and the angle is 0.
    const Vector3 n = (-a.crossProduct(b)).normalisedCopy();
    return Radian(std::acos(Math::Clamp(n.y, -1.f, 1.f))).valueDegrees();
}
}  // namespace Ogre
