/*
 * Builds one static collision object per fluid box and frees it again. Create looks up each box's
 * fluid by id, lets FluidCollisionFor work out the geometry and surface, and copies the fluid's
 * values with SimFluidParams into a record that the object's tag points to. Three parallel lists
 * hold the records, objects and shapes until Destroy, which needs the world to be still alive.
 */
#include "FluidBodies.h"
#include "common/data/FluidsXml.h"
#include "common/scene/SceneItems.h"
#include "vehicle/BodyTag.h"
#include <btBulletDynamicsCommon.h>

FluidCollision FluidCollisionFor(const vl::FluidBox& b, const vl::FluidParams* p)
{
    FluidCollision c;
    c.halfExtents = {b.size.x / 2.f, b.size.z / 2.f, b.size.y / 2.f};
    // Render y becomes physics z and render z becomes minus y. The given position is the top of
    // the box: pos (3, 7, 5) with height 4 gives origin (3, -5, 5), and the half height 2 brings
    // the top back to 7.
    c.origin = {b.pos.x, -b.pos.z, b.pos.y - b.size.y / 2.f};
    c.solid = p && p->solid;
    if (c.solid)
    {
        // Surface 3 gives 0x903; a fluid that is not solid keeps plain 0x900.
        c.surfaceTag += p->surfaceId;
        c.friction = 0.6f, c.restitution = 0.5f;
    }
    return c;
}

FluidParams SimFluidParams(const vl::FluidParams& p)
{
    FluidParams s;
    s.density = p.density;
    s.angDamp = p.angDamp, s.linDamp = p.linDamp, s.heightDamp = p.heightDamp;
    s.bWhForce = p.bWhForce;
    s.whMaxAngVel = p.whMaxAngVel, s.whSpinDamp = p.whSpinDamp;
    s.whForceLong = p.whForceLong, s.whForceUp = p.whForceUp, s.whSteerMul = p.whSteerMul;
    s.bumpFqX = p.bumpFqX, s.bumpFqY = p.bumpFqY, s.bumpAmp = p.bumpAmp, s.bumpAngle = p.bumpAngle;
    s.idParticles = p.idParticles;
    s.fDamage = p.fDamage;
    s.solid = p.solid;
    return s;
}

FluidBodies::~FluidBodies()
{
    Destroy();
}

void FluidBodies::Create(const std::vector<vl::FluidBox>& boxes, const vl::FluidsXml* table, btDynamicsWorld* w)
{
    Destroy();
    world = w;
    if (!world) return;
    for (const vl::FluidBox& b : boxes)
    {
        // An id outside the table, or no table at all, gives null: the box is still made, but with
        // default values and not solid.
        const vl::FluidParams* p =
            table && b.id >= 0 && size_t(b.id) < table->fls.size() ? &table->fls[size_t(b.id)] : nullptr;
        auto fluid = std::make_unique<FluidBox>();
        fluid->id = p ? b.id : -1; // an unknown fluid is no fluid to the dynamics
        fluid->surfaceHeight = b.pos.y;
        if (p) fluid->params = SimFluidParams(*p);

        const FluidCollision c = FluidCollisionFor(b, p);
        auto* shape = new btBoxShape(btVector3(c.halfExtents.x, c.halfExtents.y, c.halfExtents.z));
        shape->setMargin(0.1f);
        ShapeTag::Set(shape, c.surfaceTag);
        auto* obj = new btCollisionObject();
        obj->setActivationState(DISABLE_SIMULATION);
        obj->setCollisionShape(shape);
        obj->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(c.origin.x, c.origin.y, c.origin.z)));
        int flags = obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
        if (c.solid)
        {
            obj->setFriction(c.friction);
            obj->setRestitution(c.restitution);
        }
        else
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        auto* tag = new BodyTag;
        tag->kind = BodyTag::Fluid;
        // A plain pointer that stays valid when the list grows, because the record itself lives on
        // the heap.
        tag->fluid = fluid.get();
        AttachTag(obj, tag);
        // Group 2 with mask -3, which is every bit except 2, so fluid boxes are never paired with
        // each other.
        world->addCollisionObject(obj, 2, -3);
        fluids.push_back(std::move(fluid));
        objects.push_back(obj);
        shapes.push_back(shape);
    }
}

void FluidBodies::Destroy()
{
    for (btCollisionObject* o : objects)
    {
        // The object leaves the world before it is deleted, or the world would keep a dangling
        // pointer.
        if (world) world->removeCollisionObject(o);
        delete DetachTag(o);
        delete o;
    }
    // Shapes go after the objects that refer to them.
    for (btCollisionShape* s : shapes) delete s;
    objects.clear();
    shapes.clear();
    fluids.clear();
    world = nullptr;
}
