/*
 * Builds, steps and closes the Bullet world the track's collision lives in. Create makes the parts
 * the world refers to before the world itself, and Destroy, also run by the destructor, releases
 * them in reverse.
 */
#include "app/EditorPhysics.h"
#include "common/log/Log.h"
#include <btBulletDynamicsCommon.h>

EditorPhysics::EditorPhysics() = default;
EditorPhysics::~EditorPhysics() { Destroy(); }

void EditorPhysics::Create()
{
    if (world) return;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(btVector3(0, 0, -9.81f));
}

void EditorPhysics::Destroy()
{
    if (!world) return;
    // What is left belongs to nobody else any more: the track's builders removed theirs,
    // so anything still here was leaked by its owner.
    LogO("Physics world closed: " + std::to_string(world->getNumCollisionObjects()) + " collision objects left");
    // Walks from the end, as each removal shrinks the array; objects are only taken out of the
    // world, not deleted.
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
    {
        btCollisionObject* o = world->getCollisionObjectArray()[i];
        world->removeCollisionObject(o);
    }
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

void EditorPhysics::Step(float dt)
{
    // At most 10 substeps of 1/60 s: a dt of 0.1 s needs about 6, while time beyond 1/6 s is
    // dropped.
    if (world) world->stepSimulation(dt, 10, 1.f / 60.f);
}
