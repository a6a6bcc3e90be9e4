/*
 * Takes a real track through the terrain's whole life: the scene XML is loaded, the terrains are
 * built from it, Bullet bodies are built from the terrains, and all of it is destroyed again. Rays
 * cast into the physics world must hit at the height the terrain itself reports, so drawing and
 * collision agree. The steps have to run in this order, as each uses what the one before made.
 */
#include "FakeHost.h"
#include "Terra/Terra.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

namespace
{
struct TrackHost : FakeHost
{
    std::string dir;
    std::string TrackDir() const override { return dir; }
};

// Bullet is z up: render (x, y, z) is (x, -z, y).
bool RayDown(btCollisionWorld& w, float x, float z, float& y)
{
    // The ray covers heights from 500 down to -500 only, and y is left alone when nothing is hit.
    const btVector3 from(x, -z, 500), to(x, -z, -500);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    w.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    y = cb.m_hitPointWorld.z();
    return true;
}
}  // namespace

TEST(SceneTerrain, ContainerBuildsQueriesCollidesAndFrees)
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four objects above, so it is declared after them and
    // destroyed before them. The container comes later still and is gone before the world.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);

    TrackHost host;
    host.world = &world;
    host.dir = std::string(VL_SOURCE_DIR) + "/data/tracks/For2-Hills/";
    SceneContainer sc(&host, {});
    ASSERT_TRUE(sc.scn->LoadXml(host.dir + "scene.xml"));
    EXPECT_EQ(sc.TerrainHeight(0, 0), 0.f) << "no terrain yet";

    sc.CreateTerrains(true);
    ASSERT_NE(sc.ter, nullptr);
    ASSERT_EQ(sc.terrains.size(), 2u) << "the track and its horizon";
    EXPECT_EQ(sc.ter, sc.terrains[0]);
    ASSERT_NE(sc.roadTer, nullptr);
    const float h = sc.TerrainHeight(100.f, -50.f);
    EXPECT_GT(h, 10.f) << "hills";

    sc.CreateBulletTerrains();
    const int bodies = world.getNumCollisionObjects();
    EXPECT_EQ(bodies, 5) << "ground and four borders";
    for (const auto& [x, z] : {std::pair{100.f, -50.f}, {-200.5f, 133.3f}, {17.f, 311.f}})
    {
        float y = 0;
        ASSERT_TRUE(RayDown(world, x, z, y)) << x << " " << z;
        // The tolerance is 0.05 units of height, checked at three spread points, one with
        // fractional coordinates on both axes.
        EXPECT_NEAR(y, sc.TerrainHeight(x, z), 0.05f) << x << " " << z;
    }

    sc.DestroyTerrains();
    EXPECT_EQ(sc.ter, nullptr);
    EXPECT_TRUE(sc.terrains.empty());
    EXPECT_EQ(sc.TerrainHeight(100.f, -50.f), 0.f);
    EXPECT_EQ(world.getNumCollisionObjects(), 0) << "the collision goes with the terrains";
}
