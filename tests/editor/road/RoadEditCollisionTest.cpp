// Road point edits in cycles: inserted, pasted and deleted points bring their segments'
// collision into the world and take it out again, so nothing of a deleted stretch is left
// to drive on and the world holds just what the road owns.
#include "RoadTestPoints.h"
#include "common/road/SplineRoad.h"
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
struct World
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    // A ray straight down at renderer (x, z): is there road?
    bool RoadAt(float x, float z)
    {
        const btVector3 from(x, -z, 100.f), to(x, -z, -100.f); // physics axes, z up
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        return cb.hasHit();
    }
};

void Rebuild(SplineRoad& r)
{
    r.RequestRebuild(false);
    r.RebuildRoad();
}
} // namespace

TEST(RoadEditCollision, PastedAndDeletedPointsLeaveNoCollisionBehind)
{
    World w;
    SplineRoad r;
    r.SetPhysics(&w.world);
    r.isLooped = false;
    for (int i = 0; i < 4; ++i) AddPoint(r, {0.f, 2.f, 40.f * float(i)});
    r.RequestRebuild(true);
    r.RebuildRoad();
    const int built = w.world.getNumCollisionObjects();
    ASSERT_GT(built, 0);
    ASSERT_TRUE(w.RoadAt(0.f, 60.f));
    ASSERT_FALSE(w.RoadAt(100.f, 60.f));

    for (int cycle = 0; cycle < 3; ++cycle)
    {
        const std::string at = "cycle " + std::to_string(cycle) + ": ";
        // two points copied and pasted beside the road, after its last point
        r.selection = {1, 2};
        ASSERT_TRUE(r.CopySelected());
        r.selection.clear();
        r.activePoint = 3, r.hitPos = {100.f, 2.f, 60.f}, r.hitValid = true;
        r.Paste(false);
        ASSERT_EQ(r.getNumPoints(), 6) << at;
        Rebuild(r);
        EXPECT_EQ(w.world.getNumCollisionObjects(), int(r.CollisionCount())) << at << "the world holds what the road owns";
        EXPECT_GT(w.world.getNumCollisionObjects(), built) << at;
        const Ogre::Vector3 pasted = r.Interpolate(4, 0.5f); // the middle of the pasted stretch
        ASSERT_GT(pasted.x, 50.f) << at;
        EXPECT_TRUE(w.RoadAt(pasted.x, pasted.z)) << at << "the pasted stretch is driven on";

        // a point inserted into the middle of the first segment, and deleted again
        r.activePoint = 0, r.Insert(2);
        Rebuild(r);
        EXPECT_EQ(w.world.getNumCollisionObjects(), int(r.CollisionCount())) << at;
        r.activePoint = 1, r.DeleteChosen();
        Rebuild(r);
        EXPECT_EQ(w.world.getNumCollisionObjects(), int(r.CollisionCount())) << at;

        // the pasted two deleted: their segments' collision goes with them
        r.selection = {4, 5};
        r.DeleteSelected();
        ASSERT_EQ(r.getNumPoints(), 4) << at;
        Rebuild(r);
        EXPECT_EQ(w.world.getNumCollisionObjects(), int(r.CollisionCount())) << at;
        EXPECT_EQ(w.world.getNumCollisionObjects(), built) << at << "nothing left of the deleted stretch";
        EXPECT_FALSE(w.RoadAt(pasted.x, pasted.z)) << at << "the deleted stretch still collides";
        // the four points built anew hold what they held at first: nothing of the cycle is left over
        r.RebuildRoad(false, true);
        EXPECT_EQ(w.world.getNumCollisionObjects(), built) << at;
        EXPECT_EQ(w.world.getNumCollisionObjects(), int(r.CollisionCount())) << at;
        EXPECT_TRUE(w.RoadAt(0.f, 60.f)) << at;
    }
    r.Destroy();
    EXPECT_EQ(w.world.getNumCollisionObjects(), 0);
    r.Destroy(); // twice: nothing freed again
    EXPECT_EQ(w.world.getNumCollisionObjects(), 0);
}

// The chosen last point of an open road deleted: the stretch that led to it is gone with its
// collision; the new last point starts no segment.
TEST(RoadEditCollision, DeletedLastPointTakesItsStretchAlong)
{
    World w;
    SplineRoad r;
    r.SetPhysics(&w.world);
    r.isLooped = false;
    for (int i = 0; i < 5; ++i) AddPoint(r, {0.f, 2.f, 40.f * float(i)});
    r.RequestRebuild(true);
    r.RebuildRoad();
    const int built = w.world.getNumCollisionObjects();
    ASSERT_TRUE(w.RoadAt(0.f, 140.f)) << "the last stretch";

    r.activePoint = 4;
    r.DeleteChosen();
    r.RebuildRoad();
    ASSERT_EQ(r.getNumPoints(), 4);
    EXPECT_FALSE(w.RoadAt(0.f, 140.f)) << "the stretch to the deleted point still collides";
    EXPECT_TRUE(w.RoadAt(0.f, 100.f));
    EXPECT_EQ(w.world.getNumCollisionObjects(), int(r.CollisionCount()));
    EXPECT_LT(w.world.getNumCollisionObjects(), built);
    ASSERT_EQ(r.vSegs.size(), 4u);
    EXPECT_TRUE(r.vSegs[3].empty) << "the new last point starts no segment";
    EXPECT_TRUE(r.vSegs[3].collis.empty());
    // the same as the four points built anew
    const int partial = w.world.getNumCollisionObjects();
    r.RebuildRoad(false, true);
    EXPECT_EQ(w.world.getNumCollisionObjects(), partial);
}

// The editor's road collides only when a rebuild asks for it: every segment while
// objects are simulated, the selected ones (built wider) for the terrain alignment.
TEST(RoadEditCollision, TheEditorsRoadCollidesOnlyWhereARebuildAsks)
{
    struct Case
    {
        const char* what;
        std::set<int> selection;
        bool widen, all;
        bool at[3];   // road found on segments 0, 1, 2
    };
    const Case cases[] = {
        {"plain rebuild", {}, false, false, {false, false, false}},
        {"widened, nothing selected", {}, true, false, {false, false, false}},
        {"widened, segment 1 selected", {1}, true, false, {false, true, false}},
        {"widened, segments 0 and 2", {0, 2}, true, false, {true, false, true}},
        {"all", {}, false, true, {true, true, true}},
        {"all beats the selection", {1}, true, true, {true, true, true}},
    };
    for (const Case& c : cases)
    {
        World w;
        SplineRoad r;
        r.SetPhysics(&w.world);
        r.collideOnRequest = true;
        r.isLooped = false;
        for (int i = 0; i < 4; ++i) AddPoint(r, {0.f, 2.f, 40.f * float(i)});
        r.selection = c.selection;
        r.RebuildRoad(c.widen, true, c.all);
        for (int seg = 0; seg < 3; ++seg)
            EXPECT_EQ(w.RoadAt(0.f, 40.f * float(seg) + 20.f), c.at[seg]) << c.what << ", segment " << seg;
        EXPECT_EQ(w.world.getNumCollisionObjects(), int(r.CollisionCount())) << c.what;

        // a later plain rebuild takes it all away again
        r.RebuildRoad(false, true);
        EXPECT_EQ(w.world.getNumCollisionObjects(), 0) << c.what;
    }

    // The game's road: every segment, asked or not.
    World w;
    SplineRoad r;
    r.SetPhysics(&w.world);
    r.isLooped = false;
    for (int i = 0; i < 4; ++i) AddPoint(r, {0.f, 2.f, 40.f * float(i)});
    r.RebuildRoad(false, true);
    for (int seg = 0; seg < 3; ++seg) EXPECT_TRUE(w.RoadAt(0.f, 40.f * float(seg) + 20.f)) << "segment " << seg;
}
