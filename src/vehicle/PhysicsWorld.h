#pragma once
#include "CollisionContact.h"
#include "TrackSurfaceMap.h"
#include <btBulletDynamicsCommon.h>
#include <vector>

class CARDYNAMICS;
struct BodyTag;

// One contact point of a car during a physics step.
struct CarHit
{
    btVector3 pos, normal, velocity;
    float force = 0;
    BodyTag* carTag = nullptr;
    int32_t otherDynamic = 0;
};

class DynamicsWorld : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    btAlignedObjectArray<CarHit> carHits; // hits of the current Update

protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override; // also records fluids
};

// Owns the Bullet world: cars, track geometry and scene content live in it.
class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btRigidBody* AddRigidBody(const btRigidBody::btRigidBodyConstructionInfo& info, bool carGroup,
                              bool carsCollide);
    bool CastRay(const btVector3& origin, const btVector3& direction, float length,
                 const btCollisionObject* skip, CollisionContact& out, CARDYNAMICS* car, int wheel,
                 bool ignoreCars, bool staticOnly, bool terrainOnly) const;
    void Update(double dt);
    void Clear();
    static void ContactScan(btDynamicsWorld* world, btScalar step);

    DynamicsWorld* GetWorld() { return world; }
    void AddShape(btCollisionShape* s) { shapes.push_back(s); }
    void RemoveShape(btCollisionShape* s);
    void AddAction(btActionInterface* a);
    void RemoveAction(btActionInterface* a);
    void AddConstraint(btTypedConstraint* c, bool disableCollisions);

    CARDYNAMICS* lastHitCar = nullptr; // car of the strongest hit of the latest step with hits
    double fixedStep = 1.0 / 60.0;     // Bullet's internal step
    int maxSubsteps = 7;
    const TrackSurfaceMap* surfaceMap = nullptr; // set by the track loader, may stay null

private:
    const TrackSurface* SurfaceOfHit(const btCollisionObject* obj, const btVector3& point, CARDYNAMICS* car,
                                     int wheel) const;
    void EvaluateHits();

    btDefaultCollisionConfiguration* config = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btDbvtBroadphase* broadphase = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    DynamicsWorld* world = nullptr;
    std::vector<btCollisionShape*> shapes;       // owned
    std::vector<btActionInterface*> actions;     // not owned
    std::vector<btTypedConstraint*> constraints; // owned
};
