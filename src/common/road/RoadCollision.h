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
// Surface tag: every object and its shape carry the surface code as Bullet user index
// (btCollisionObject::getUserIndex() and btCollisionShape::getUserIndex() of a ray hit's
// m_collisionObject): 0x100 + road material slot for road surfaces, 0x200 + slot for pipes,
// 0x300 for road walls. Objects sit in collision group 2 with the mask of all other groups.
//
// The road removes its objects from the world itself and frees object, shape and triangle
// mesh together, so no object outlives its mesh. Whoever clears the physics world must not
// delete these objects; destroy the roads first.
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
