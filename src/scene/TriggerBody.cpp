/*
 * Makes and frees Bullet objects that report touching but push nothing. FreeTrigger undoes
 * AddTrigger and nulls the caller's pointer, so a second call on it does nothing.
 */
#include "TriggerBody.h"
#include "vehicle/BodyTag.h"
#include "vehicle/TrackEnv.h"
#include <OgreVector.h>
#include <btBulletDynamicsCommon.h>

btCollisionObject* AddTrigger(btDynamicsWorld* world, btCollisionShape* shape, int shapeTag,
                              const Ogre::Vector3& p, BodyTag* tag)
{
    ShapeTag::Set(shape, shapeTag);
    shape->setMargin(0.1f);
    auto* co = new btCollisionObject();
    co->setActivationState(DISABLE_SIMULATION);
    co->setCollisionShape(shape);
    // From y up to z up: (1, 2, 3) becomes (1, -3, 2).
    co->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, -p.z, p.y)));
    co->setCollisionFlags(co->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    AttachTag(co, tag);
    // Mask -3 is every bit but 2, the triggers' own group, so they never pair with each other.
    world->addCollisionObject(co, 2, -3);
    return co;
}

void FreeTrigger(btDynamicsWorld* world, btCollisionObject*& co)
{
    if (!co) return;
    if (world) world->removeCollisionObject(co);
    BodyTag* tag = DetachTag(co);
    if (tag) delete tag->field;
    delete tag;
    delete co->getCollisionShape();
    delete co;
    co = nullptr;
}
