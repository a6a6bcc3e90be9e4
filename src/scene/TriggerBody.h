#pragma once
#include <OgreVector.h>
#include <cstdint>

class btCollisionObject;
class btCollisionShape;
class btDynamicsWorld;
struct BodyTag;

// Non-solid static triggers (gems, fields) that cars are found touching by the contact scan.
// The shape, the object and its tag belong to the caller until FreeTrigger.
btCollisionObject* AddTrigger(btDynamicsWorld* world, btCollisionShape* shape, int shapeTag,
                              const Ogre::Vector3& renderPos, BodyTag* tag);
// Removes it from the world and frees the object, its tag (and a field of the tag) and its shape.
void FreeTrigger(btDynamicsWorld* world, btCollisionObject*& co);
