/*
 * Builds a throwaway Bullet world holding one barrel and writes its serialized form to a file.
 */
#include "BulletFile.h"
#include <btBulletDynamicsCommon.h>
#include <cstdio>
#include <memory>

bool WriteBarrelBullet(const std::string& path)
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, 0, -9.81f)); // the file records its world: the simulation's

    // Half extents: the cylinder is 0.84 across and 1.2 long.
    btCylinderShapeZ shape(btVector3(0.42f, 0.42f, 0.6f));
    const btScalar mass = 25.f;
    btVector3 inertia;
    shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_friction = 0.6f;
    info.m_restitution = 0.3f;
    btRigidBody body(info);
    world.addRigidBody(&body);

    btDefaultSerializer serializer;
    world.serialize(&serializer);
    // The body is destroyed before the world, so it must leave the world first.
    world.removeRigidBody(&body);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(serializer.getBufferPointer(), serializer.getCurrentBufferSize(), 1, f) == 1;
    // Closing comes first so that the file is closed even after a failed write; it also reports
    // errors from the final flush.
    return std::fclose(f) == 0 && ok;
}
