#include "RoadTestUtil.h"
#include <gtest/gtest.h>

namespace
{
// A road of one short built segment whose LOD points all lie at z = 0 .. 1.
void OneSegment(SplineRoad& r, FakeCamera& cam)
{
    r.Setup("", 1.f, nullptr, nullptr, &cam, 0);
    r.isLooped = false;
    AddPoint(r, {0, 0, 0});
    AddPoint(r, {0, 0, 1});
    RebuildAll(r);
    ASSERT_FALSE(r.vSegs[0].empty);
}

int ShownLod(const RoadSeg& s)
{
    int shown = -1, count = 0;
    for (int j = 0; j < 4; ++j)
        if (s.lodVis[j]) shown = j, ++count;
    return count > 1 ? -2 : shown;
}
} // namespace

TEST(RoadLod, DistanceBands)
{
    FakeCamera cam;
    cam.n = {0, 0, 1}; // distance in front of the plane is z + d
    SplineRoad r;
    OneSegment(r, cam);
    struct Case
    {
        float dist, bias;
        int lod;
    };
    const Case cases[] = {{39.9f, 1, 0}, {40.f, 1, 1},  {79.f, 1, 1},    {80.f, 1, 2},   {139.f, 1, 2},
                          {140.f, 1, 3}, {999.f, 1, 3}, {1000.f, 1, -1}, {-799.f, 1, 0}, {-801.f, 1, -1},
                          {79.f, 2, 0},  {80.f, 2, 1},  {1999.f, 2, 3}};
    for (const auto& c : cases)
    {
        cam.d = c.dist; // nearest LOD point (z = 0) is c.dist in front
        r.UpdateLodVisibility(c.bias, false);
        EXPECT_EQ(ShownLod(r.vSegs[0]), c.lod) << c.dist << " bias " << c.bias;
    }
    cam.d = 500.f;
    r.UpdateLodVisibility(1.f, true);
    EXPECT_EQ(ShownLod(r.vSegs[0]), 0);
    EXPECT_EQ(r.st.iVis, 1);
    EXPECT_EQ(r.st.iTris, r.vSegs[0].nTri[0]);
    EXPECT_GT(r.st.iTris, 0);
}

// A split view picks from its own camera; a half-height picture takes the coarser levels at
// half the distance, while the nearest and farthest reach stay where a whole window has them.
TEST(RoadLod, AnotherCameraWithBandScale)
{
    FakeCamera own, view;
    own.n = view.n = {0, 0, 1};
    own.d = 5000.f;  // the road's own camera sees it beyond its reach: nothing shown from there
    SplineRoad r;
    OneSegment(r, own);
    struct Case
    {
        float dist, bias, scale;
        int lod;
    };
    const Case cases[] = {{19.9f, 1, 0.5f, 0},   {20.f, 1, 0.5f, 1},   {39.f, 1, 0.5f, 1},  {40.f, 1, 0.5f, 2},
                          {70.f, 1, 0.5f, 3},    {999.f, 1, 0.5f, 3},  {1000.f, 1, 0.5f, -1},
                          {-799.f, 1, 0.5f, 0},  {-801.f, 1, 0.5f, -1}, {39.9f, 1, 1, 0},   {40.f, 1, 1, 1},
                          {39.9f, 2, 0.5f, 0},   {40.f, 2, 0.5f, 1},   {1999.f, 2, 0.5f, 3}};
    for (const auto& c : cases)
    {
        view.d = c.dist;
        r.UpdateLodVisibility(view, c.bias, c.scale);
        EXPECT_EQ(ShownLod(r.vSegs[0]), c.lod) << c.dist << " bias " << c.bias << " scale " << c.scale;
    }
    r.UpdateLodVisibility(1.f, false);
    EXPECT_EQ(ShownLod(r.vSegs[0]), -1) << "the road's own camera picks from itself";
}

TEST(RoadLod, NoCameraChangesNothing)
{
    FakeCamera cam;
    SplineRoad r;
    OneSegment(r, cam);
    const int before = ShownLod(r.vSegs[0]);
    cam.present = false;
    cam.d = 5000.f;
    r.UpdateLodVisibility(1.f, false);
    EXPECT_EQ(ShownLod(r.vSegs[0]), before);
}

TEST(RoadLod, RacingLineShowsOnlyNearTheNextCheckpoint)
{
    FakeCamera cam;
    cam.d = 10.f;
    SplineRoad r;
    r.Setup("", 1.f, nullptr, nullptr, &cam, 100);
    r.type = RoadType::RacingLine;
    r.isLooped = false;
    r.merge = true;
    for (int i = 0; i < 12; ++i)
        AddPoint(r, {0, 0, 1.f * i}, [&](SplinePoint& p) { p.onTer = false, p.nCk = i; });
    r.iCurChk = 5;
    RebuildAll(r);
    std::vector<int> shown;
    for (int i = 0; i < 12; ++i)
        if (!r.vSegs[i].empty && r.vSegs[i].lodVis[0]) shown.push_back(i);
    EXPECT_EQ(shown, std::vector<int>({4, 5, 6, 7, 8}));
}
