#pragma once
#include <OgreVector.h>
#include <string>

namespace Ogre
{
class SceneNode;
class MovableObject;
class ParticleSystem;
class Light;
} // namespace Ogre
class btDefaultMotionState;
class btCollisionObject;
class btRigidBody;
class btTransform;

namespace vl
{
// Quaternions of the simulation frame are kept as x, y, z, w.
using SimQuat = Ogre::Vector4;

// A fluid area: render coordinates, pos is the centre of the top surface.
struct FluidBox
{
    Ogre::Vector3 pos{0.f, 0.f, 0.f}, rot{0.f, 0.f, 0.f};
    Ogre::Vector3 size{0.f, 0.f, 0.f}; // y: depth below the surface
    Ogre::Vector2 tile{0.01f, 0.01f};
    int id = -1; // into the fluids table, resolved
    std::string name;
    int hq = 2;
    int idParticles = 0; // copied from the fluids table
    bool solid = false, deep = false;
};

// A placed mesh: simulation coordinates. Handles belong to the object builder.
struct SceneObject
{
    Ogre::Vector3 pos{0.f, 0.f, 0.f};
    SimQuat rot{0.f, -1.f, 0.f, 0.f};
    Ogre::Vector3 scale{1.f, 1.f, 1.f};
    std::string name;     // mesh file
    std::string material; // empty: the mesh's own
    bool isStatic = false;
    bool shadow = true;

    Ogre::SceneNode* node = nullptr;
    Ogre::MovableObject* item = nullptr;
    btDefaultMotionState* motionState = nullptr;
    btCollisionObject* collisionObject = nullptr; // static: its triangle mesh
    btRigidBody* rigidBody = nullptr;             // dynamic: the body of its physics file
    bool dynamic = false;                         // created as dynamic
    btTransform* startTransform = nullptr;        // dynamic: body at creation, owned by the builder

    void SetNodeFromPose(); // places node from pos and rot (simulation axes); no node: nothing
    // What a copy or a saved file keeps: the pose and the look, none of the live handles
    // (they stay owned by the original and its builder).
    SceneObject Plain() const;
};

// A particle emitter: render coordinates.
struct SceneEmitter
{
    std::string name; // particle system template
    Ogre::Vector3 pos{0.f, 0.f, 0.f}, size{1.f, 1.f, 1.f};
    float yaw = 0.f, pitch = -90.f;
    float parWidth = 1.f, parHeight = 1.f;
    float rate = 0.f; // 0 emits nothing
    float parScale = 1.f;
    float upTime = 2.f; // seconds advanced at creation
    bool isStatic = false;

    Ogre::SceneNode* node = nullptr;
    Ogre::ParticleSystem* particleSystem = nullptr;
};

// A gem of the collections: render coordinates.
struct SceneCollectible
{
    std::string name = "gem1b"; // collectible preset
    int group = 0;
    Ogre::Vector3 pos{0.f, 0.f, 0.f};
    float scale = 1.f;

    Ogre::SceneNode* node = nullptr;
    Ogre::SceneNode* beamNode = nullptr;
    Ogre::MovableObject* item = nullptr;
    Ogre::MovableObject* beamItem = nullptr;
    Ogre::Light* light = nullptr;
    btCollisionObject* collisionObject = nullptr;
    bool collected = false;
};

// A force field: render coordinates.
struct SceneField
{
    int type = 0; // 0 gravity, 1 acceleration, 2 teleport, 3 damping
    Ogre::Vector3 pos{0.f, 0.f, 0.f}, size{1.f, 1.f, 1.f};
    float force = 1.f, yaw = 0.f, pitch = 90.f;
    Ogre::Vector3 pos2{0.f, 0.f, 0.f}; // teleport target
    SimQuat dir2{0.f, 0.f, 0.f, 1.f};  // teleport target rotation

    Ogre::Vector3 dir{0.f, 0.f, 0.f}; // unit direction, simulation axes, for the car dynamics
    Ogre::SceneNode* node = nullptr;
    Ogre::MovableObject* item = nullptr;
    Ogre::ParticleSystem* particleSystem = nullptr;
    btCollisionObject* collisionObject = nullptr;

    void UpdateEmitDir(); // dir and the particles' direction from yaw and pitch
};
} // namespace vl
