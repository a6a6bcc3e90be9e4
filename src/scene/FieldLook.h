#pragma once
#include <LinearMath/btVector3.h>
#include <OgreVector.h>

namespace vl
{
// How a force field of a type is drawn: its box material and particle template.
struct FieldLook
{
    const char *material, *particles;
};
// Any type past teleport looks like damping.
FieldLook FieldLookOf(int type);

// Half extents of a field's trigger box in simulation axes (z up) from its
// full size in render axes; the box is never rotated.
inline btVector3 FieldHalfExtents(const Ogre::Vector3& size)
{
    return btVector3(size.x / 2.f, size.z / 2.f, size.y / 2.f);
}
} // namespace vl
