#include "TestTrack.h"
#include "vehicle/Buoyancy.h"
#include <gtest/gtest.h>

namespace
{
const btVector3 kDown(0, 0, -1);
}

TEST(CastRay, MissReportsTheRayEnd)
{
    PhysicsWorld w;
    CollisionContact c;
    EXPECT_FALSE(w.CastRay(btVector3(1, 2, 3), kDown, 5, nullptr, c, nullptr, 0, false, false, false));
    EXPECT_FLOAT_EQ(c.position[2], -2);
    EXPECT_FLOAT_EQ(c.normal[2], 1);
    EXPECT_FLOAT_EQ(c.depth, 5);
    EXPECT_EQ(c.surface, &DefaultSurface());
    EXPECT_EQ(c.object, nullptr);
}

TEST(CastRay, TerrainSurfaceFromTheBlendMap)
{
    TestTrack t;
    int gravel = t.sim.surfaceMap["Gravel"] - 1, asphalt = t.sim.surfaceMap["Asphalt"] - 1;
    t.surfMap.terrainLayerSurf = {asphalt, gravel};
    t.surfMap.blendSize = 2;
    t.surfMap.blend = {0, 1, 1, 0}; // rows from the +y edge down
    CollisionContact c;
    const float W = t.surfMap.terrainWorldSize;
    struct
    {
        float x, y;
        int surf;
    } cases[] = {{-W / 4, W / 4, asphalt},
                 {W / 4, W / 4, gravel},
                 {-W / 4, -W / 4, gravel},
                 {W / 4, -W / 4, asphalt},
                 {-W * 0.49f, W * 0.49f, asphalt}};
    for (auto k : cases)
    {
        ASSERT_TRUE(
            t.world.CastRay(btVector3(k.x, k.y, 5), kDown, 10, nullptr, c, nullptr, 0, false, false, false));
        EXPECT_EQ(c.surface, &t.sim.surfaces[size_t(k.surf)]) << k.x << " " << k.y;
        EXPECT_NEAR(c.depth, 5, 1e-3);
    }
    // a blend value beyond the layer list, and no blend map yet: the default surface
    t.surfMap.blend = {5, 5, 5, 5};
    t.world.CastRay(btVector3(0, 0, 5), kDown, 10, nullptr, c, nullptr, 0, false, false, false);
    EXPECT_EQ(c.surface, &DefaultSurface());
    t.surfMap.blendSize = 0;
    t.surfMap.blend.clear();
    t.world.CastRay(btVector3(0, 0, 5), kDown, 10, nullptr, c, nullptr, 0, false, false, false);
    EXPECT_EQ(c.surface, &DefaultSurface());
    t.world.surfaceMap = nullptr; // a track without a surface map
    t.world.CastRay(btVector3(0, 0, 5), kDown, 10, nullptr, c, nullptr, 0, false, false, false);
    EXPECT_EQ(c.surface, &DefaultSurface());
}

TEST(CastRay, FlagsChooseWhatStopsTheRay)
{
    TestTrack t;
    t.AddWater(-10, 10, 1.0f);
    ASSERT_TRUE(t.LoadCar("HI", Vec3(30, 0, 0)));
    CollisionContact c;
    // a wheel ray passes through water, a hovercraft's (static only) stops on it
    t.world.CastRay(btVector3(0, 0, 5), kDown, 10, nullptr, c, nullptr, 0, false, false, false);
    EXPECT_NEAR(c.position[2], 0, 1e-3);
    t.world.CastRay(btVector3(0, 0, 5), kDown, 10, nullptr, c, nullptr, 0, false, true, false);
    EXPECT_NEAR(c.position[2], 1.0, 1e-3);
    // cars stop rays unless they are ignored
    btVector3 above(30, 0, 5);
    t.world.CastRay(above, kDown, 10, nullptr, c, nullptr, 0, false, false, false);
    EXPECT_EQ(c.object, t.car->body);
    t.world.CastRay(above, kDown, 10, nullptr, c, nullptr, 0, true, false, false);
    EXPECT_NE(c.object, t.car->body);
    EXPECT_NEAR(c.position[2], 0, 1e-3);
    // a wheel's ray starts inside its own car and wheel spheres: it finds the ground below
    t.Run(0.5, 0, 1);
    for (int i = 0; i < 4; ++i)
    {
        const CollisionContact& w = t.car->wheelContacts[size_t(i)];
        EXPECT_EQ(w.object, t.world.GetWorld()->getCollisionObjectArray()[0]) << "wheel " << i;
    }
    t.world.CastRay(above, kDown, 10, t.car->body, c, nullptr, 0, false, false, false);
    EXPECT_NE(c.object, t.car->body);
    EXPECT_NEAR(c.position[2], 0, 1e-3);
}

// A sea is one box some kilometres wide: a hovercraft's cushion rays must stop on its
// top where they cross it, wherever over it they start.
TEST(CastRay, StaticOnlyRaysStandOnTheTopOfASeaWideWaterBox)
{
    TestTrack t;
    t.AddWater(-1200, 1200, 1.0f);
    for (int k = 0; k < 40; ++k)
    {
        const btVector3 from(-900.f + 47.3f * float(k), 0.37f * float(k % 7) - 1.f, 1.1f + 0.023f * float(k));
        CollisionContact c;
        t.world.CastRay(from, btVector3(0.02f, -0.05f, -1).normalized(), 2.2f, nullptr, c, nullptr, 0, false,
                        true, false);
        ASSERT_TRUE(TagOf(c.object)) << "from x " << from.x() << " stopped at z " << c.position[2];
        EXPECT_EQ(TagOf(c.object)->kind, BodyTag::Fluid);
        EXPECT_NEAR(c.position[2], 1.0, 1e-3) << "from x " << from.x();
        EXPECT_FLOAT_EQ(c.normal[2], 1.f) << "the surface faces up";
    }
}

TEST(CastRay, WheelRaysRecordRoadData)
{
    TestTrack t;
    ASSERT_TRUE(t.LoadCar("HI"));
    t.Run(0.5, 0, 1);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(t.car->wheelRoadKind[size_t(i)], 0);
        EXPECT_EQ(t.car->wheelSurfaceCode[size_t(i)], 60);
        EXPECT_EQ(t.car->wheelTerrainLayer[size_t(i)], 1);
        EXPECT_EQ(t.car->wheelContacts[size_t(i)].surface->name, "Asphalt");
    }
}

TEST(Buoyancy, BoxVolumesAboveAndBelowTheSurface)
{
    BuoyHull h;
    h.MakeBox(1.2f, 0.7f, 0.4f);
    EXPECT_NEAR(h.volume, 2.688, 1e-5);
    Vec3 c;
    EXPECT_EQ(SubmergedVolume({0, 0, 1}, 0, Vec3(0, 0, 5), Quat(), h, c), 0);
    EXPECT_NEAR(SubmergedVolume({0, 0, 1}, 0, Vec3(0, 0, -5), Quat(), h, c), 2.688, 1e-5);
    EXPECT_NEAR(c.z, -5, 1e-6);
    // half under: half the volume, centroid a quarter of the height down
    double v = SubmergedVolume({0, 0, 1}, 0, Vec3(0, 0, 0), Quat(), h, c);
    EXPECT_NEAR(v, 1.344, 1e-5);
    EXPECT_NEAR(c.z, -0.2, 1e-5);
    // tilted, the submerged volume of a centred box is still half
    Quat tilt = Quat::AxisAngle({1, 0, 0}, 0.4);
    EXPECT_NEAR(SubmergedVolume({0, 0, 1}, 0, Vec3(0, 0, 0), tilt, h, c), 1.344, 1e-5);
}

TEST(Buoyancy, FluidForceLiftsAndDamps)
{
    BuoyHull h;
    h.MakeBox(1.2f, 0.7f, 0.4f);
    h.mass = 1000;
    FluidPlane water;
    water.linDrag = 0.5;
    BuoyBody b;
    b.hull = &h;
    b.position = Vec3(0, 0, -5);
    b.velocity = Vec3(2, 0, 0);
    ASSERT_TRUE(FluidForce(b, water));
    EXPECT_NEAR(b.force.z, 1000 * 2.688 * 9.8, 1e-3);
    EXPECT_NEAR(b.force.x, -2 * 1000 * 0.5, 1e-3);
    BuoyBody dry;
    dry.hull = &h;
    dry.position = Vec3(0, 0, 5);
    EXPECT_FALSE(FluidForce(dry, water));
    // a hull wound inside out has negative volume and gets no lift
    BuoyHull inv = h;
    for (size_t i = 0; i < inv.triangles.size(); i += 3)
        std::swap(inv.triangles[i + 1], inv.triangles[i + 2]);
    inv.volume = HullVolume(inv);
    EXPECT_LT(inv.volume, 0);
    BuoyBody ib;
    ib.hull = &inv;
    ib.position = Vec3(0, 0, -5);
    EXPECT_FALSE(FluidForce(ib, water));
}
