/*
 * Builds small roads and checks the checkpoint list that UpdateChecks derives from their points:
 * radii, positions, summed distances for both driving directions and the first checkpoint's index.
 * The checkpoint tests fill the points through WithChecks and call UpdateChecks again after a
 * change, since editing mP directly leaves the list as it was. The later tests cover how Insert
 * shifts the active point and how points take their height from a terrain.
 */
#include "RoadTestUtil.h"
#include <gtest/gtest.h>

namespace
{
// Points on a line 100 m apart; chkR 0 means no checkpoint.
void WithChecks(SplineRoad& r, const std::vector<float>& chkR,
                const std::function<void(int, SplinePoint&)>& fill = {})
{
    for (size_t i = 0; i < chkR.size(); ++i)
        AddPoint(r, {100.f * i, 0.f, 0.f},
                 [&](SplinePoint& p)
                 {
                     p.onTer = false, p.width = 8.f, p.chkR = chkR[i];
                     // Runs after the defaults, so a test can override them for a single point.
                     if (fill) fill(static_cast<int>(i), p);
                 });
}
} // namespace

TEST(RoadChecks, RadiusIsAMultipleOfTheWidth)
{
    SplineRoad r;
    WithChecks(r, {2.f, 0.f, 1.f});
    r.UpdateChecks();
    ASSERT_EQ(r.mChks.size(), 2u);
    // chkR 2 times width 8 gives 16. The point with chkR 0 makes no entry, so mChks[1] belongs to
    // point 2, at x 200.
    EXPECT_FLOAT_EQ(r.mChks[0].r, 16.f);
    EXPECT_FLOAT_EQ(r.mChks[0].r2, 256.f);
    EXPECT_EQ(r.mChks[1].pos, Ogre::Vector3(200, 0, 0));
}

TEST(RoadChecks, PipeCheckpointsMoveToThePipeCentreAfterARebuild)
{
    SplineRoad r;
    WithChecks(r, {0.f, 2.f, 0.f, 0.f},
               [](int i, SplinePoint& p)
               {
                   p.pipe = 1.f;
                   p.onPipe = i == 3 ? 2 : 0;
               });
    r.UpdateChecks();
    EXPECT_FLOAT_EQ(r.mChks[0].r, 16.f); // no normals before a rebuild
    RebuildAll(r);
    r.UpdateChecks();
    ASSERT_EQ(r.mChks.size(), 1u);
    // On a full pipe the radius is half of the earlier 16, and the centre lies half the width, 8 /
    // 2 = 4, along the point's normal.
    EXPECT_FLOAT_EQ(r.mChks[0].r, 8.f);
    const Ogre::Vector3 n = r.Lod0Normals()[1];
    EXPECT_TRUE(r.mChks[0].pos.positionEquals(r.mP[1].pos + n * 4.f, 1e-4f)) << r.mChks[0].pos;
    EXPECT_NEAR(n.y, 1.f, 1e-4f);
    // a single checkpoint
    EXPECT_FLOAT_EQ(r.mChks[0].dist[0], 10.f);
    EXPECT_FLOAT_EQ(r.chksRoadLen, 0.f);
}

TEST(RoadChecks, DrivingOrderAndReverseOrder)
{
    // five checkpoints 100 m apart, iDir -1, first at 0
    SplineRoad r;
    WithChecks(r, {1.f, 1.f, 1.f, 1.f, 1.f});
    r.iDir = -1;
    r.mP[0].chk1st = true;
    r.UpdateChecks();
    EXPECT_EQ(r.iChkId1, 0);
    EXPECT_EQ(r.iChkId1Rev, 1);
    // forward walks 0, 4, 3, 2, 1: steps 400, 100, 100, 100 plus the radius of the k-th entry (8)
    const float fwd[5] = {408.f, 516.f, 624.f, 732.f, 732.f};
    // reverse walks 1, 2, 3, 4, 0: steps 100, 100, 100, 400
    const float rev[5] = {108.f, 216.f, 324.f, 732.f, 732.f};
    // The index k counts steps of the walk, not checkpoints by position: forward sums 400 + 8 =
    // 408, then adds 108 per step up to 732, and the last entry repeats the total.
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_FLOAT_EQ(r.mChks[k].dist[0], fwd[k]) << k;
        EXPECT_FLOAT_EQ(r.mChks[k].dist[1], rev[k]) << k;
    }
    EXPECT_FLOAT_EQ(r.chksRoadLen, 732.f);
}

TEST(RoadChecks, LaterFirstFlagWinsAndEmptyKeepsOldValues)
{
    SplineRoad r;
    WithChecks(r, {1.f, 1.f, 1.f});
    r.mP[0].chk1st = r.mP[2].chk1st = true;
    r.iDir = 1;
    r.UpdateChecks();
    EXPECT_EQ(r.iChkId1, 2);
    // The reverse start is the neighbour against iDir: 2 - 1 = 1 here, and 0 + 1 = 1 with iDir -1
    // in the test above.
    EXPECT_EQ(r.iChkId1Rev, 1);
    const float len = r.chksRoadLen;
    for (auto& p : r.mP) p.chkR = 0.f;
    r.UpdateChecks();
    EXPECT_TRUE(r.mChks.empty());
    EXPECT_EQ(r.iChkId1Rev, 1);
    EXPECT_EQ(r.chksRoadLen, len);
}

TEST(RoadPoints, InsertionKinds)
{
    SplineRoad r;
    r.isLooped = false;
    AddPoint(r, {0, 0, 0}, [](SplinePoint& p) { p.onTer = false; });
    AddPoint(r, {10, 0, 0}, [](SplinePoint& p) { p.onTer = false; });
    EXPECT_EQ(r.activePoint, 1);
    EXPECT_EQ(r.vSegs.size(), r.mP.size());

    r.activePoint = -1;
    r.templatePoint.pos = {-5, 0, 0};
    r.Insert(1); // nothing chosen: before the first
    EXPECT_EQ(r.mP[0].pos, Ogre::Vector3(-5, 0, 0));
    EXPECT_EQ(r.activePoint, -1);

    r.activePoint = 1; // the point at 0
    r.mP[1].mYaw = 10.f, r.mP[2].mYaw = 30.f, r.mP[2].pipe = 1.f;
    // Taken before the insertion, which shifts the indices of the points behind it.
    const Ogre::Vector3 mid = r.Interpolate(1, 0.5f);
    r.Insert(2);
    ASSERT_EQ(r.getNumPoints(), 4);
    EXPECT_EQ(r.mP[2].pos, mid);
    // Halfway between yaw 10 and 30; the pipe value likewise blends 0 and 1 to 0.5.
    EXPECT_FLOAT_EQ(r.mP[2].mYaw, 20.f);
    EXPECT_FLOAT_EQ(r.mP[2].pipe, 0.5f);
    EXPECT_EQ(r.activePoint, 1);

    r.Insert(0);
    EXPECT_EQ(r.activePoint, -1);
    EXPECT_EQ(r.rebuildFrom, -1); // a full rebuild follows
    EXPECT_EQ(r.vSegs.size(), r.mP.size());
}

TEST(RoadPoints, OnTerrainPointsSitOnTheTerrain)
{
    FuncTerrain ter([](float x, float) { return x * 0.1f; });
    SplineRoad r;
    r.Setup("", 1.f, &ter, nullptr, nullptr, 0);
    AddPoint(r, {50, 99, 0});
    // The terrain gives 50 * 0.1 = 5 and the road lies 0.1 above it; the passed height 99 is
    // dropped.
    EXPECT_FLOAT_EQ(r.mP[0].pos.y, 5.1f);
    r.MovePoint(0, {10, 0, 0});
    // MovePoint takes an offset: x becomes 60, so the height is 6 + 0.1.
    EXPECT_FLOAT_EQ(r.mP[0].pos.y, 6.1f);
    AddPoint(r, {50, 99, 0}, [](SplinePoint& p) { p.onTer = false; });
    EXPECT_FLOAT_EQ(r.mP[1].pos.y, 99.f);
}
