/*
 * Overrides the importer's body creation so that each loaded body starts at the offset current at
 * that moment. Set the offset before loading; the last body and motion state can be read
 * afterwards.
 */
#include "BulletWorldOffset.h"
#include <btBulletDynamicsCommon.h>

BulletWorldOffset::BulletWorldOffset(btDynamicsWorld* world) : btBulletWorldImporter(world) {}

BulletWorldOffset::~BulletWorldOffset()
{
    deleteAllData(); // removes the bodies from the world first
    for (btDefaultMotionState* m : motionStates) delete m;
}

btRigidBody* BulletWorldOffset::createRigidBody(bool /*isDynamic*/, btScalar mass,
                                                const btTransform& /*start*/, btCollisionShape* shape,
                                                const char* /*bodyName*/)
{
    btVector3 inertia(0, 0, 0);
    // Zero mass makes a static body in Bullet, which needs no inertia.
    if (mass != 0.f) shape->calculateLocalInertia(mass, inertia);
    auto* ms = new btDefaultMotionState();
    // Must precede the body's construction, which reads its starting transform from the motion
    // state.
    ms->setWorldTransform(offset);
    motionStates.push_back(ms);
    lastMotionState = ms;

    auto* body = new btRigidBody(mass, ms, shape, inertia);
    body->setDamping(0.1f, 0.3f);
    body->setActivationState(WANTS_DEACTIVATION);
    lastBody = body;
    if (m_dynamicsWorld) m_dynamicsWorld->addRigidBody(body);
    // The base class frees the bodies on this list in deleteAllData.
    m_allocatedRigidBodies.push_back(body);
    return body;
}

void BulletWorldOffset::setDynamicsWorldInfo(const btVector3& /*gravity*/, const btContactSolverInfo& /*solverInfo*/) {}
