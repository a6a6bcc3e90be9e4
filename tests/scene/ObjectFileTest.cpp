// An object's physics file loaded into a race's world: only its body comes across,
// placed where the object stands. The file also records the world it was saved from;
// a Y-up world's gravity taken over would pull every car sideways off the track.
#include "TempDir.h"
#include "scene/BulletWorldOffset.h"
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <cstdio>

namespace
{
// A 25 kg box body saved from a world left at Bullet's default (Y-up) gravity and solver.
bool WriteYUpObjectFile(const std::string& path)
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.getSolverInfo().m_restitution = 0.9f;
    btBoxShape shape(btVector3(0.4f, 0.4f, 0.6f));
    btVector3 inertia;
    shape.calculateLocalInertia(25.f, inertia);
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(25.f, nullptr, &shape, inertia));
    world.addRigidBody(&body);
    btDefaultSerializer serializer;
    world.serialize(&serializer);
    world.removeRigidBody(&body);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(serializer.getBufferPointer(), serializer.getCurrentBufferSize(), 1, f) == 1;
    return std::fclose(f) == 0 && ok;
}
} // namespace

TEST(ObjectFile, LoadsOnlyTheBodyAndLeavesTheRaceWorldsGravityAndSolver)
{
    TempDir tmp{"objfile"};
    const std::string file = tmp.str("yup.bullet");
    ASSERT_TRUE(WriteYUpObjectFile(file));

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, 0, -9.81f));
    world.getSolverInfo().m_restitution = 0.f;
    {
        BulletWorldOffset importer(&world);
        importer.offset = btTransform(btQuaternion::getIdentity(), btVector3(30, -17, 5));
        ASSERT_TRUE(importer.loadFile(file.c_str()));
        ASSERT_NE(importer.lastBody, nullptr);
        EXPECT_NEAR(1.f / importer.lastBody->getInvMass(), 25.f, 1e-3f);
        EXPECT_NEAR(importer.lastBody->getWorldTransform().getOrigin().distance(btVector3(30, -17, 5)), 0.f, 1e-5f);
        EXPECT_EQ(world.getNumCollisionObjects(), 1);

        const btVector3 g = world.getGravity();
        EXPECT_NEAR(g.x(), 0.f, 1e-6f);
        EXPECT_NEAR(g.y(), 0.f, 1e-6f) << "the file's Y-up gravity reached the race";
        EXPECT_NEAR(g.z(), -9.81f, 1e-6f);
        EXPECT_FLOAT_EQ(world.getSolverInfo().m_restitution, 0.f);

        // Dropped, the body falls down the world's own Z, not sideways.
        importer.lastBody->activate(true);
        for (int i = 0; i < 30; ++i) world.stepSimulation(1.f / 60.f, 1, 1.f / 60.f);
        const btVector3 p = importer.lastBody->getWorldTransform().getOrigin();
        EXPECT_LT(p.z(), 4.f);
        EXPECT_NEAR(p.y(), -17.f, 1e-3f);
    }
    EXPECT_EQ(world.getNumCollisionObjects(), 0) << "the importer takes its bodies with it";
}
