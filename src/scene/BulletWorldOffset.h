#pragma once
#include <BulletWorldImporter/btBulletWorldImporter.h>
#include <vector>

class btDefaultMotionState;

// Loads ".bullet" files with every body placed at `offset` instead of where the file
// put it. It owns what it made: its destructor removes the bodies from the world and
// frees them with their shapes and motion states. Only bodies are taken from a file.
class BulletWorldOffset : public btBulletWorldImporter
{
public:
    explicit BulletWorldOffset(btDynamicsWorld* world);
    ~BulletWorldOffset() override;

    btRigidBody* createRigidBody(bool isDynamic, btScalar mass, const btTransform& startTransform,
                                 btCollisionShape* shape, const char* bodyName) override;
    // A file's world settings never reach the world it is loaded into: an object file
    // saved from a Y-up world would turn the track's gravity sideways.
    void setDynamicsWorldInfo(const btVector3& gravity, const btContactSolverInfo& solverInfo) override;

    btTransform offset = btTransform::getIdentity();
    btDefaultMotionState* lastMotionState = nullptr; // of the latest body
    btRigidBody* lastBody = nullptr;

private:
    std::vector<btDefaultMotionState*> motionStates; // owned
};
