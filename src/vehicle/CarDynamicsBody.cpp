/*
 * Creates and removes the vehicle's Bullet objects. BuildBody sets the starting pose, makes the
 * chassis body from a hull of spheres, registers the car as an action and hangs one trigger sphere
 * per wheel on the chassis. Each object is also noted in the shapes, bodies, constraints or
 * actions list, and RemoveBullet works from those lists alone. Mass, centre of mass, wheels and
 * collision sizes must be set before the build, since they are read here once.
 */
#include "common/AxisConvert.h"
#include "BodyTag.h"
#include "CarDynamics.h"
#include "PhysicsWorld.h"

namespace
{
btVector3 Bt(const Vec3& v)
{
    return btVector3(float(v.x), float(v.y), float(v.z));
}
} // namespace

void CARDYNAMICS::BuildBody(const SimConfig* cfg, const TrackEnv* scene, PhysicsWorld* world, const Vec3& p,
                            const Quat& q)
{
    // RemoveBullet sets body back to null, so a rebuild has to go through it first.
    assert(world && !body);
    pSettings = cfg;
    pScene = scene;
    pWorld = world;
    bodyLinear.position = p;
    bodyRotation.orientation = q;
    bodyRotation.UpdateDerived();
    chassisPosition = p;
    chassisRotation = q;
    // p places the centre of mass, refPosition the model origin. With the centre of mass 0.5 above
    // the origin, no rotation and p.z = 10, refPosition.z is 9.5.
    refPosition = p - RotateVector(q, centerOfMass);
    bodyLinear.previousForce = camBounce.previousForce = camBounce.position = Vec3();
    bodyRotation.oldTorque = Vec3();
    bodyRotation.haveOldTorque = true;

    if (vehicleType == VT_Sphere)
    {
        double dq[4] = {q.x, q.y, q.z, q.w};
        sphereYaw = float(M_PI - axes::ToOgreQuatD180(dq).getYaw().valueRadians());
    }
    engine.SetAngularVelocity(engine.startRpm * M_PI / 30.0);

    // wheel box for the derived hull sizes
    Vec3 mn, mx;
    for (int i = 0; i < wheelCount; ++i)
    {
        Vec3 w = GetWheelPosAtDisplacement(i, 0);
        for (int k = 0; k < 3; ++k)
        {
            mn[k] = std::min(mn[k], w[k]);
            mx[k] = std::max(mx[k], w[k]);
        }
    }
    btCollisionShape* shape;
    if (vehicleType == VT_Sphere)
    {
        shape = new btSphereShape(1.0f);
        shape->setMargin(0.05f);
    }
    else
    {
        // A radius or width of zero or less asks for one derived from the wheel box; the height
        // falls back to a fixed value.
        float r = collRadius > 0 ? collRadius : float(0.3 * ((mx.z - mn.z) - 0.3));
        float w = collWidth > 0 ? collWidth : float(0.2 * (mx.x - mn.x));
        float h = collHeight > 0 ? collHeight : 0.45f;
        float r2 = r * collRadius2Mul;
        // Only a spaceship narrows here: with w = 0.5 and collFrWMul = 0.2 its second pair of
        // spheres sits 0.1 from the middle instead of 0.5.
        float a = vehicleType == VT_Spaceship ? collFrWMul : 1.f, t = a * collTopWMul;
        float xf = collPosLFront, xr = collPosLRear;
        const float fh = -h * collFrHMul;
        // Four pairs of spheres run along the bottom from front to rear and three pairs along the
        // top; Bullet collides with the convex hull around them. The radii in rad follow the same
        // order, with the larger r for the two middle bottom pairs.
        btVector3 c[14] = {{xf, -w * a * collFrontWm, fh},
                           {xf, w * a * collFrontWm, fh},
                           {0.5f * xf, -w * a, fh},
                           {0.5f * xf, w * a, fh},
                           {0.5f * xr, -w, -h},
                           {0.5f * xr, w, -h},
                           {xr, -w, -h},
                           {xr, w, -h},
                           {collTopFr, -w * t * collFrontWm, h * collTopFrHm},
                           {collTopFr, w * t * collFrontWm, h * collTopFrHm},
                           {collTopMid, -w * t, h * collTopMidHm},
                           {collTopMid, w * t, h * collTopMidHm},
                           {collTopBack, -w * t, h * collTopBackHm},
                           {collTopBack, w * t, h * collTopBackHm}};
        btScalar rad[14] = {r2, r2, r, r, r, r, r2, r2, r2, r2, r2, r2, r2, r2};
        for (auto& v : c) v += btVector3(collOffsetL, collOffsetW, collOffsetH);
        shape = new btMultiSphereShape(c, rad, 14);
        shape->setMargin(0.02f);
    }

    btTransform tr(btQuaternion(float(q.x), float(q.y), float(q.z), float(q.w)), Bt(p));
    auto* motion = new btDefaultMotionState(tr);
    const Mat3& I = bodyRotation.inertia;
    btRigidBody::btRigidBodyConstructionInfo info(
        GetMass(), motion, shape, btVector3(float(I.m[0][0]), float(I.m[1][1]), float(I.m[2][2])));
    info.m_linearDamping = 0;
    info.m_angularDamping = float(angularDamping);
    info.m_friction = collFriction;
    info.m_rollingFriction = info.m_spinningFriction = 0;
    info.m_restitution = 0;
    info.m_linearSleepingThreshold = 0.8f;
    info.m_angularSleepingThreshold = 1.0f;
    info.m_additionalDamping = false;
    shapes.push_back(shape);
    body = world->AddRigidBody(info, true, cfg ? cfg->collisCars : true);
    bodies.push_back(body);
    // Without this Bullet could put a standing car to sleep, and forces applied to it would no
    // longer move it.
    body->setActivationState(DISABLE_DEACTIVATION);
    auto* tag = new BodyTag;
    tag->kind = BodyTag::Car;
    tag->car = this;
    AttachTag(body, tag);
    world->AddAction(this);
    actions.push_back(this);

    for (int i = 0; i < wheelCount; ++i) AddWheelTrigger(i);

    buoyHull.MakeBox(buoyX, buoyY, buoyZ);
    buoyHull.mass = buoyMul * 1900.f * 2.688f;
    float m = buoyHull.mass;
    buoyHull.inertia[0] = buoyY * buoyZ * m * 4 / 12;
    buoyHull.inertia[1] = buoyX * buoyZ * m * 4 / 12;
    buoyHull.inertia[2] = buoyX * buoyY * m * 4 / 12;

    for (int i = 0; i < wheelCount; ++i)
    {
        wheels[size_t(i)].spin.oldTorque = Vec3();
        wheels[size_t(i)].spin.haveOldTorque = true;
        wheelVelocity[size_t(i)] = Vec3();
        wheelPosition[size_t(i)] = LocalToWorld(GetWheelPosAtDisplacement(i, 0));
        wheelOrientation[size_t(i)] = q * GetWheelLocalRotation(i);
    }
    RefreshWheels();
}

// Hangs a sphere of 1.2 wheel radii on the chassis to detect what the wheel touches. It is nearly
// weightless, its zero inertia keeps it from turning, and it pushes nothing because contact
// response is off. The chassis body must exist already, as the constraint refers to it.
void CARDYNAMICS::AddWheelTrigger(int i)
{
    auto* sphere = new btSphereShape(float(1.2 * wheels[size_t(i)].radius));
    Vec3 pivot = GetWheelPosAtDisplacement(i, 0) + Vec3(collOffsetL, 0, fluidTrigH);
    // LocalToWorld subtracts centerOfMass, so it is added first to cancel out.
    Vec3 worldPos = LocalToWorld(pivot + centerOfMass);
    btRigidBody::btRigidBodyConstructionInfo info(0.001f, nullptr, sphere, btVector3(0, 0, 0));
    auto* b = new btRigidBody(info);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(worldPos)));
    auto* tag = new BodyTag;
    tag->kind = BodyTag::WheelTrigger;
    tag->car = this;
    tag->wheel = i;
    AttachTag(b, tag);
    b->setActivationState(DISABLE_DEACTIVATION);
    b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    pWorld->GetWorld()->addRigidBody(b);
    bodies.push_back(b);
    pWorld->AddShape(sphere);
    shapes.push_back(sphere);
    // the chassis frame has its origin at the centre of mass
    auto* c = new btPoint2PointConstraint(*body, *b, Bt(pivot), btVector3(0, 0, 0));
    pWorld->AddConstraint(c, true);
    constraints.push_back(c);
    lastWheelBody = b;
}

// Takes the objects down in order of dependence: constraints point to bodies and bodies to shapes,
// so each goes before what it uses. A call before BuildBody, or a second one, returns at once
// because pWorld is null.
void CARDYNAMICS::RemoveBullet()
{
    if (!pWorld) return;
    btDynamicsWorld* w = pWorld->GetWorld();
    for (int i = 0; i < constraints.size(); ++i)
    {
        w->removeConstraint(constraints[i]);
        delete constraints[i];
    }
    constraints.clear();
    for (int i = bodies.size() - 1; i >= 0; --i)
    {
        btRigidBody* b = bodies[i];
        delete b->getMotionState();
        w->removeRigidBody(b);
        delete DetachTag(b);
        delete b;
    }
    bodies.clear();
    for (int i = 0; i < shapes.size(); ++i)
    {
        pWorld->RemoveShape(shapes[i]);
        delete shapes[i];
    }
    shapes.clear();
    // The entry is the car itself, so it is unregistered but not deleted.
    for (int i = 0; i < actions.size(); ++i) pWorld->RemoveAction(actions[i]);
    actions.clear();
    // The world must not keep a pointer to a car that may be deleted next.
    if (pWorld->lastHitCar == this) pWorld->lastHitCar = nullptr;
    body = lastWheelBody = nullptr;
    pWorld = nullptr;
}
