#pragma once
#include <memory>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

// The editor's own physics world for the track's dynamic objects and the road and
// terrain collision they land on; Z up like the game's.
class EditorPhysics
{
public:
    EditorPhysics();
    ~EditorPhysics();
    EditorPhysics(const EditorPhysics&) = delete;
    EditorPhysics& operator=(const EditorPhysics&) = delete;

    void Create();  // nothing when it exists
    void Destroy(); // its bodies first, then the world
    void Step(float dt);
    btDiscreteDynamicsWorld* World() const { return world.get(); }

private:
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
};
