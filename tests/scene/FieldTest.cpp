// Force fields: the direction the car dynamics read, the trigger box and the looks by type.
#include "FieldLook.h"
#include "TriggerBody.h"
#include "common/scene/SceneItems.h"
#include "vehicle/BodyTag.h"
#include <btBulletCollisionCommon.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Checks force fields without a scene or a window. The first two tests call the field code
// directly: one turns yaw and pitch into a direction, the other picks a material and particle name
// from the type number. The last builds a small Bullet world and takes each trigger through its
// whole life: half extents, creation with a tag, its bounds and collision filter, then removal.
// Its cases share that world, so each must leave it empty for the next.
TEST(Field, DirectionInSimulationAxes)
{
    struct Case
    {
        // Degrees. Pitch lifts the direction out of the ground plane: yaw 0, pitch 30 gives x =
        // cos 30 = 0.866 and z = sin 30 = 0.5.
        float yaw, pitch;
        btVector3 dir; // simulation axes: x, y = -render z, z up
    } cases[] = {
        {0.f, 90.f, {0, 0, 1}},   // straight up
        {0.f, -90.f, {0, 0, -1}}, // straight down
        {0.f, 0.f, {1, 0, 0}},    // render +x
        {90.f, 0.f, {0, 1, 0}},   // render -z
        {180.f, 0.f, {-1, 0, 0}},
        {45.f, 0.f, {0.70710678f, 0.70710678f, 0}},
        {0.f, 30.f, {0.8660254f, 0, 0.5f}},
    };
    for (const Case& c : cases)
    {
        vl::SceneField f;
        f.yaw = c.yaw, f.pitch = c.pitch;
        f.UpdateEmitDir(); // no particles: the direction still follows
        EXPECT_NEAR(f.dir.x, c.dir.x(), 1e-5f) << c.yaw << " " << c.pitch;
        EXPECT_NEAR(f.dir.y, c.dir.y(), 1e-5f) << c.yaw << " " << c.pitch;
        EXPECT_NEAR(f.dir.z, c.dir.z(), 1e-5f) << c.yaw << " " << c.pitch;
        EXPECT_NEAR(f.dir.length(), 1.f, 1e-5f);
    }
}

// Types 0 to 2 have looks of their own; 3, the larger 7 and the negative -1 all get the same one.
TEST(Field, LooksByType)
{
    struct Case
    {
        int type;
        const char *material, *particles;
    } cases[] = {{0, "checkpoint_lastlap", "FieldGravity"}, {1, "checkpoint_lap", "FieldAccel"},
                 {2, "checkpoint_finish", "FieldTeleport"}, {3, "checkpoint_normal", "FieldDamp"},
                 {7, "checkpoint_normal", "FieldDamp"},     {-1, "checkpoint_normal", "FieldDamp"}};
    for (const Case& c : cases)
    {
        const vl::FieldLook l = vl::FieldLookOf(c.type);
        // Compared as strings, since comparing two char pointers would test addresses, not text.
        EXPECT_EQ(std::string(l.material), c.material) << c.type;
        EXPECT_EQ(std::string(l.particles), c.particles) << c.type;
    }
}

// The trigger in a world: an unrotated box of the field's size around its
// centre, found by an overlap test only inside, pushing nothing.
TEST(Field, TriggerBoxSizeAndPlace)
{
    // The world keeps pointers to these four, so they are declared first and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);

    struct Case
    {
        Ogre::Vector3 pos, size;
        // Half of size x, z, y: {4, 2, 6} gives {2, 3, 1}. Extents carry no sign, so z is not
        // negated as it is for the centre.
        btVector3 half; // simulation axes
    } cases[] = {
        {{0, 0, 0}, {4, 2, 6}, {2, 3, 1}},
        {{10, 5, -20}, {1, 8, 2}, {0.5f, 1, 4}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(vl::FieldHalfExtents(c.size), c.half);
        auto* tag = new BodyTag();
        tag->kind = BodyTag::Field;
        btCollisionObject* co = AddTrigger(&world, new btBoxShape(vl::FieldHalfExtents(c.size)), 2560 + 3, c.pos, tag);
        ASSERT_TRUE(co);
        EXPECT_EQ(TagOf(co), tag) << "the physics finds the trigger's tag";
        // Render (10, 5, -20) becomes (10, 20, 5).
        const btVector3 centre(c.pos.x, -c.pos.z, c.pos.y);
        btVector3 lo, hi;
        // Without rotation the world bounds equal the half extents about the centre; a tilted box
        // would give wider ones.
        co->getCollisionShape()->getAabb(co->getWorldTransform(), lo, hi);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(lo[k], centre[k] - c.half[k], 1e-4f) << k;
            EXPECT_NEAR(hi[k], centre[k] + c.half[k], 1e-4f) << k;
        }
        EXPECT_TRUE(co->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        EXPECT_EQ(co->getBroadphaseHandle()->m_collisionFilterGroup, 2);
        // -3 is every bit except 2, the trigger's own group, so triggers do not pair with each
        // other.
        EXPECT_EQ(co->getBroadphaseHandle()->m_collisionFilterMask, -3);
        EXPECT_EQ(reinterpret_cast<intptr_t>(co->getCollisionShape()->getUserPointer()), 2560 + 3);
        EXPECT_EQ(world.getNumCollisionObjects(), 1);
        FreeTrigger(&world, co);
        EXPECT_EQ(co, nullptr);
        EXPECT_EQ(world.getNumCollisionObjects(), 0);
    }
}
