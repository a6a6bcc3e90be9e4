/*
 * Builds small artificial roads and compares the resulting geometry, segment data, statistics and
 * pace samples with numbers worked out by hand. Straight lays the points along +z, Recorder hooks
 * onGroup and stores a copy of each finished group, and the tests read those copies back by level
 * of detail through At. The recorder has to be attached before the rebuild and stay alive during
 * it, because the callback holds its address. Segment i starts at point i, which is why many
 * checks use the same index for both.
 */
#include "RoadTestUtil.h"
#include "common/grid/Grid.h"
#include <gtest/gtest.h>
#include <cmath>
#include <map>

namespace
{
// Held by value: onGroup passes references, and the tests look at the groups after the build has
// returned.
struct Seen
{
    int lod;
    RoadGroup g;
    RoadSegFlags f;
    RoadGroupTris t;
};

// Records every finished group of a rebuild.
struct Recorder
{
    std::vector<Seen> all;
    explicit Recorder(SplineRoad& r)
    {
        // Captures this, so a Recorder must not be copied or moved while the road can still build.
        // It also takes the place of any callback set earlier.
        r.onGroup = [this](int lod, const RoadGroup& g, const RoadSegFlags& f, const RoadGroupTris& t) {
            all.push_back({lod, g, f, t});
        };
    }
    // The pointers lead into all, so they hold only until the next group is recorded or the list
    // is cleared. Call it after the rebuild.
    std::vector<const Seen*> At(int lod) const
    {
        std::vector<const Seen*> v;
        for (const auto& s : all)
            if (s.lod == lod) v.push_back(&s);
        return v;
    }
};

// Points along +z, spacing apart, with fill applied to each.
void Straight(SplineRoad& r, int n, float spacing, bool looped,
              const std::function<void(int, SplinePoint&)>& fill = {})
{
    r.isLooped = looped;
    for (int i = 0; i < n; ++i)
        AddPoint(r, {0.f, 0.f, spacing * i},
                 [&](SplinePoint& p)
                 {
                     // The default fill is empty, and calling an empty std::function throws.
                     if (fill) fill(i, p);
                 });
}

bool Finite(const std::vector<Ogre::Vector3>& v)
{
    // An empty list counts as finite, so a test that needs geometry must check for that
    // separately.
    for (const auto& p : v)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}
} // namespace

TEST(RoadRebuild, OpenRoadsBuildOneSegmentLessThanLoops)
{
    for (bool looped : {false, true})
    {
        SplineRoad r;
        Recorder rec(r);
        Straight(r, 5, 20.f, looped);
        EXPECT_TRUE(RebuildAll(r));
        std::vector<int> segs;
        for (const Seen* s : rec.At(0)) segs.push_back(s->f.seg);
        // Five points give segments 0 to 3 on an open road; a loop adds segment 4, which leads
        // back to point 0.
        EXPECT_EQ(segs, looped ? std::vector<int>({0, 1, 2, 3, 4}) : std::vector<int>({0, 1, 2, 3}));
        EXPECT_EQ(rec.At(3).size(), segs.size());
        // There is one entry per point in both cases, so on the open road the last one exists
        // without geometry.
        EXPECT_EQ(r.vSegs.size(), 5u);
    }
}

TEST(RoadRebuild, WidthAndLengthStepsPerLod)
{
    SplineRoad r;
    Recorder rec(r);
    Straight(r, 3, 100.f, false, [](int, SplinePoint& p) { p.onTer = false; });
    RebuildAll(r);
    // 100 m: 104, 52, 26 and 13 length steps (rounded up to the width-step multiple, a full one more)
    const int widthSteps[4] = {8, 4, 2, 1}, lengthSteps[4] = {104, 52, 26, 13};
    for (int lod = 0; lod < 4; ++lod)
    {
        const auto groups = rec.At(lod);
        ASSERT_EQ(groups.size(), 2u);
        const RoadGroup& g = groups[0]->g;
        // N length steps need N + 1 rows, and a skirt row at each end makes N + 3.
        EXPECT_EQ(g.surfRows, lengthSteps[lod] + 3) << lod;
        for (int s : g.rowSteps) ASSERT_EQ(s, widthSteps[lod]) << lod;
        EXPECT_EQ(g.surf.pos.size(), size_t((lengthSteps[lod] + 3) * (widthSteps[lod] + 1)));
        // At the finest level 107 rows of 9 vertices make 963. Between them lie 106 bands of 8
        // quads with 6 indices each, 5088 in all.
        EXPECT_EQ(groups[0]->t.surf.size(), size_t((lengthSteps[lod] + 2) * widthSteps[lod] * 6));
    }
}

TEST(RoadRebuild, PipesWidenStepsAndSpanTheCircle)
{
    for (float pipe : {1.f, 0.5f})
    {
        SplineRoad r;
        Recorder rec(r);
        Straight(r, 4, 30.f, false,
                 [&](int, SplinePoint& p) { p.onTer = false, p.pipe = pipe, p.width = 10.f; });
        RebuildAll(r);
        const Seen* s = rec.At(0)[1];
        // A full pipe gets 8 * 5 = 40 steps around and a half pipe 8 * 3 = 24, so the curve stays
        // round.
        const int iw = static_cast<int>(8 * (1 + 4 * pipe));
        ASSERT_EQ(s->g.rowSteps[1], iw);
        EXPECT_TRUE(s->f.isPipe);
        const auto& pos = s->g.surf.pos;
        const size_t row0 = iw + 1; // first vertex of row 0 (after the skirt row)
        const Ogre::Vector3 centre = r.mP[1].pos;
        // The middle vertex of a row is the bottom of the pipe and lies on the road point itself;
        // for 40 steps that is vertex 41 + 20 = 61.
        EXPECT_TRUE(pos[row0 + iw / 2].positionEquals(centre, 1e-3f)) << pos[row0 + iw / 2];
        if (pipe == 1.f) // both edges meet at the top
        {
            EXPECT_NEAR(pos[row0].y - centre.y, 10.f, 1e-3f);
            EXPECT_NEAR(pos[row0 + iw].y - centre.y, 10.f, 1e-3f);
        }
        else // half pipe: edges at half height, half a width out
        {
            EXPECT_NEAR(pos[row0].y - centre.y, 5.f, 1e-3f);
            EXPECT_NEAR(std::abs(pos[row0].x - centre.x), 5.f, 1e-3f);
        }
    }
}

TEST(RoadRebuild, MergeGroupsCarryLengthOver)
{
    SplineRoad r;
    Recorder rec(r);
    r.merge = true;
    Straight(r, 9, 50.f, false);
    RebuildAll(r);
    std::vector<int> ends;
    for (const Seen* s : rec.At(0)) ends.push_back(s->f.seg);
    // 50 m segments, mergeLen 180: breaks at points 3 (200 m) and 7 (20 + 200 m)
    EXPECT_EQ(ends, std::vector<int>({2, 6, 7}));
    // 50 m become 50 + 8 - 2 = 56 steps, so 59 rows per segment and 177 for the group of three.
    const int rows = 50 + 8 - 50 % 8 + 3;
    EXPECT_EQ(rec.At(0)[0]->g.surfRows, 3 * rows);
    // A merged group keeps its geometry in its last segment; the others stay empty.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(r.vSegs[i].empty, i != 2 && i != 6 && i != 7) << i;
    EXPECT_EQ(r.st.mrgCnt, 3);
    EXPECT_EQ(r.vSegs[2].mrgLod, 1);
    EXPECT_EQ(r.vSegs[6].mrgLod, 3);
    EXPECT_GE(r.vSegs[2].lpos.size(), 3u * 6); // LOD points of all three segments
}

TEST(RoadRebuild, HolesCloseTheWalls)
{
    // off the terrain: walls and columns; point 2 is a hole
    SplineRoad r;
    Recorder rec(r);
    Straight(r, 5, 40.f, false, [](int i, SplinePoint& p) { p.onTer = false, p.idMtr = i == 2 ? -1 : 0; });
    RebuildAll(r);
    std::map<int, const Seen*> bySeg;
    for (const Seen* s : rec.At(0)) bySeg[s->f.seg] = s;
    EXPECT_EQ(bySeg.count(2), 0u); // no surface, walls or columns
    ASSERT_TRUE(bySeg.count(1) && bySeg.count(3));
    // The hole at segment 2 closes the wall on both sides of it, while the start of segment 1
    // stays open because the wall of segment 0 continues there.
    EXPECT_TRUE(bySeg[1]->f.wallEndClosed);
    EXPECT_FALSE(bySeg[1]->f.wallStartClosed);
    EXPECT_TRUE(bySeg[3]->f.wallStartClosed);
    const Seen& s1 = *bySeg[1];
    // Takes the skirt rows and the closing row off again, which leaves the number of length steps.
    // With 48 steps the walls would have 48 * 14 + 10 = 682 triangles.
    const int il = s1.g.surfRows - 3;
    EXPECT_EQ(s1.g.wallRows, il + 1);
    EXPECT_EQ(s1.g.wall.pos.size(), size_t(8 * (il + 1)));
    // 7 faces per ring pair, 4 triangles at the open start, 6 at the closed end
    EXPECT_EQ(s1.t.wall.size(), size_t((il * 7 * 2 + 4 + 6) * 3));
    EXPECT_EQ(s1.g.colCount, 1);
    EXPECT_EQ(s1.t.col.size(), size_t(4 * 2 * 3));
    EXPECT_TRUE(r.vSegs[2].empty);
}

TEST(RoadRebuild, OnTerrainSegmentsFollowTheTerrain)
{
    FuncTerrain flat([](float, float) { return 5.f; });
    SplineRoad r;
    Recorder rec(r);
    r.Setup("", 1.f, &flat, nullptr, nullptr, 0);
    Straight(r, 3, 30.f, false);
    RebuildAll(r);
    const Seen& s = *rec.At(0)[0];
    // A segment lying on the terrain has nothing underneath to close or to hold up.
    EXPECT_EQ(s.g.wallRows, 0);
    EXPECT_EQ(s.g.colCount, 0);
    const int iw = 8;
    for (int row = 1; row + 1 < s.g.surfRows; ++row) // rows 0..il; the skirt rows sit lower
        for (int w = 0; w <= iw; ++w)
        {
            const float y = s.g.surf.pos[row * (iw + 1) + w].y;
            // Inner vertices float 0.1 above the ground at 5, while the two border vertices are
            // only 0.015 above it.
            ASSERT_FLOAT_EQ(y, (w == 0 || w == iw) ? 5.015f : 5.1f) << row << " " << w;
        }
    EXPECT_LT(s.g.surf.pos[0].y, 5.015f);
}

TEST(RoadRebuild, ColumnsStandOnTheTerrain)
{
    FuncTerrain flat([](float, float) { return -20.f; });
    SplineRoad r;
    Grid grid;
    Recorder rec(r);
    r.Setup("", 1.f, &flat, nullptr, nullptr, 0);
    r.SetGrid(&grid);
    Straight(r, 3, 30.f, false, [](int, SplinePoint& p) { p.onTer = false, p.pos.y = 10.f; });
    RebuildAll(r);
    const RoadGroup& g = rec.At(0)[0]->g;
    // Two rings, each with one vertex more than the column has sides.
    ASSERT_EQ(g.col.pos.size(), size_t(2 * (r.colN + 1)));
    for (int j = 0; j <= r.colN; ++j)
    {
        EXPECT_NEAR(g.col.pos[j].y, 10.f - 0.8f, 1e-3f);      // top ring under the road
        EXPECT_FLOAT_EQ(g.col.pos[r.colN + 1 + j].y, -20.3f); // bottom ring in the ground
    }
    ASSERT_EQ(grid.mtrs.count("road_col"), 1u);
    size_t verts = 0;
    // The grid spreads the columns over cells, so all cells of the material are added up before
    // comparing.
    for (auto& c : grid.mtrs["road_col"].cells) verts += c.second.lod[0].pos.size();
    EXPECT_EQ(verts, 2 * g.col.pos.size()); // both segments' columns
}

TEST(RoadRebuild, StatisticsOfAFullRebuild)
{
    SplineRoad r;
    Straight(r, 3, 100.f, false,
             [](int i, SplinePoint& p)
             {
                 // Point 1 touches segments 0 and 1, and the pipe at point 2 touches 1 and 2. The
                 // shares below are weighted by length, not by number of segments.
                 p.onTer = i != 1;
                 p.width = 8.f;
                 p.pipe = i == 2 ? 0.5f : 0.f;
             });
    RebuildAll(r);
    // the last point of an open road has a segment to itself, which the statistics count too
    const float l0 = r.GetSegLen(0), l1 = r.GetSegLen(1), l2 = r.GetSegLen(2), total = l0 + l1 + l2;
    EXPECT_GT(l2, 0.f);
    EXPECT_NEAR(r.st.length, total, 1e-3f);
    EXPECT_NEAR(r.st.width, 8.f, 1e-4f);
    EXPECT_NEAR(r.st.onTer, (l0 + l1) / total * 100.f, 1e-3f); // segments touching a point off the terrain
    EXPECT_NEAR(r.st.pipes, (l1 + l2) / total * 100.f, 1e-3f);
    EXPECT_NEAR(r.st.onPipe, 0.f, 1e-6f);
    EXPECT_GT(r.st.height, 0.f);
}

TEST(RoadRebuild, RepeatedRebuildWithoutChangeDoesNothing)
{
    SplineRoad r;
    Straight(r, 4, 20.f, true);
    EXPECT_TRUE(RebuildAll(r));
    EXPECT_FALSE(r.rebuild);
    // The first build cleared the request, so this call finds nothing to do.
    EXPECT_FALSE(r.RebuildRoad());
    EXPECT_TRUE(r.RebuildRoad(false, true)); // forced
}

TEST(RoadRebuild, PartialRebuildAroundTheChosenPoint)
{
    SplineRoad r;
    Recorder rec(r);
    Straight(r, 10, 20.f, true);
    RebuildAll(r);
    // Drops the groups of the full build, so that only those of the partial one are counted.
    rec.all.clear();
    r.activePoint = 5;
    r.MovePoint(5, {1.f, 0.f, 0.f});
    r.RequestRebuild(false);
    // The return value tells whether the build was full; false here does not mean that nothing was
    // built.
    EXPECT_FALSE(r.RebuildRoad()); // not full
    std::vector<int> segs;
    for (const Seen* s : rec.At(0)) segs.push_back(s->f.seg);
    // Moving point 5 bends the segments touching it, 4 and 5, and one more on either side, since
    // the curve at points 4 and 6 depends on it too.
    EXPECT_EQ(segs, std::vector<int>({3, 4, 5, 6}));
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(r.vSegs[i].empty) << i;
}

TEST(RoadRebuild, AnglesOnlyWithMoreThanTwoPoints)
{
    SplineRoad two;
    two.isLooped = false;
    AddPoint(two, {0, 0, 0}, [](SplinePoint& p) { p.aType = AngleType::Auto; });
    AddPoint(two, {10, 0, 0}, [](SplinePoint& p) { p.aType = AngleType::Auto; });
    RebuildAll(two);
    // The same direction gives 90 degrees in the road below, so 0 shows that the angles were
    // skipped.
    EXPECT_EQ(two.mP[0].mYaw, 0.f);

    SplineRoad r;
    r.isLooped = false;
    for (int i = 0; i < 3; ++i)
        AddPoint(r, {10.f * i, 0, 0},
                 [&](SplinePoint& p)
                 {
                     p.aType = static_cast<AngleType>(i);
                     p.aYaw = 5.f, p.aRoll = 7.f;
                 });
    RebuildAll(r);
    EXPECT_FLOAT_EQ(r.mP[0].mYaw, 5.f); // manual
    EXPECT_FLOAT_EQ(r.mP[0].mRoll, 7.f);
    EXPECT_NEAR(r.mP[1].mYaw, 90.f, 1e-3f); // along +x
    EXPECT_FLOAT_EQ(r.mP[1].mRoll, 0.f);
    // 90 from the direction plus the stored 5; the roll is 0 plus 7.
    EXPECT_NEAR(r.mP[2].mYaw, 95.f, 1e-3f); // both: plus the stored angles
    EXPECT_FLOAT_EQ(r.mP[2].mRoll, 7.f);
}

TEST(RoadRebuild, ZeroLengthRoadsStayFinite)
{
    for (bool looped : {false, true})
    {
        SplineRoad r;
        Recorder rec(r);
        Straight(r, 4, 0.f, looped,
                 [](int i, SplinePoint& p) { p.onTer = false, p.pipe = i % 2 ? 0.5f : 0.f; });
        RebuildAll(r);
        r.RebuildRoadPace();
        EXPECT_EQ(r.st.length, 0.f);
        // Averages and shares are divided by the total length, which is 0 here.
        EXPECT_TRUE(std::isfinite(r.st.width) && std::isfinite(r.st.onTer) && std::isfinite(r.st.bnkAvg));
        // Without this the loop below would pass on an empty list.
        ASSERT_FALSE(rec.all.empty());
        for (const auto& s : rec.all)
        {
            ASSERT_TRUE(Finite(s.g.surf.pos) && Finite(s.g.surf.norm) && Finite(s.g.wall.pos));
            for (const auto& tc : s.g.surf.tc) ASSERT_TRUE(std::isfinite(tc.x) && std::isfinite(tc.y));
        }
        for (const auto& p : r.vPace) ASSERT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.pos.y));
    }
}

TEST(RoadRebuild, PaceSamples)
{
    for (int dir : {-1, 1})
    {
        SplineRoad r;
        r.iDir = dir;
        // 0 road, 1 and 2 holes, 3 road off the terrain (after the holes); 4 and 5 on a pipe
        Straight(r, 7, 48.f, false,
                 [](int i, SplinePoint& p)
                 {
                     p.onTer = false;
                     p.idMtr = (i == 1 || i == 2) ? -1 : 0;
                     p.onPipe = (i == 4 || i == 5) ? 1 : 0;
                 });
        RebuildAll(r);
        r.RebuildRoadPace();
        // 6 segments of 48 m at 12 m steps: 4 rounded up past a multiple of 2 -> 6 samples each
        const int k = 6;
        // Six segments with six samples each, so the first sample of segment i is at i * k.
        ASSERT_EQ(r.vPace.size(), 6u * k);
        const PacePoint& afterHoles = r.vPace[3 * k];
        EXPECT_EQ(afterHoles.airBefore, dir < 0 ? 1 : 0); // the hole before it closes the wall at -1 only
        EXPECT_EQ(r.vPace[0].airAfter, 1);                // a hole follows
        EXPECT_EQ(r.vPace[4 * k].airAfter, 0);
        EXPECT_EQ(r.vPace[1 * k].hasRoad, 0);
        EXPECT_NEAR(r.vPace[4 * k].pos.y - r.mP[4].pos.y, 7.f + 3.f, 1e-3f); // raised by the width on a pipe
        EXPECT_NEAR(r.vPace[0].pos.y - r.mP[0].pos.y, 3.f, 1e-3f);
        // Samples 24 and 35, the two ends of the pipe over segments 4 and 5. The direction decides
        // which of them is the start, so the flags change places with iDir.
        const PacePoint &first = r.vPace[4 * k], &last = r.vPace[5 * k + k - 1];
        EXPECT_EQ(first.pipeStart, dir < 0 ? 1 : 0);
        EXPECT_EQ(last.pipeEnd, dir < 0 ? 1 : 0);
        EXPECT_EQ(first.pipeEnd, dir > 0 ? 1 : 0);
        EXPECT_EQ(last.pipeStart, dir > 0 ? 1 : 0);
    }
}

TEST(RoadRebuild, BadSettingsNeitherDivideByZeroNorCrash)
{
    SplineRoad r;
    Recorder rec(r);
    // Set directly on the object, so the limits LoadFile applies don't help and the build itself
    // must cope with zeros.
    r.lenDim = 0.f, r.lodPntLen = 0.f, r.colN = 0, r.widthSteps = 0;
    Straight(r, 4, 30.f, false, [](int, SplinePoint& p) { p.onTer = false; });
    RebuildAll(r);
    ASSERT_FALSE(rec.all.empty());
    for (const auto& s : rec.all)
    {
        EXPECT_TRUE(Finite(s.g.surf.pos));
        // Points off the terrain would normally get columns, but a column with no sides is left
        // out.
        EXPECT_EQ(s.g.colCount, 0);
    }
    EXPECT_TRUE(std::isfinite(r.st.length));
}
