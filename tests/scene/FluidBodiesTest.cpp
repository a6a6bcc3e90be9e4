// The collision of a track's fluid areas as the physics meets it: the shipped fluids
// table decides what each box is, the tag tells the physics it is a fluid and where its
// surface lies, rays of ordinary cars pass through water and a hovercraft's stop on it.
#include "common/data/FluidsXml.h"
#include "common/scene/SceneItems.h"
#include "scene/FluidBodies.h"
#include "vehicle/BodyTag.h"
#include "vehicle/CollisionContact.h"
#include "vehicle/PhysicsWorld.h"
#include "vehicle/SimData.h"
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

TEST(FluidBodies, WaterAndIceOfTheFluidsTableAsThePhysicsSeesThem)
{
    SimData sim;
    ASSERT_TRUE(sim.LoadSurfaces(VL_SOURCE_DIR "/data", "/nonexistent", "normal"));
    vl::FluidsXml table;
    ASSERT_TRUE(table.LoadXml(VL_SOURCE_DIR "/data/materials/fluids.xml", &sim.surfaceMap));
    ASSERT_TRUE(table.flMap.count("water") && table.flMap.count("ice"));
    const int water = table.flMap["water"] - 1, ice = table.flMap["ice"] - 1;
    ASSERT_TRUE(table.fls[size_t(ice)].solid);

    std::vector<vl::FluidBox> boxes(3);
    boxes[0].pos = {10, 2, -20}, boxes[0].size = {40, 3, 60}, boxes[0].id = water;
    boxes[1].pos = {100, 1, 0}, boxes[1].size = {20, 2, 20}, boxes[1].id = ice;
    boxes[2].pos = {-100, 0, 0}, boxes[2].size = {20, 2, 20}, boxes[2].id = -1; // an unknown fluid

    PhysicsWorld world;
    FluidBodies bodies;
    bodies.Create(boxes, &table, world.GetWorld());
    ASSERT_EQ(bodies.Objects().size(), 3u);
    EXPECT_EQ(world.GetWorld()->getNumCollisionObjects(), 3);

    struct Case
    {
        const char* what;
        int shapeTag, id;
        bool solid;
        float surface, density;
    } cases[] = {
        {"water", 0x900, water, false, 2.f, table.fls[size_t(water)].density},
        {"ice", 0x900 + table.fls[size_t(ice)].surfaceId, ice, true, 1.f, table.fls[size_t(ice)].density},
        {"unknown", 0x900, -1, false, 0.f, FluidParams{}.density},
    };
    for (size_t i = 0; i < 3; ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const btCollisionObject* o = bodies.Objects()[i];
        const BodyTag* tag = TagOf(o);
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->kind, BodyTag::Fluid);
        ASSERT_EQ(tag->fluid, &bodies.Fluid(i));
        EXPECT_EQ(tag->fluid->id, c.id);
        EXPECT_EQ(tag->fluid->params.solid, c.solid);
        EXPECT_FLOAT_EQ(tag->fluid->surfaceHeight, c.surface);
        EXPECT_FLOAT_EQ(tag->fluid->params.density, c.density);
        EXPECT_EQ(ShapeTag::Of(o->getCollisionShape()), c.shapeTag);
        EXPECT_EQ(bool(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE), !c.solid);
        EXPECT_FLOAT_EQ(o->getFriction(), c.solid ? 0.6f : o->getFriction());
    }
    // The water box: x 10 +-20, simulation y 20 +-30, z from -1 to its surface at 2.
    const btVector3 o = bodies.Objects()[0]->getWorldTransform().getOrigin();
    EXPECT_FLOAT_EQ(o.x(), 10.f);
    EXPECT_FLOAT_EQ(o.y(), 20.f);
    EXPECT_FLOAT_EQ(o.z(), 0.5f);

    // Straight down onto the water: a car's wheel passes through, a hovercraft's stops on it.
    CollisionContact hit;
    const btVector3 from(10, 20, 5), down(0, 0, -1);
    EXPECT_FALSE(world.CastRay(from, down, 10.f, nullptr, hit, nullptr, 0, false, false, false));
    ASSERT_TRUE(world.CastRay(from, down, 10.f, nullptr, hit, nullptr, 0, false, true, false));
    EXPECT_NEAR(hit.position[2], 2.f, 0.15f) << "on the surface (and its margin)";
    // Ice is ground to every car.
    ASSERT_TRUE(world.CastRay(btVector3(100, 0, 5), down, 10.f, nullptr, hit, nullptr, 0, false, false, false));
    EXPECT_NEAR(hit.position[2], 1.f, 0.15f);

    bodies.Destroy();
    EXPECT_EQ(world.GetWorld()->getNumCollisionObjects(), 0) << "the bodies leave the world with their owner";
}
