// The editor's point edits keep a road buildable and the selection naming the same points.
#include "RoadTestUtil.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A gentle hill: points on the terrain must stand on it after every edit.
float Hill(float x, float z) { return 0.02f * x + 0.01f * z; }

// A looped road of n points on a circle of radius 100 over the hill, already built and with no
// point active. The terrain is declared before the road because Setup gives the road its address.
struct EditRoad
{
    FuncTerrain ter{Hill};
    SplineRoad r;
    explicit EditRoad(int n = 6, bool looped = true)
    {
        r.Setup("", 1.f, &ter, nullptr, nullptr, 0);
        r.isLooped = looped;
        for (int i = 0; i < n; ++i)
        {
            // Six points stand 60 degrees apart, so point 1 is at about (50, 86.6). With n 0 the
            // loop body never runs, so nothing is divided by zero.
            const float a = 6.2831853f * float(i) / float(n);
            AddPoint(r, {100.f * std::cos(a), 0.f, 100.f * std::sin(a)});
        }
        // AddPoint leaves the newest point active; the tests start from no choice, which is -1.
        r.activePoint = -1;
        RebuildAll(r);
    }
    // A road the rebuild can use: indices in range, points on the terrain, finite values.
    void ExpectValid(const std::string& what) const
    {
        // On an empty road n is 0, so the two checks below allow only -1 for the active point.
        const int n = r.getNumPoints();
        EXPECT_GE(r.activePoint, -1) << what;
        EXPECT_LT(r.activePoint, n) << what;
        for (int i : r.selection) EXPECT_TRUE(i >= 0 && i < n) << what << " selects " << i;
        for (int i = 0; i < n; ++i)
        {
            const SplinePoint& p = r.mP[size_t(i)];
            EXPECT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.pos.y) && std::isfinite(p.pos.z)) << what;
            // Terrain points stand heightOfs above the ground, not on the bare height.
            if (p.onTer) EXPECT_NEAR(p.pos.y, Hill(p.pos.x, p.pos.z) + r.heightOfs, 1e-3f) << what << " point " << i;
        }
    }
    void Rebuild(const std::string& what)
    {
        RebuildAll(r);
        EXPECT_EQ(int(r.vSegs.size()), r.getNumPoints()) << what;
        // A road with fewer than two points has no stretch to measure, as after the case that
        // deletes all points.
        if (r.getNumPoints() >= 2) EXPECT_GT(r.st.length, 0.f) << what;
    }
};

// One edit and the state it must leave. The selected indices are listed in ascending order because
// the road keeps them in a std::set, and active is -1 when no point is chosen.
struct EditCase
{
    const char* name;
    std::function<void(SplineRoad&)> edit;
    int points;     // after the edit
    int active;     // after the edit
    std::vector<int> selected;
};
} // namespace

TEST(RoadEdit, PointEditsKeepTheRoadValid)
{
    // The hill is 0.6 - 0.2 = 0.4 high here, so pasted terrain points cannot just keep the height
    // of the hit; ExpectValid wants them on the hill.
    const Ogre::Vector3 hit(30.f, 0.6f, -20.f);
    // The indices follow the insertions and deletions. Insert(1) activates the new point, 2 to 3,
    // while Insert(2) leaves 5 active. Deleting point 3 leaves index 3, now the next point, but
    // deleting the last point steps back to 4. Two points pasted after point 4 become 5 and 6;
    // they replace the selection and the last of them turns active. Without a valid hit, Paste
    // changes nothing.
    const std::vector<EditCase> cases = {
        {"insert after the active point", [](SplineRoad& r) { r.activePoint = 2, r.templatePoint.pos = {0, 0, 0}, r.Insert(1); }, 7, 3, {}},
        {"insert into the middle of a segment", [](SplineRoad& r) { r.activePoint = 5, r.Insert(2); }, 7, 5, {}},
        {"insert first", [](SplineRoad& r) { r.Insert(0); }, 7, -1, {}},
        {"insert last", [](SplineRoad& r) { r.Insert(3); }, 7, 6, {}},
        {"move the active point", [](SplineRoad& r) { r.activePoint = 1, r.MoveSelected({5, 99, 5}); }, 6, 1, {}},
        {"move a selection", [](SplineRoad& r) { r.selection = {0, 4}, r.MoveSelected({-8, 0, 3}); }, 6, -1, {0, 4}},
        {"turn a selection", [](SplineRoad& r) { r.selection = {1, 2, 3}, r.AddYaw(1.f, 90.f, false); }, 6, -1, {1, 2, 3}},
        {"spread a selection", [](SplineRoad& r) { r.selection = {1, 2}, r.activePoint = 0, r.AddRoll(10.f, 0.f); }, 6, 0, {1, 2}},
        {"reverse a selection", [](SplineRoad& r) { r.selection = {0, 1, 2, 3, 4, 5}, r.ReverseSelected(); }, 6, -1, {0, 1, 2, 3, 4, 5}},
        {"delete the active point", [](SplineRoad& r) { r.activePoint = 3, r.DeleteChosen(); }, 5, 3, {}},
        {"delete the last point", [](SplineRoad& r) { r.activePoint = 5, r.DeleteChosen(); }, 5, 4, {}},
        {"delete {1, 3}", [](SplineRoad& r) { r.selection = {1, 3}, r.DeleteSelected(); }, 4, 1, {}},
        {"delete all", [](SplineRoad& r) { r.SelectAll(), r.DeleteSelected(); }, 0, -1, {}},
        {"copy two, paste after the active point",
         [&](SplineRoad& r) { r.selection = {1, 2}, r.CopySelected(), r.activePoint = 4, r.hitPos = hit, r.hitValid = true, r.Paste(false); },
         8, 6, {5, 6}},
        {"paste turned", [&](SplineRoad& r) { r.selection = {0, 1}, r.CopySelected(), r.activePoint = 5, r.hitPos = hit, r.hitValid = true, r.Paste(true); }, 8, 7, {6, 7}},
        {"paste without a terrain hit", [](SplineRoad& r) { r.selection = {0}, r.CopySelected(), r.activePoint = 0, r.hitValid = false, r.Paste(false); }, 6, 0, {0}},
        {"snap to the terrain", [](SplineRoad& r) { r.SnapToTerrain(); }, 6, -1, {}},
    };
    for (const EditCase& c : cases)
    {
        // A fresh road for each case, so the indices in the table count from the same six points.
        EditRoad e;
        c.edit(e.r);
        EXPECT_EQ(e.r.getNumPoints(), c.points) << c.name;
        EXPECT_EQ(e.r.activePoint, c.active) << c.name;
        EXPECT_EQ(std::vector<int>(e.r.selection.begin(), e.r.selection.end()), c.selected) << c.name;
        // Checked before the rebuild, so the edit itself must leave valid points and indices.
        e.ExpectValid(c.name);
        e.Rebuild(c.name);
    }
}

TEST(RoadEdit, PastedPointsLandAroundTheHitAndTurnAboutTheLastOne)
{
    EditRoad e;
    SplineRoad& r = e.r;
    // Points off the terrain with manual angles, so that neither the ground nor automatic angles
    // alter the values compared below.
    for (SplinePoint& p : r.mP) p.onTer = false, p.aType = AngleType::Manual;
    r.mP[0].pos = {0, 5, 0}, r.mP[1].pos = {10, 5, 0};
    r.selection = {0, 1};
    ASSERT_TRUE(r.CopySelected());
    r.activePoint = 3, r.hitPos = {100, 2, 50}, r.hitValid = true;
    r.Paste(false);
    ASSERT_EQ(r.getNumPoints(), 8);
    // The middle of the copied points, (5, 0) in x and z, lands on the hit at (100, 50), so they
    // end up 5 to either side. Their own height 5 is added to the hit's 2.
    EXPECT_EQ(r.mP[4].pos, Ogre::Vector3(95, 7, 50));
    EXPECT_EQ(r.mP[5].pos, Ogre::Vector3(105, 7, 50));

    r.selection = {4, 5};
    ASSERT_TRUE(r.CopySelected());
    r.activePoint = 0;
    r.Paste(true); // turned by 180 about the last pasted point, now at (105, 7, 50)
    // Before the turn the first point lies 10 to the left of the last one, at 95; half a turn
    // about 105 puts it at 105 + 10 = 115. The last point is the pivot and stays.
    EXPECT_NEAR(r.mP[1].pos.x, 115.f, 1e-3f);
    EXPECT_NEAR(r.mP[2].pos.x, 105.f, 1e-3f);
    EXPECT_NEAR(r.mP[1].aYaw, -180.f, 1e-3f);
}

// A deletion below selected points renumbers them: later group edits act on the same points.
TEST(RoadEdit, SelectionFollowsItsPointsAfterADelete)
{
    EditRoad e;
    SplineRoad& r = e.r;
    // Copied now, because the deletion gives these points other indices.
    const Ogre::Vector3 p4 = r.mP[4].pos, p5 = r.mP[5].pos;
    r.selection = {4, 5};
    r.activePoint = 1;
    r.DeleteChosen();
    ASSERT_EQ(std::vector<int>(r.selection.begin(), r.selection.end()), (std::vector<int>{3, 4}));
    EXPECT_EQ(r.mP[3].pos, p4);
    EXPECT_EQ(r.mP[4].pos, p5);
    // Removes the former points 4 and 5. The active index becomes 2, the last of the three points
    // left.
    r.DeleteSelected();
    EXPECT_EQ(r.getNumPoints(), 3);
    for (const SplinePoint& p : r.mP) EXPECT_TRUE(p.pos != p4 && p.pos != p5) << "the selected points are gone";
    EXPECT_EQ(r.activePoint, 2);

    // Deleting a selected point itself drops it from the selection.
    EditRoad f;
    f.r.selection = {2, 3};
    f.r.activePoint = 2;
    f.r.DeleteChosen();
    // The 2 that remains is the former point 3, moved down by one, not the deleted point.
    EXPECT_EQ(std::vector<int>(f.r.selection.begin(), f.r.selection.end()), (std::vector<int>{2}));
}

// Edits go to the selection if there is one, else to the active point, else to templatePoint. The
// steps below run through these targets in the opposite order, on one road whose values carry
// over.
TEST(RoadEdit, FieldEditsFollowTheTargetRuleAndTheirLimits)
{
    EditRoad e;
    SplineRoad& r = e.r;
    // No point active: the template changes, the road stays as it was.
    r.AddWidth(3.f);
    r.AddMaterial(+1), r.AddMaterial(+1), r.AddMaterial(+1), r.AddMaterial(+1);
    EXPECT_EQ(r.templatePoint.width, 10.f);
    EXPECT_EQ(r.templatePoint.idMtr, 3);
    EXPECT_FALSE(r.rebuild);
    // The pipe value is a share and stops at 1.
    r.AddPipe(5.f);
    EXPECT_EQ(r.templatePoint.pipe, 1.f);

    // The active point, with a rebuild from it.
    r.activePoint = 2;
    r.AddMaterial(-1), r.AddMaterial(-1);
    EXPECT_EQ(r.mP[2].idMtr, -1);
    // -1 is the lowest material index, so a further step down changes nothing.
    r.AddMaterial(-1);
    EXPECT_EQ(r.mP[2].idMtr, -1);
    EXPECT_TRUE(r.rebuild);
    EXPECT_EQ(r.rebuildFrom, 2);
    // The loop kind wraps, unlike the material: one step down ends at 8.
    r.AddLoopKind(-1);
    EXPECT_EQ(r.mP[2].loop, 8);
    r.mP[2].aYaw = 7.f;
    // With a step of 15 the yaw goes to the next multiple in the given direction instead of adding
    // the step: 7 goes up to 15, not 22, and down to 0, while -7 goes down to -15.
    r.AddYaw(1.f, 15.f, false);
    EXPECT_EQ(r.mP[2].aYaw, 15.f);
    r.mP[2].aYaw = 7.f;
    r.AddYaw(-1.f, 15.f, false);
    EXPECT_EQ(r.mP[2].aYaw, 0.f);
    r.mP[2].aYaw = -7.f;
    r.AddYaw(-1.f, 15.f, false);
    EXPECT_EQ(r.mP[2].aYaw, -15.f);
    r.mP[2].onPipe = 1;
    // Any value other than 0 is switched off first; from 0 this call sets 2.
    r.ToggleOnPipe(false);
    EXPECT_EQ(r.mP[2].onPipe, 0);
    r.ToggleOnPipe(false);
    EXPECT_EQ(r.mP[2].onPipe, 2);
    r.ToggleOnPipe(true);
    EXPECT_EQ(r.mP[2].onPipe, 0);

    // A selection: every selected point, flagged for a rebuild after the keys.
    r.selection = {0, 1};
    // Point 2 is still active but keeps its width of 7, because the selection takes precedence;
    // points 0 and 1 go from 7 to 5.
    r.AddWidth(-2.f);
    EXPECT_EQ(r.mP[0].width, 5.f);
    EXPECT_EQ(r.mP[1].width, 5.f);
    EXPECT_EQ(r.mP[2].width, 7.f);
    EXPECT_TRUE(r.selectionEdited);
    // Cleared by hand, so the check after ToggleNot can show that this edit does not set it again.
    r.selectionEdited = false;
    r.ToggleNot();
    EXPECT_TRUE(r.mP[0].notReal);
    EXPECT_FALSE(r.selectionEdited) << "a flag the geometry does not read";
}

TEST(RoadEdit, CheckpointRadiusAndFirstCheckpoint)
{
    EditRoad e;
    SplineRoad& r = e.r;
    r.activePoint = 1;
    // The first step up jumps to 1 rather than to a radius of 0.2.
    r.AddCheckRadius(0.2f, false);
    EXPECT_EQ(r.mP[1].chkR, 1.f);
    r.mP[1].chkR = 2.4f;
    // 2.4 + 0.2 would be 2.6, but the radius stops at 2.5.
    r.AddCheckRadius(0.2f, false);
    EXPECT_EQ(r.mP[1].chkR, 2.5f);
    r.AddCheckRadius(-0.05f, true);
    EXPECT_NEAR(r.mP[1].chkR, 2.45f, 1e-5f);
    r.mP[1].pipe = 1.f; // a pipe point: on or off only
    // The size of the step no longer counts: a positive one gives 1 even from 2.45, and a negative
    // one gives 0.
    r.AddCheckRadius(0.2f, false);
    EXPECT_EQ(r.mP[1].chkR, 1.f);
    r.AddCheckRadius(-0.2f, false);
    EXPECT_EQ(r.mP[1].chkR, 0.f);

    // Too small to count as a checkpoint, so SetFirstCheckpoint must leave each point unflagged.
    r.mP[1].chkR = 0.4f;
    r.SetFirstCheckpoint();
    for (const SplinePoint& p : r.mP) EXPECT_FALSE(p.chk1st);
    r.mP[1].chkR = 1.f;
    r.SetFirstCheckpoint();
    EXPECT_TRUE(r.mP[1].chk1st);
    // Both sizes have a lower limit, 5 for the height and 6 for the width, however large the step
    // down.
    r.AddStartHeight(-100.f), r.AddStartWidth(-100.f);
    EXPECT_EQ(r.stBox.y, 5.f);
    EXPECT_EQ(r.stBox.z, 6.f);
}

TEST(RoadEdit, ChoosingWrapsAndDoesNothingOnAnEmptyRoad)
{
    EditRoad empty(0);
    // None of the three may turn -1 into an index when there is no point to choose.
    empty.r.ChoosePrev(), empty.r.ChooseNext(), empty.r.ChooseLast();
    EXPECT_EQ(empty.r.activePoint, -1);
    EditRoad e;
    // From no choice, next starts at 0. From there prev wraps to the last point, 5, and next wraps
    // back to 0.
    e.r.ChooseNext();
    EXPECT_EQ(e.r.activePoint, 0);
    e.r.ChoosePrev();
    EXPECT_EQ(e.r.activePoint, 5);
    e.r.ChooseNext();
    EXPECT_EQ(e.r.activePoint, 0);
    // An odd number of toggles, add, remove and add again, leaves the active point selected.
    e.r.SelectToggle(), e.r.SelectToggle(), e.r.SelectToggle();
    EXPECT_EQ(e.r.selection, std::set<int>{0});
}

TEST(RoadEdit, PickFindsTheNearestPointCloseToTheRayAndTheTerrainSpot)
{
    EditRoad e;
    SplineRoad& r = e.r;
    for (SplinePoint& p : r.mP) p.onTer = false;
    // Points 4 and 5 stay on the circle, about 50 to either side of the ray, and so are out of its
    // reach.
    r.mP[0].pos = {0, 0, -50}, r.mP[1].pos = {0, 0, -20}, r.mP[2].pos = {2.4f, 0, -10}, r.mP[3].pos = {0, 0, 10};
    SplineRoad::PickRay ray;
    ray.origin = {0, 0, 0}, ray.dir = {0, 0, -1};
    // The near plane lies 0.1 ahead of the origin: a point's distance to it is -z - 0.1, which
    // gives 19.9 for point 1 and -10.1 for point 3, behind it.
    ray.nearNormal = {0, 0, -1}, ray.nearD = -0.1f;
    r.Pick(ray, false, false, false, 1000.f, true);
    EXPECT_EQ(r.hoverPoint, 1) << "the nearest in front, point 2 lies exactly 2.4 off the ray, point 3 behind";

    // Down at the hill from above: the hit lies on it.
    ray.origin = {10, 200, 10}, ray.dir = Ogre::Vector3(0.1f, -1.f, 0.05f).normalisedCopy();
    r.Pick(ray, true, false, false, 1000.f, true);
    ASSERT_TRUE(r.hitValid);
    // The tolerance leaves room for a march that closes in on the surface in steps.
    EXPECT_NEAR(r.hitPos.y, Hill(r.hitPos.x, r.hitPos.z), 0.05f);
    EXPECT_NEAR(r.hitDistance, ray.origin.distance(r.hitPos), 1e-3f);
    // A dot product near 1 means that the hit lies in the ray's direction. Together with the
    // height and distance checks this fixes the spot.
    const Ogre::Vector3 along = (r.hitPos - ray.origin).normalisedCopy();
    EXPECT_NEAR(along.dotProduct(ray.dir), 1.f, 1e-3f) << "on the ray";

    // Up into the sky: no hit.
    ray.dir = Ogre::Vector3(0.1f, 1.f, 0.f).normalisedCopy();
    // The earlier pick left hitValid true, so a miss has to clear it.
    r.Pick(ray, true, false, false, 1000.f, true);
    EXPECT_FALSE(r.hitValid);
}

// A camera outside the terrain's square looking in still finds the ground under the
// mouse: the march goes on over the samples off the terrain.
TEST(RoadEdit, PickFromOutsideTheTerrainFindsTheGroundInside)
{
    // The second argument is half the side, so the ground ends at x -100 and the origin at -250 is
    // 150 outside.
    FuncTerrain ter{Hill, 100.f}; // 200 x 200
    SplineRoad r;
    r.Setup("", 1.f, &ter, nullptr, nullptr, 0);
    const Ogre::Vector3 ground(-50.f, Hill(-50.f, 0.f), 0.f);
    SplineRoad::PickRay ray;
    ray.origin = {-250.f, 60.f, 0.f};
    ray.dir = (ground - ray.origin).normalisedCopy();
    // Puts the near plane 0.1 ahead of the origin, as in the test above, for a slanted ray.
    ray.nearNormal = ray.dir, ray.nearD = -ray.dir.dotProduct(ray.origin) - 0.1f;
    // The hit is about 209 from the origin, from 200 across and 61 down, so the 200 passed here
    // does not cap the hit distance.
    r.Pick(ray, true, false, false, 200.f, true);
    ASSERT_TRUE(r.hitValid) << "the ray starts 150 beyond the terrain's edge";
    EXPECT_NEAR(r.hitPos.x, ground.x, 0.5f);
    EXPECT_NEAR(r.hitPos.y, Hill(r.hitPos.x, r.hitPos.z), 0.05f);

    // Past the terrain's far edge the ray meets nothing.
    ray.dir = Ogre::Vector3(1.f, -0.05f, 0.f).normalisedCopy();
    // The ray falls only 0.05 per unit: it is 52.5 high at x -100 and still 42.5 at x 100, where
    // the hill reaches 2.
    r.Pick(ray, true, false, false, 200.f, true);
    EXPECT_FALSE(r.hitValid) << "the ray crosses the square high above the hill";
}
