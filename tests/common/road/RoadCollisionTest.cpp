/*
 * Builds roads into a real Bullet collision world and checks what they leave there: surface tags,
 * friction, filter group and the number of objects. Build hands the world to the road before the
 * rebuild that creates the objects, and the tests then find them by casting rays or by walking the
 * world's object array. The last test follows the object count through partial and full rebuilds,
 * Destroy and deletion of the road.
 */
#include "RoadTestUtil.h"
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Member order matters: the collision world keeps pointers to the dispatcher, broadphase and
// configuration, so they are constructed before it and destroyed after it.
struct World
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    // Ray straight down at renderer (x, z); returns the hit object or null.
    const btCollisionObject* Down(float x, float z, float* hitY = nullptr)
    {
        const btVector3 from(x, -z, 100.f), to(x, -z, -100.f); // physics axes, z up
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        // Physics z is the renderer's height. On a miss hitY keeps the caller's value.
        if (hitY && cb.hasHit()) *hitY = cb.m_hitPointWorld.z();
        return cb.hasHit() ? cb.m_collisionObject : nullptr;
    }
};

// An open road: a flat stretch of material 1, a bridge with walls, a pipe.
void Build(SplineRoad& r, World& w)
{
    r.SetPhysics(&w.world);
    r.isLooped = false;
    r.sMtrRoad[1] = "asphalt";
    // Points stand 40 apart along z: flat from 0 to 40, raised to height 5 from 80 on, and a full
    // pipe from 160 to 200. The rays below aim at the middles of such stretches.
    const float pipe[6] = {0, 0, 0, 0, 1, 1};
    for (int i = 0; i < 6; ++i)
        AddPoint(r, {0, 0, 40.f * i},
                 [&](SplinePoint& p)
                 {
                     p.onTer = i < 2;
                     p.pos.y = i < 2 ? 0.f : 5.f;
                     p.idMtr = 1;
                     p.pipe = pipe[i];
                 });
    RebuildAll(r);
}
} // namespace

TEST(RoadCollision, RayHitsCarryTheSurfaceTag)
{
    // Declared before the road, so the road is destroyed first, while the world holding its
    // objects still exists.
    World w;
    SplineRoad r;
    Build(r, w);
    ASSERT_GT(w.world.getNumCollisionObjects(), 0);
    float y = 0.f;
    const btCollisionObject* road = w.Down(0.5f, 20.f, &y);
    ASSERT_TRUE(road);
    // The tag is a surface kind plus the material index: 0x100 + 1 for road, 0x200 + 1 for pipe,
    // while walls carry a plain 0x300. The object and its shape both hold it; the object's user
    // pointer stays null.
    EXPECT_EQ(road->getUserIndex(), 0x100 + 1);
    EXPECT_EQ(road->getCollisionShape()->getUserIndex(), 0x100 + 1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(road->getCollisionShape()->getUserPointer()), 0x100 + 1);
    EXPECT_EQ(road->getUserPointer(), nullptr);
    EXPECT_NEAR(y, 0.1f, 0.02f);
    EXPECT_NEAR(road->getFriction(), 0.8f, 1e-6f);
    EXPECT_TRUE(road->isStaticObject());
    // Bullet's StaticFilter group.
    EXPECT_EQ(road->getBroadphaseHandle()->m_collisionFilterGroup, 2);

    const btCollisionObject* pipe = w.Down(0.f, 180.f);
    ASSERT_TRUE(pipe);
    EXPECT_EQ(pipe->getUserIndex(), 0x200 + 1);

    // the inner wall face of the bridge, hit from the road's middle sideways
    const btVector3 from(0, -100.f, 5.6f), to(10.f, -100.f, 5.6f);
    // Physics y -100 is renderer z 100, midway between points 2 and 3, and 5.6 is 0.6 above the
    // road points there.
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    w.world.rayTest(from, to, cb);
    ASSERT_TRUE(cb.hasHit());
    EXPECT_EQ(cb.m_collisionObject->getUserIndex(), 0x300);
    EXPECT_NEAR(cb.m_collisionObject->getFriction(), 0.1f, 1e-6f);
}

TEST(RoadCollision, RiversAndRacingLinesDoNotCollide)
{
    for (RoadType t : {RoadType::River, RoadType::RacingLine})
    {
        World w;
        SplineRoad r;
        r.SetPhysics(&w.world);
        r.type = t;
        for (int i = 0; i < 4; ++i) AddPoint(r, {0, 0, 30.f * i}, [](SplinePoint& p) { p.onTer = false; });
        RebuildAll(r);
        EXPECT_EQ(w.world.getNumCollisionObjects(), 0);
    }
}

TEST(RoadCollision, WallRoadsCollideWithWallsOnly)
{
    World w;
    SplineRoad r;
    r.SetPhysics(&w.world);
    r.type = RoadType::Wall;
    for (int i = 0; i < 4; ++i)
        AddPoint(r, {0, 0, 30.f * i}, [](SplinePoint& p) { p.onTer = false, p.pipe = 0.5f; });
    // The points have a pipe value of 0.5, yet no object may carry a pipe tag.
    RebuildAll(r);
    ASSERT_GT(w.world.getNumCollisionObjects(), 0);
    for (int i = 0; i < w.world.getNumCollisionObjects(); ++i)
        EXPECT_EQ(w.world.getCollisionObjectArray()[i]->getUserIndex(), 0x300);
}

TEST(RoadCollision, ObjectsLeaveTheWorldWithTheirSegments)
{
    World w;
    // Held by pointer so that the road can be deleted while the world lives on to be counted.
    auto r = std::make_unique<SplineRoad>();
    Build(*r, w);
    const int built = w.world.getNumCollisionObjects();
    ASSERT_GT(built, 0);
    EXPECT_EQ(static_cast<int>(r->CollisionCount()), built);

    // a partial rebuild replaces the objects of the segments it rebuilds, never adds to them
    r->activePoint = 3;
    r->MovePoint(3, {0.5f, 0, 0});
    r->RequestRebuild(false);
    r->RebuildRoad();
    EXPECT_EQ(w.world.getNumCollisionObjects(), static_cast<int>(r->CollisionCount()));
    EXPECT_EQ(w.world.getNumCollisionObjects(), built);

    r->RebuildRoad(false, true); // full
    EXPECT_EQ(w.world.getNumCollisionObjects(), built);
    r->Destroy();
    EXPECT_EQ(w.world.getNumCollisionObjects(), 0);
    // A destroyed road can be built again, which gives the deletion below objects to remove.
    Build(*r, w);
    r.reset(); // deleting the road frees its objects too
    EXPECT_EQ(w.world.getNumCollisionObjects(), 0);
    EXPECT_FALSE(w.Down(0.5f, 20.f));
}
