#pragma once
#include <OgreVector.h>
#include <cstddef>
#include <memory>
#include <vector>

class btCollisionWorld;
class btCollisionObject;
class btTriangleMesh;
class btBvhTriangleMeshShape;

// Static triangle-mesh collision of one road, owned by the road.
//
// Surface tag of a ray hit's m_collisionObject: the surface code is the shape's user pointer
// (as an integer, the form PhysicsWorld's ray cast reads: kind * 256 + index) and also the user
// index of object and shape: 0x100 + road material slot for road surfaces, 0x200 + slot for
// pipes, 0x300 for road walls. The object's own user pointer stays null (no BodyTag).
// Objects sit in collision group 2 with the mask of all other groups.
//
// The road removes its objects from the world itself and frees object, shape and triangle
// mesh together, so no object outlives its mesh. Destroy the roads before anything deletes
// every object of the world (PhysicsWorld::Clear), or the road would free them a second time.
class RoadCollision
{
public:
    explicit RoadCollision(btCollisionWorld* world); // world must outlive this
    ~RoadCollision();
    RoadCollision(const RoadCollision&) = delete;
    RoadCollision& operator=(const RoadCollision&) = delete;

    // Triangles as position triples in renderer axes (y up). Returns the piece id.
    size_t Add(const std::vector<Ogre::Vector3>& tris, int surface, float friction, float margin);
    void Remove(size_t id); // removes and frees one piece
    void Clear();           // removes and frees all
    size_t Count() const;   // pieces in the world
    const btCollisionObject* Object(size_t id) const;

private:
    struct Piece;
    btCollisionWorld* world;
    std::vector<std::unique_ptr<Piece>> pieces; // null once removed
};
