#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <cstdint>

class CARDYNAMICS;
struct FluidBox;
struct ForceField;

// User object of the game's collision objects. A collision object's user pointer holds
// nothing but a BodyTag (or null): AttachTag writes it with its mark, TagOf reads it back
// and answers null for any object that lacks the mark.
struct BodyTag
{
    enum Kind : int32_t
    {
        Car = 0,
        Fluid = 1,
        WheelTrigger = 2,
        Collectible = 3,
        Field = 4,
        Plant = 5
    };

    int32_t kind = Car;
    CARDYNAMICS* car = nullptr;
    FluidBox* fluid = nullptr;
    int32_t wheel = 0;
    bool* collected = nullptr; // flag of a collectible gem
    ForceField* field = nullptr;
    float plantDrag = 0.f;
};

// Marks an object whose user pointer is a BodyTag (its third user index).
constexpr int kBodyTagMark = 0x7A6B0D1;

inline void AttachTag(btCollisionObject* o, BodyTag* tag)
{
    o->setUserPointer(tag);
    o->setUserIndex3(tag ? kBodyTagMark : -1);
}
inline BodyTag* TagOf(const btCollisionObject* o)
{
    return o && o->getUserIndex3() == kBodyTagMark ? static_cast<BodyTag*>(o->getUserPointer()) : nullptr;
}
// Takes the tag off the object and hands it to the caller to free.
inline BodyTag* DetachTag(btCollisionObject* o)
{
    BodyTag* t = TagOf(o);
    AttachTag(o, nullptr);
    return t;
}

// The integer in a collision shape's user pointer: kind * 256 + index.
namespace ShapeTag
{
enum Kind
{
    Road = 1,
    Pipe = 2,
    Wall = 3,
    Terrain = 5,
    Vegetation = 6,
    Border = 7,
    Object = 8,
    Surface = 9,
    Trigger = 10
};
inline int Make(int kind, int index)
{
    return kind * 256 + index;
}
inline void Set(btCollisionShape* s, int tag)
{
    s->setUserPointer(reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
}
inline int Of(const btCollisionShape* s)
{
    return s ? int(reinterpret_cast<intptr_t>(s->getUserPointer())) : 0;
}
} // namespace ShapeTag
