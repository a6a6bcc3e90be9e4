/*
 * Checks the spline arithmetic of SplineRoad on small roads whose results can be worked out by
 * hand, then the angle and terrain helpers beside it. Line builds a straight road with points 10
 * apart along z, and the tests move points or change widths from there. A width written straight
 * into mP is followed by RecalcTangents before the width tangents are read.
 */
#include "RoadTestUtil.h"
#include "common/road/SplineMath.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;

void Line(SplineRoad& r, int n, bool looped)
{
    r.isLooped = looped;
    for (int i = 0; i < n; ++i) AddPoint(r, {0.f, 0.f, 10.f * i}, [](SplinePoint& p) { p.onTer = false; });
}
} // namespace

TEST(SplineMath, NeighboursWrapOnLoopsAndClampOnOpenRoads)
{
    SplineRoad looped, open;
    Line(looped, 5, true), Line(open, 5, false);
    EXPECT_EQ(looped.GetNext(4), 0);
    EXPECT_EQ(looped.GetPrev(0), 4);
    EXPECT_EQ(open.GetNext(4), 4);
    EXPECT_EQ(open.GetPrev(0), 0);
    EXPECT_EQ(open.GetNext(2), 3);
}

TEST(SplineMath, TangentsAreHalfTheNeighbourDifference)
{
    SplineRoad r;
    Line(r, 4, false);
    // The end point counts as its own next neighbour, so its width tangent is (11 - 7) / 2 = 2.
    // Point 2 lies between widths 7 and 11 and gets 2 as well.
    r.mP[3].width = 11.f;
    r.RecalcTangents();
    EXPECT_EQ(r.mP[1].tan, Ogre::Vector3(0, 0, 10));
    EXPECT_EQ(r.mP[0].tan, Ogre::Vector3(0, 0, 5)); // open end: half the one-sided difference
    EXPECT_FLOAT_EQ(r.mP[3].wtan, 2.f);
    EXPECT_FLOAT_EQ(r.mP[2].wtan, 2.f);

    SplineRoad one;
    Line(one, 1, true);
    one.mP[0].tan = {1, 2, 3};
    one.MovePoint(0, {5, 0, 0});
    EXPECT_EQ(one.mP[0].tan, Ogre::Vector3(1, 2, 3)); // fewer than 2 points: unchanged
}

TEST(SplineMath, HermiteInterpolation)
{
    SplineRoad r;
    Line(r, 5, false);
    EXPECT_EQ(r.Interpolate(1, 0.f), r.mP[1].pos);
    EXPECT_EQ(r.Interpolate(1, 1.f), r.mP[2].pos);
    // Both tangents are 10 here and their weights at 0.5 are 0.125 and -0.125, so they cancel and
    // leave the middle of 10 and 20.
    EXPECT_NEAR(r.Interpolate(1, 0.5f).z, 15.f, 1e-4f);
    EXPECT_NEAR(r.GetSegLen(1), 10.f, 1e-4f);
    EXPECT_EQ(r.GetSegDelta(1, 0.f, 1.f), Ogre::Vector3(0, 0, 10));
    // curve: values against the Hermite basis by hand
    r.SetPos(2, {4.f, 0.f, 20.f});
    // The weights at 0.25 are 0.84375 and 0.15625 for the positions, 0.140625 and -0.046875 for
    // the tangents. The tangents are read from the road after the move, so only the polynomial is
    // checked here.
    const float t = 0.25f, t2 = t * t, t3 = t2 * t;
    const Ogre::Vector3 expect = r.mP[1].pos * (2 * t3 - 3 * t2 + 1) + r.mP[2].pos * (3 * t2 - 2 * t3) +
                                 r.mP[1].tan * (t3 - 2 * t2 + t) + r.mP[2].tan * (t3 - t2);
    EXPECT_TRUE(r.Interpolate(1, t).positionEquals(expect, 1e-5f));
    // widths follow the same polynomial
    r.mP[2].width = 9.f;
    r.RecalcTangents();
    EXPECT_FLOAT_EQ(r.InterpWidth(1, 1.f), 9.f);
    EXPECT_GT(r.InterpWidth(1, 0.5f), 7.f);
    // beyond 0..1 the polynomial goes on (skirts)
    EXPECT_LT(r.Interpolate(0, -0.1f).z, 0.f);
}

TEST(SplineMath, Angles)
{
    struct Case
    {
        float x, y, angle;
    };
    // The angle grows towards negative y and stays within 0 to 2 pi: (0, 1) gives 3 pi / 2, not
    // -pi / 2. The zero vector gives 0.
    const Case cases[] = {{0, -1, kPi / 2}, {0, 1, 3 * kPi / 2}, {-1, 0, kPi}, {1, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) EXPECT_NEAR(GetAngle(c.x, c.y), c.angle, 1e-6f) << c.x << " " << c.y;
    EXPECT_TRUE(DirFromAngles(90, 0).positionEquals({0, 0, -1}, 1e-6f));
    EXPECT_TRUE(DirFromAngles(0, 90).positionEquals({0, 1, 0}, 1e-6f));
    EXPECT_TRUE(DirFromAngles(0, 0).positionEquals({1, 0, 0}, 1e-6f));
}

TEST(SplineMath, TerrainQueries)
{
    SplineRoad r;
    EXPECT_EQ(r.TerrainHeightAt({3, 7, 9}), 0.f); // no terrain
    // The terrain ends at 100, so the query at x = 500 gets no sample and falls back to the
    // point's y.
    FuncTerrain slope([](float x, float) { return 0.5f * x; }, 100.f);
    r.Setup("", 1.f, &slope, nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(r.TerrainHeightAt({10, 0, 0}), 5.f);
    EXPECT_FLOAT_EQ(r.TerrainHeightAt({500, 7, 0}), 7.f); // outside: its own height
    const Ogre::Vector3 n = TerrainNormalAt(slope, 0, 0, 1);
    EXPECT_TRUE(n.positionEquals(Ogre::Vector3(-0.5f, 1, 0).normalisedCopy(), 1e-5f)) << n;
    EXPECT_NEAR(TerrainAngleAt(slope, 0, 0, 1), std::atan(0.5f) * 180.f / kPi, 1e-3f);
}
