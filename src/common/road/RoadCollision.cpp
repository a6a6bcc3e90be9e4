/*
 * Turns road triangles into static Bullet objects and keeps them until the road drops them. Add
 * builds mesh, shape and object, puts the object into the world and returns its index in pieces as
 * the id. Remove takes the object out of the world before freeing it and leaves an empty slot, so
 * the other ids stay valid. Clear empties the list, after which ids start again from 0.
 */
#include "common/road/RoadCollision.h"
#include <btBulletCollisionCommon.h>
#include <cassert>
#include <cstdint>

// The order of the members matters: they are destroyed from last to first, and the object points
// to the shape, which points to the mesh.
struct RoadCollision::Piece
{
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btCollisionObject> obj;
};

RoadCollision::RoadCollision(btCollisionWorld* w) : world(w)
{
    assert(world);
}

RoadCollision::~RoadCollision()
{
    Clear();
}

namespace
{
// Renderer (x, y, z) is physics (x, -z, y).
btVector3 ToPhysics(const Ogre::Vector3& v)
{
    // Undoes the renderer's axes: (1, 2, 3) becomes (1, -3, 2).
    return btVector3(v.x, -v.z, v.y);
}
} // namespace

size_t RoadCollision::Add(const std::vector<Ogre::Vector3>& tris, int surface, float friction, float margin)
{
    assert(tris.size() % 3 == 0 && !tris.empty());
    auto p = std::make_unique<Piece>();
    p->mesh = std::make_unique<btTriangleMesh>(true, false); // 32-bit indices, 4-component vertices
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        p->mesh->addTriangle(ToPhysics(tris[i]), ToPhysics(tris[i + 1]), ToPhysics(tris[i + 2]), false);
    p->shape = std::make_unique<btBvhTriangleMeshShape>(p->mesh.get(), true, true);
    p->shape->setUserIndex(surface);
    p->shape->setUserPointer(
        reinterpret_cast<void*>(static_cast<intptr_t>(surface))); // what the ray casts read
    // A margin of 0 or less keeps Bullet's default.
    if (margin > 0.f) p->shape->setMargin(margin);
    p->obj = std::make_unique<btCollisionObject>();
    p->obj->setCollisionShape(p->shape.get());
    p->obj->setWorldTransform(btTransform::getIdentity());
    p->obj->setFriction(friction);
    p->obj->setCollisionFlags(p->obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
    p->obj->forceActivationState(DISABLE_SIMULATION);
    p->obj->setUserIndex(surface);
    world->addCollisionObject(p->obj.get(), 2, ~2);
    pieces.push_back(std::move(p));
    return pieces.size() - 1;
}

void RoadCollision::Remove(size_t id)
{
    assert(id < pieces.size());
    auto& p = pieces[id];
    // Makes a second removal harmless, which Clear relies on when some pieces are already gone.
    if (!p) return;
    world->removeCollisionObject(p->obj.get());
    p.reset(); // object, then shape, then mesh
}

void RoadCollision::Clear()
{
    for (size_t i = 0; i < pieces.size(); ++i) Remove(i);
    pieces.clear();
}

size_t RoadCollision::Count() const
{
    size_t n = 0;
    // Slots of removed pieces stay in the list, so its size would count too many.
    for (const auto& p : pieces) n += p != nullptr;
    return n;
}

const btCollisionObject* RoadCollision::Object(size_t id) const
{
    return id < pieces.size() && pieces[id] ? pieces[id]->obj.get() : nullptr;
}
