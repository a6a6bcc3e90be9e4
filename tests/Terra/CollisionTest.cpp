/*
 * Checks the Bullet heightfields against the terrain's own height queries. A test writes a raw
 * heightmap, lets TerrainSetup load it into the shared TerrainData records, builds
 * TerrainCollision from those records, then casts vertical rays and compares. Others fill the
 * records by hand and count bodies, or replace the heights and look for the rebuild. A collision
 * object is declared after the world it was given, so it is destroyed first.
 */
#include "TempDir.h"
#include "Terra/Terra.h"
#include "Terra/TerrainCollision.h"
#include "Terra/TerrainSetup.h"
#include "common/scene/TerrainData.h"
#include "vehicle/PhysicsWorld.h"
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <random>

using vl::TerrainData;

namespace
{
// f is called as (column, row) and the samples go out row by row as bare 32-bit floats. There is
// no header, so the reader has only the file's length to work out the side from.
void WriteHmap(const std::string& path, int n, const std::function<float(int, int)>& f)
{
    std::vector<float> v(size_t(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) v[size_t(r * n + c)] = f(c, r);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before a terrain reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size() * 4));
}

// Height where a vertical ray at world (x, z) hits; NaN when it misses.
float RayHeight(PhysicsWorld& w, float x, float z)
{
    // World (x, z) becomes Bullet (x, -z) with height along z. The ray falls from 2000 to -2000,
    // so surfaces outside that span would count as a miss.
    const btVector3 from(x, -z, 2000.f), to(x, -z, -2000.f);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    w.GetWorld()->rayTest(from, to, cb);
    // NaN fails an ASSERT_NEAR against whatever height is expected, so a miss cannot pass as a
    // match.
    return cb.hasHit() ? cb.m_hitPointWorld.z() : std::numeric_limits<float>::quiet_NaN();
}

// One loaded terrain with a physics world. Members are destroyed in reverse order: setup goes
// before the world and the records it works on, and the folder goes last.
struct Track
{
    TempDir dir{"terra_coll"};
    std::vector<TerrainData> tds{1};
    PhysicsWorld world;
    std::unique_ptr<vl::TerrainSetup> setup;

    Track(int side, float tri, float posX, float posZ, const std::function<float(int, int)>& f)
    {
        // The file must exist before CreateTerrains; this is the name looked up for the first
        // terrain.
        WriteHmap(dir.str("heightmap.f32"), side, f);
        tds[0].fTriangleSize = tri;
        tds[0].posX = posX;
        tds[0].posZ = posZ;
        setup = std::make_unique<vl::TerrainSetup>(tds, vl::TerrainOptions{}, nullptr, nullptr);
        setup->SetTrackDir(dir.str());
        setup->CreateTerrains(true);
    }
};
}  // namespace

// Sample heights are random: any shift or flip between the heightfield and
// the terrain shows up as a wrong hit.
TEST(TerrainCollision, RaysHitTheQueriedHeightAtSamples)
{
    // An even side, and one with an odd extra row and column: 65 samples are read but 64 used, so
    // the file's stride and the grid's width differ.
    for (int side : {64, 65})
    {
        // Seeded by the side, so a failure comes back with the same heights on the next run.
        std::mt19937 rng(side);
        std::uniform_real_distribution<float> d(-40.f, 60.f);
        std::vector<float> h(size_t(side) * side);
        for (float& v : h) v = d(rng);
        Track trk(side, 2.f, 10.f, -20.f, [&](int c, int r) { return h[size_t(r * side + c)]; });
        vl::TerrainCollision coll(trk.world, {});
        coll.Create(trk.tds);

        const Ogre::Terra& t = *trk.setup->MainTerrain();
        const Ogre::Vector3 o = t.getTerrainOrigin();
        // Steps of 3 keep the ray count down: for 64 samples j takes 1, 4, ... 61, which is 21
        // rows, and i does the same.
        for (uint32_t j = 1; j + 1 < t.getDepth(); j += 3)  // row 0 lies on the edge
            for (uint32_t i = 1; i + 1 < t.getWidth(); i += 3)
            {
                // The 2 m spacing is the triangle size given to Track, so each ray falls exactly
                // on a sample and the way a cell is split into triangles has no say.
                const float x = o.x + float(i) * 2.f, z = o.z + float(j) * 2.f;
                ASSERT_NEAR(RayHeight(trk.world, x, z), t.heightAtXZ(x, z), 1e-3f) << side << " " << i << "," << j;
            }
    }
}

TEST(TerrainCollision, RaysHitTheQueriedHeightBetweenSamples)
{
    for (int side : {64, 65})
    {
        // On a plane both ways of splitting a cell give the same height, so points between samples
        // compare exactly. The slopes differ (0.3 and 0.7), so swapped axes would still show.
        Track trk(side, 1.5f, -7.f, 3.f, [](int c, int r) { return 0.3f * c + 0.7f * r - 5.f; });  // a plane
        vl::TerrainCollision coll(trk.world, {});
        coll.Create(trk.tds);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-40.f, 40.f);
        int hits = 0;
        for (int k = 0; k < 200; ++k)
        {
            const float x = u(rng), z = u(rng);
            Ogre::Vector3 p(x, 0.f, z);
            if (!trk.setup->MainTerrain()->sampleHeight(p)) continue;
            ++hits;
            ASSERT_NEAR(RayHeight(trk.world, x, z), p.y, 1e-3f) << side << " at " << x << "," << z;
        }
        // Points off the terrain are skipped above; this stops the test passing with hardly
        // anything compared.
        EXPECT_GT(hits, 100);
    }
}

TEST(TerrainCollision, GroundOriginAndBorders)
{
    // The body origin is the middle of the sample span. 64 samples at 2 m span 126 m: x runs from
    // -54 to 72, middle 9, one metre short of posX. 65 samples span 128 m and centre exactly on
    // 10. Bullet's y is minus world z, so posZ -20 gives 20.
    struct Case
    {
        int side;
        float x, y;  // expected body origin in Bullet axes
    } cases[] = {{64, 10.f - 1.f, 2.f + 20.f - 1.f}, {65, 10.f, 20.f}};
    for (const Case& c : cases)
    {
        Track trk(c.side, 2.f, 10.f, -20.f, [](int, int) { return 0.f; });
        vl::TerrainCollision coll(trk.world, {});
        coll.Create(trk.tds);
        btCollisionObjectArray& objs = trk.world.GetWorld()->getCollisionObjectArray();
        ASSERT_EQ(objs.size(), 5) << "ground and four borders";
        const btVector3 o = objs[0]->getWorldTransform().getOrigin();
        EXPECT_FLOAT_EQ(o.x(), c.x);
        EXPECT_FLOAT_EQ(o.y(), c.y);
        EXPECT_FLOAT_EQ(o.z(), 0.f) << "centred between -1300 and 1300";
        // The shape's user pointer carries a number as a tag, not an address: 0x500 on the ground,
        // 0x700 on a border.
        EXPECT_EQ(intptr_t(objs[0]->getCollisionShape()->getUserPointer()), 0x500);
        EXPECT_EQ(intptr_t(objs[1]->getCollisionShape()->getUserPointer()), 0x700);
        EXPECT_EQ(objs[0]->getBroadphaseHandle()->m_collisionFilterGroup, 2);
        EXPECT_FLOAT_EQ(objs[0]->getFriction(), 0.9f);
    }
}

TEST(TerrainCollision, HorizonsAndDrivingOnThem)
{
    TempDir dir("terra_coll_h");
    std::vector<TerrainData> tds(2);
    // The heights are filled in directly, iTerSize squared of them, so neither files nor a
    // TerrainSetup are needed.
    for (auto& td : tds) td.hfHeight.assign(size_t(td.iTerSize) * td.iTerSize, 0.f);
    tds[1].iHorizon = 1;
    tds[1].collis = false;
    // Not driven on, the horizon adds nothing: main ground plus four borders is 5. Driven on, the
    // main ground stands alone and the horizon brings its ground and four borders, 1 + 5, even
    // with collis off. With horizons at 0 the horizon is left out, yet the main terrain still gets
    // no borders.
    struct Case
    {
        bool driveHoriz;
        int horizons, objects;
    } cases[] = {{false, 3, 5}, {true, 3, 1 + 5}, {true, 0, 1}};  // a horizon exists: no main borders
    for (const Case& c : cases)
    {
        PhysicsWorld world;
        vl::TerrainOptions opt;
        opt.driveHoriz = c.driveHoriz;
        opt.horizons = c.horizons;
        vl::TerrainCollision coll(world, opt);
        coll.Create(tds);
        EXPECT_EQ(world.GetWorld()->getNumCollisionObjects(), c.objects) << c.driveHoriz << " " << c.horizons;
    }
}

TEST(TerrainCollision, RebuiltWhenTheHeightsAreResized)
{
    Track trk(64, 1.f, 0.f, 0.f, [](int, int) { return 3.f; });
    vl::TerrainCollision coll(trk.world, {});
    coll.Create(trk.tds);
    // Nothing has changed since Create, so Sync keeps the bodies and says so with false.
    EXPECT_FALSE(coll.Sync(trk.tds));
    EXPECT_NEAR(RayHeight(trk.world, 1.f, 1.f), 3.f, 1e-4f);

    // a bigger heightmap read into the same record moves its heights
    WriteHmap(trk.dir.str("heightmap.f32"), 128, [](int, int) { return 8.f; });
    // Bullet's heightfield shape reads the caller's samples instead of copying them, so from here
    // until Sync no ray may be cast: the shape still refers to the old storage.
    trk.tds[0].hfHeight.clear();
    trk.tds[0].hfHeight.shrink_to_fit();
    trk.setup->DestroyTerrains();
    trk.setup->CreateTerrains(true);
    EXPECT_TRUE(coll.Sync(trk.tds));
    EXPECT_EQ(trk.world.GetWorld()->getNumCollisionObjects(), 5);
    // (50, 50) lies outside the old terrain, which reached 32 m from the centre, and inside the
    // new one, which reaches 64. A hit proves the size was renewed as well as the heights.
    EXPECT_NEAR(RayHeight(trk.world, 50.f, 50.f), 8.f, 1e-4f);
    EXPECT_FALSE(coll.Sync(trk.tds));
}

TEST(TerrainCollision, SetupRebuildsItsCollisionWithNewHeights)
{
    Track trk(64, 1.f, 0.f, 0.f, [](int, int) { return 3.f; });
    // From here the setup holds the collision itself, so the destroy and create below must renew
    // it without a Sync call from the test.
    trk.setup->CreateBulletTerrains(trk.world);
    WriteHmap(trk.dir.str("heightmap.f32"), 256, [](int, int) { return -6.f; });
    trk.setup->DestroyTerrains();
    trk.setup->CreateTerrains(true);
    // Only the 256 m terrain reaches this far. The count below shows the old five bodies were
    // replaced, not added to.
    EXPECT_NEAR(RayHeight(trk.world, 100.f, -100.f), -6.f, 1e-4f);
    EXPECT_EQ(trk.world.GetWorld()->getNumCollisionObjects(), 5);
}

TEST(TerrainCollision, WorldClearedFirstIsNoDoubleFree)
{
    Track trk(64, 1.f, 0.f, 0.f, [](int, int) { return 3.f; });
    {
        // The inner scope makes the destructor run after Clear has emptied the world, and before
        // the count is checked.
        vl::TerrainCollision coll(trk.world, {});
        coll.Create(trk.tds);
        trk.world.Clear();
    }
    EXPECT_EQ(trk.world.GetWorld()->getNumCollisionObjects(), 0);
}

// The editor's terrains (every one built): one heightfield per terrain with its own
// collision, no walls round it, and a horizon without collision gets none even when
// horizons are driven on. The game's, in the same kind of world, keep their walls.
TEST(TerrainCollision, EditorTerrainsHaveNoWallsAndOnlyCollidingOnes)
{
    std::vector<TerrainData> tds(2);
    for (auto& td : tds) td.hfHeight.assign(size_t(td.iTerSize) * td.iTerSize, 0.f);
    // All four border flags are on, so missing walls come from the editor option and not from the
    // records.
    tds[0].bL = tds[0].bR = tds[0].bF = tds[0].bB = true;
    tds[1].iHorizon = 1;
    tds[1].collis = false;
    // The horizon gets a body only when it is driven on, collides and is within the horizons
    // setting; the third case meets all three. The last shows that allHorizons does not lift the
    // horizons limit for collision.
    struct Case
    {
        bool driveHoriz, horizonCollides;
        int horizons, objects;
    } cases[] = {{false, false, 3, 1}, {true, false, 3, 1}, {true, true, 3, 2}, {true, true, 0, 1}};
    for (const Case& c : cases)
    {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        // A bare Bullet world keeps references to the three objects above it, so they are declared
        // first and outlive it.
        btCollisionWorld world(&dispatcher, &broadphase, &config);
        tds[1].collis = c.horizonCollides;
        vl::TerrainOptions opt;
        opt.driveHoriz = c.driveHoriz;
        opt.horizons = c.horizons;
        opt.allHorizons = true;
        vl::TerrainCollision coll(world, opt);
        coll.Create(tds);
        const std::string at = std::to_string(c.driveHoriz) + " " + std::to_string(c.horizonCollides) + " " +
                               std::to_string(c.horizons);
        ASSERT_EQ(world.getNumCollisionObjects(), c.objects) << at;
        for (int i = 0; i < world.getNumCollisionObjects(); ++i)
        {
            const btCollisionObject* o = world.getCollisionObjectArray()[i];
            EXPECT_EQ(intptr_t(o->getCollisionShape()->getUserPointer()), 0x500) << at << ": terrain, no wall";
            EXPECT_EQ(o->getBroadphaseHandle()->m_collisionFilterGroup, 2) << at;
            // -3 is every bit except 2, so a terrain body is not tested against others in group 2,
            // its own group.
            EXPECT_EQ(o->getBroadphaseHandle()->m_collisionFilterMask, -3) << at;
        }
        coll.Destroy();
        EXPECT_EQ(world.getNumCollisionObjects(), 0) << at;
    }
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    // Default options do not drive on horizons, so the same records now give the main terrain its
    // walls even though a horizon exists.
    tds[1].collis = false;
    vl::TerrainCollision game(world, {});
    game.Create(tds);
    EXPECT_EQ(world.getNumCollisionObjects(), 5) << "the game's ground and four walls";
}
