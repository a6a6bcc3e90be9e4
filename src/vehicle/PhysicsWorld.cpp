/*
 * Runs the Bullet world and turns its contacts into car data. In each internal step
 * solveConstraints notes which fluids the cars and wheels touch, then ContactScan handles pickups,
 * plants and fields and collects car hits in carHits. After stepping, Update reduces those hits to
 * the strongest one and writes its effects to that car. CastRay is a separate path: it finds the
 * nearest object that counts and looks up the track surface under the hit. Objects are recognised
 * by the BodyTag attached to them and by a number on their shape.
 */
#include "PhysicsWorld.h"
#include "BodyTag.h"
#include "CarDynamics.h"
#include "FluidTypes.h"
#include <LinearMath/btAabbUtil2.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
int ShapeTagOf(const btCollisionObject* o)
{
    return ShapeTag::Of(o->getCollisionShape());
}

// Collects the nearest hit of one ray. Bullet calls needsCollision and addSingleResult during
// rayTest; HitFluidBoxes must be called afterwards, as it compares the boxes set aside with the
// nearest hit found by then.
struct MyRayResultCallback : btCollisionWorld::RayResultCallback
{
    btVector3 rayFrom, rayTo, rayHitNormal{0, 0, 1}, rayHitPoint{0, 0, 0};
    const btCollisionObject* skip = nullptr;
    bool ignoreCars = false, staticOnly = false, terrainOnly = false;
    // Fluid boxes the ray may stop on, met exactly afterwards: Bullet's ray test against a
    // box is approximate, over the sea's 2400 m box it stops up to 0.6 m above the surface
    // or misses it, and a hovercraft's cushions would stand on that noise.
    mutable std::vector<const btCollisionObject*> fluidBoxes;

    // Whether a hit on this object may count; it depends on the object alone.
    bool Counts(const btCollisionObject* o) const
    {
        if (o == skip) return false;
        if (const BodyTag* t = TagOf(o))
        {
            if (t->kind == BodyTag::Car && ignoreCars) return false;
            // A fluid stops the ray when it is solid. With staticOnly this test is passed over,
            // and the fluid is judged by the checks below like other objects.
            if (t->kind == BodyTag::Fluid && !staticOnly && !(t->fluid && t->fluid->params.solid)) return false;
            // Relies on the order of the kinds in BodyTag: WheelTrigger and those after it never
            // stop a ray.
            if (t->kind >= BodyTag::WheelTrigger) return false;
        }
        if (staticOnly && !o->isStaticObject()) return false;
        if (terrainOnly && ShapeTagOf(o) != ShapeTag::Make(ShapeTag::Terrain, 0)) return false;
        if (ShapeTagOf(o) / 256 == ShapeTag::Trigger) return false;
        return true;
    }

    // Objects that cannot count are left out before the ray is cast against their shape:
    // a wheel's ray starts inside its own car's hull and wheel spheres.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!RayResultCallback::needsCollision(proxy) || !Counts(o)) return false;
        const BodyTag* t = TagOf(o);
        if (!t || t->kind != BodyTag::Fluid || o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
            return true;
        fluidBoxes.push_back(o);
        return false;
    }

    // A fluid box stands unturned, so its bounds are the box itself. A ray that starts
    // in the fluid finds no face of it and passes on.
    void HitFluidBoxes()
    {
        for (const btCollisionObject* o : fluidBoxes)
        {
            btVector3 lo, hi, n;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
            // Goes in as the farthest fraction still of interest and comes out as the point of
            // entry, so a box behind the nearest hit is refused. The normal stays zero when the
            // ray starts inside the box.
            btScalar f = m_closestHitFraction;
            if (!btRayAabb(rayFrom, rayTo, lo, hi, f, n) || n.isZero() ||
                (m_collisionObject && f >= m_closestHitFraction))
                continue;
            m_closestHitFraction = f;
            m_collisionObject = o;
            rayHitNormal = -n; // btRayAabb's normal points into the box
            rayHitPoint = rayFrom * (1 - f) + rayTo * f;
        }
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        const btCollisionObject* o = r.m_collisionObject;
        if (!Counts(o)) return 1.0; // kept: a hit must not count only because the broadphase asked first

        // Bullet offers only hits nearer than m_closestHitFraction, so the newest one can simply
        // replace the last.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = o;
        rayHitNormal =
            normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        rayHitPoint = rayFrom * (1 - r.m_hitFraction) + rayTo * r.m_hitFraction;
        return r.m_hitFraction;
    }
};
} // namespace

PhysicsWorld::PhysicsWorld()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 4096;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
    config = new btDefaultCollisionConfiguration(info);
    dispatcher = new btCollisionDispatcher(config);
    broadphase = new btDbvtBroadphase();
    solver = new btSequentialImpulseConstraintSolver();
    world = new DynamicsWorld(dispatcher, broadphase, solver, config);
    world->setGravity(btVector3(0, 0, -9.81f));
    world->getSolverInfo().m_restitution = 0;
    world->getDispatchInfo().m_enableSPU = true;
    // Bullet then refreshes the bounds of active objects only, which spares the static track
    // geometry. A static object that is moved needs its bounds updated explicitly.
    world->setForceUpdateAllAabbs(false);
    // Called at the end of each internal step, when the solver has filled in the impulses that
    // ContactScan reads.
    world->setInternalTickCallback(&PhysicsWorld::ContactScan, this);
}

PhysicsWorld::~PhysicsWorld()
{
    // Needs the world still alive. The world goes next, before the solver, broadphase, dispatcher
    // and configuration it works with.
    Clear();
    delete world;
    delete solver;
    delete broadphase;
    delete dispatcher;
    delete config;
}

btRigidBody* PhysicsWorld::AddRigidBody(const btRigidBody::btRigidBodyConstructionInfo& info, bool carGroup,
                                        bool carsCollide)
{
    auto* b = new btRigidBody(info);
    // Cars are in group 4. The mask 251 is 255 without that bit, so such a car passes through
    // other cars but still meets the other low groups.
    if (carGroup)
        world->addRigidBody(b, 4, carsCollide ? 255 : 251);
    else
        world->addRigidBody(b);
    // The shape is owned from here on. Clear deletes each entry of the list, so a shape must be in
    // it only once.
    shapes.push_back(info.m_collisionShape);
    return b;
}

// Gives up ownership without deleting the shape. The last entry fills the gap, so the order of the
// list is not kept; an unknown shape is ignored.
void PhysicsWorld::RemoveShape(btCollisionShape* s)
{
    auto it = std::find(shapes.begin(), shapes.end(), s);
    if (it == shapes.end()) return;
    *it = shapes.back();
    shapes.pop_back();
}

void PhysicsWorld::AddAction(btActionInterface* a)
{
    world->addAction(a);
    actions.push_back(a);
}

// The action is only detached; its owner still has to delete it, and should remove it here first,
// because the world keeps a bare pointer.
void PhysicsWorld::RemoveAction(btActionInterface* a)
{
    world->removeAction(a);
    actions.erase(std::remove(actions.begin(), actions.end(), a), actions.end());
}

void PhysicsWorld::AddConstraint(btTypedConstraint* c, bool disableCollisions)
{
    world->addConstraint(c, disableCollisions);
}

// Finds the surface from the shape's tag and, for a valid wheel, notes on the car what that wheel
// stands on. A non-static object or a missing map gives the default surface and leaves the wheel's
// fields as they were.
const TrackSurface* PhysicsWorld::SurfaceOfHit(const btCollisionObject* obj, const btVector3& point,
                                               CARDYNAMICS* car, int wheel) const
{
    if (!obj->isStaticObject()) return &DefaultSurface();
    const TrackSurfaceMap* m = surfaceMap;
    if (!m) return &DefaultSurface();
    // The tag holds the kind times 256 plus an index: 517 is kind 2, index 5.
    int tag = ShapeTagOf(obj), kind = tag / 256, idx = tag % 256;
    int roadKind = 0, code = 0, layer = 0;
    const TrackSurface* s = &DefaultSurface();
    switch (tag == 0 ? 0 : kind)
    {
    case 0:
        s = m->Surface(m->terrainFirstSurf);
        layer = 1;
        break;
    case ShapeTag::Road:
        roadKind = 1;
        code = idx;
        s = idx > 3 ? &DefaultSurface() : m->Surface(m->RoadLayer(m->road1mtr ? 0 : idx));
        break;
    case ShapeTag::Pipe:
        roadKind = 2;
        code = idx + 30;
        s = m->Surface(m->RoadLayer(0));
        break;
    case ShapeTag::Terrain:
    {
        code = 60;
        const int N = m->blendSize;
        // no blend map yet, or one smaller than it claims: the default surface
        if (N <= 0 || m->blend.size() < size_t(N) * size_t(N) || m->terrainWorldSize <= 0) break;
        const double W = m->terrainWorldSize;
        // clamped before the conversion: a far or broken point must not overflow the int
        auto cell = [N](double t) { return t == t ? int(std::max(std::min(std::trunc(t), double(N)), -1.0)) : 0; };
        // Maps world metres, centred on 0, to a blend cell. With W = 1000 and N = 500, a point at
        // x = 100, y = 100 gives column 300 and row 500 - 300 - 1 = 199, as rows run against y.
        // Points outside the terrain take the edge cell.
        int x = cell((point.x() + 0.5 * W) / W * N);
        int y = N - cell((point.y() + 0.5 * W) / W * N) - 1;
        x = std::max(std::min(x, N - 1), 0);
        y = std::max(std::min(y, N - 1), 0);
        int b = m->blend[size_t(y) * size_t(N) + size_t(x)];
        // Shifted by one, so that 0 is left for hits without a terrain layer.
        layer = b + 1;
        if (b >= 0 && b < int(m->terrainLayerSurf.size())) s = m->Surface(m->terrainLayerSurf[size_t(b)]);
        break;
    }
    case ShapeTag::Surface:
        s = m->Surface(idx);
        layer = 1;
        break;
    default:
        code = 80;
        s = m->Surface(m->RoadLayer(0));
        break;
    }
    // Only wheelRoadKind's size is checked, so the other two arrays must be at least as long.
    if (car && wheel >= 0 && wheel < int(car->wheelRoadKind.size()))
    {
        car->wheelRoadKind[size_t(wheel)] = roadKind;
        car->wheelSurfaceCode[size_t(wheel)] = code;
        car->wheelTerrainLayer[size_t(wheel)] = layer;
    }
    return s;
}

bool PhysicsWorld::CastRay(const btVector3& origin, const btVector3& direction, float length,
                           const btCollisionObject* skip, CollisionContact& out, CARDYNAMICS* car, int wheel,
                           bool ignoreCars, bool staticOnly, bool terrainOnly) const
{
    btVector3 to = origin + direction * length;
    MyRayResultCallback cb;
    cb.rayFrom = origin;
    cb.rayTo = to;
    cb.skip = skip;
    cb.ignoreCars = ignoreCars;
    cb.staticOnly = staticOnly;
    cb.terrainOnly = terrainOnly;
    world->rayTest(origin, to, cb);
    // Has to follow rayTest, which both fills the list of fluid boxes and sets the distance they
    // must beat.
    cb.HitFluidBoxes();

    // A miss still fills the contact: the ray's end, a normal facing back along the ray, the full
    // length and the default surface. The caller can use it without a special case.
    if (!cb.m_collisionObject)
    {
        for (int i = 0; i < 3; ++i)
        {
            out.position[i] = to[i];
            out.normal[i] = -direction[i];
        }
        out.depth = length;
        out.surface = &DefaultSurface();
        out.object = nullptr;
        return false;
    }
    for (int i = 0; i < 3; ++i)
    {
        out.position[i] = cb.rayHitPoint[i];
        out.normal[i] = cb.rayHitNormal[i];
    }
    // A true distance only if direction has unit length: fraction 0.25 of a 2 m ray gives 0.5.
    out.depth = cb.m_closestHitFraction * length;
    out.object = cb.m_collisionObject;
    out.surface = SurfaceOfHit(cb.m_collisionObject, cb.rayHitPoint, car, wheel);
    return true;
}

void PhysicsWorld::Update(double dt)
{
    // Bullet carries time short of a full step over to the next call. With the default values one
    // call simulates at most 7/60 s, about 0.117 s, and time beyond that is dropped.
    world->stepSimulation(btScalar(dt), maxSubsteps, btScalar(fixedStep));
    EvaluateHits();
}

// Only the single strongest hit of the whole Update has an effect, even when several cars were
// hit. Without hits, just the force and impulse of the last car hit are zeroed; its other hit
// values stay.
void PhysicsWorld::EvaluateHits()
{
    auto& hits = world->carHits;
    if (hits.size() == 0)
    {
        if (lastHitCar)
        {
            lastHitCar->hitForce = 0;
            lastHitCar->hitImpulse = 0;
        }
        hits.clear();
        return;
    }
    int best = 0;
    for (int i = 1; i < hits.size(); ++i)
        if (hits[i].force > hits[best].force) best = i;
    const CarHit& h = hits[best];
    CARDYNAMICS* c = h.carTag->car;
    lastHitCar = c;
    btVector3 p = h.pos, n = h.normal, v = h.velocity;
    float f = h.force;
    // s is the whole speed, d the part along the contact normal; swapping axes does not change the
    // length.
    float s = btVector3(v.x(), v.z(), -v.y()).length(), d = std::abs(n.dot(v));
    const bool sphere = c->vehicleType == VT_Sphere;
    if (sphere)
    {
        // Above 11 the force is replaced by the normal speed: f = 20 and d = 5 make f, d and s all
        // 1. Below that each is scaled down: f = 10, d = 5, s = 6 become 1, 0.1 and 0.12.
        if (f > 11.f)
        {
            f = d * 0.2f;
            d = s = f;
        }
        else
        {
            f *= 0.1f;
            d *= 0.02f;
            s *= 0.02f;
        }
    }
    // From the physics axes with z up to Ogre's with y up: (1, 2, 3) becomes (1, 3, -2).
    c->hitPos = Ogre::Vector3(p.x(), p.z(), -p.y());
    // Leaned by a tenth of the velocity, so this is no longer a unit vector.
    c->hitNormal = Ogre::Vector3(n.x() + 0.1f * v.x(), n.z() + 0.1f * v.z(), -n.y() - 0.1f * v.y());
    c->hitRate = s * 30 + 10;
    c->hitSpeed = s * 0.4f + 3;
    Vec3 r = Vec3(p.x(), p.y(), p.z()) - c->refPosition;
    // The fallback keeps the division below from running into a zero mass.
    double M = c->buoyHull.mass > 0 ? c->buoyHull.mass : 1.0;
    c->camHitImpulse += Vec3(f * r.x * 1e6 / M * 4.5, f * r.y * 1e6 / M * 4.5, f * r.z * 1e6 / M * 1.0);
    // The conjugate of the chassis rotation turns the world offset into the car's own axes, which
    // the front, side and top shares below depend on.
    Vec3 local = RotateVector(c->chassisRotation.Conjugate(), r);
    Ogre::Vector3 dir(float(local.x), float(local.y), float(local.z));
    dir.normalise();
    c->hitDir = dir;
    if (sphere)
        c->hitSum = 0.5f;
    else
    {
        float x = dir.x, y = dir.y, z = dir.z;
        // Each share is largest when the hit lies straight along its axis: 1 in front, 0.3 behind,
        // 0.3 at either side, 1 on top, 0.1 below. Slanted hits give less: (0.6, 0.8, 0) has front
        // 0.2 * 0.6 = 0.12 and side 0.4 * 0.8 * 0.3 = 0.096.
        c->hitFront = (1 - std::abs(y)) * std::abs(x) * (1 - std::abs(z)) * (x > 0 ? 1.f : 0.3f);
        c->hitSide = (1 - std::abs(x)) * std::abs(y) * (1 - std::abs(z)) * 0.3f;
        c->hitTop = (1 - std::abs(x)) * (1 - std::abs(y)) * std::abs(z) * (z > 0 ? 1.f : 0.1f);
        c->hitSum = c->hitFront + c->hitSide + c->hitTop;
    }
    c->hitForce = d * 0.02f;
    c->hitImpulse = f * 0.1f;
    // Hitting something that is not static counts for less than hitting the track.
    if (h.otherDynamic)
    {
        c->hitForce = d * 0.02f * 0.3f;
        c->hitSum *= 0.4f;
    }
    // Capped at 1: f = 32 and s = 10 give 4 * 2.2 * 0.1 = 0.88. The maximum below keeps an
    // earlier, stronger value.
    float a = std::min(std::pow(f, 0.4f) * std::min(2.2f, s) * 0.1f, 1.f);
    c->hitMaxA = std::max(c->hitMaxA, a);
    c->hitMaxB = std::max(c->hitMaxB, std::min(f * 0.2f, 1.f));
    c->hitTime = 1.f;
    // Last, because h refers into this array; the next Update then starts with no hits.
    hits.clear();
}

// Goes through the contact pairs after each internal step, so one Update may run it several times
// and carHits gathers the hits of all those steps.
void PhysicsWorld::ContactScan(btDynamicsWorld* w, btScalar step)
{
    auto* dw = static_cast<DynamicsWorld*>(w);
    btDispatcher* disp = w->getDispatcher();
    for (int m = 0; m < disp->getNumManifolds(); ++m)
    {
        btPersistentManifold* man = disp->getManifoldByIndexInternal(m);
        const btCollisionObject* o[2] = {man->getBody0(), man->getBody1()};
        BodyTag *car = nullptr, *fluid = nullptr, *wheel = nullptr, *gem = nullptr, *field = nullptr,
                *plant = nullptr;
        const btCollisionObject* carObj = nullptr;
        for (int k = 0; k < 2; ++k)
        {
            BodyTag* t = TagOf(o[k]);
            if (!t) continue;
            switch (t->kind)
            {
            case BodyTag::Car:
                car = t;
                carObj = o[k];
                break;
            case BodyTag::Fluid:
                fluid = t;
                break;
            case BodyTag::WheelTrigger:
                wheel = t;
                break;
            case BodyTag::Collectible:
                gem = t;
                break;
            case BodyTag::Field:
                field = t;
                break;
            case BodyTag::Plant:
                plant = t;
                break;
            }
        }
        bool noResponse = o[0]->hasContactResponse() == false || o[1]->hasContactResponse() == false;
        // Done before the noResponse exit, since objects without contact response would never get
        // past it. The pair itself is enough here; contact points are not asked for.
        if (car && car->car)
        {
            if (gem && gem->collected) *gem->collected = true;
            // Added once per pair and internal step, so two steps in one Update add it twice.
            if (plant) car->car->hitDamping += plant->plantDrag;
            if (field && field->field) car->car->fieldEvents.push_back(field->field);
        }
        if (noResponse) continue;
        // A solid fluid is treated like ground, so hits on it are recorded.
        if (fluid && fluid->fluid && fluid->fluid->params.solid) fluid = nullptr;
        if (!car || !car->car || fluid || wheel) continue;
        const btCollisionObject* other = o[0] == carObj ? o[1] : o[0];
        int otherDynamic = other->isStaticObject() ? 0 : 1;
        for (int i = 0; i < man->getNumContacts(); ++i)
        {
            const btManifoldPoint& pt = man->getContactPoint(i);
            // Impulse times step length: 600 at 1/60 s gives 10. Points that carried no impulse
            // are skipped.
            float f = step * pt.getAppliedImpulse();
            if (f <= 0) continue;
            // The solver has already changed the body's velocity by now, so the one kept by the
            // car is used.
            const Vec3& vp = car->car->velPrev;
            dw->carHits.push_back({pt.getPositionWorldOnA(), pt.m_normalWorldOnB,
                                   btVector3(float(vp.x), float(vp.y), float(vp.z)), f, car, otherDynamic});
        }
    }
}

// Solves as usual, then notes fluid contacts on the cars. A list is filled only while it is empty,
// so a wheel or a body gets one fluid from here, the first pair found, however many it touches.
void DynamicsWorld::solveConstraints(btContactSolverInfo& info)
{
    btDiscreteDynamicsWorld::solveConstraints(info);
    btDispatcher* disp = getDispatcher();
    for (int m = 0; m < disp->getNumManifolds(); ++m)
    {
        btPersistentManifold* man = disp->getManifoldByIndexInternal(m);
        BodyTag *car = nullptr, *fluid = nullptr, *wheel = nullptr;
        for (const btCollisionObject* o : {man->getBody0(), man->getBody1()})
        {
            BodyTag* t = TagOf(o);
            if (!t) continue;
            if (t->kind == BodyTag::Car)
                car = t;
            else if (t->kind == BodyTag::Fluid)
                fluid = t;
            else if (t->kind == BodyTag::WheelTrigger)
                wheel = t;
        }
        if (!fluid || !fluid->fluid) continue;
        if (wheel && wheel->car)
        {
            auto& lists = wheel->car->wheelInFluids;
            if (wheel->wheel >= 0 && wheel->wheel < int(lists.size()) && lists[size_t(wheel->wheel)].empty())
                lists[size_t(wheel->wheel)].push_back(fluid->fluid);
        }
        else if (car && car->car && car->car->inFluids.empty())
            car->car->inFluids.push_back(fluid->fluid);
    }
}

void PhysicsWorld::Clear()
{
    lastHitCar = nullptr;
    // Before the bodies, because a constraint refers to the bodies it joins.
    for (auto* c : constraints)
    {
        world->removeConstraint(c);
        delete c;
    }
    constraints.clear();
    // Backwards, so that removing an object does not move one that is still to be visited.
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
    {
        btCollisionObject* o = world->getCollisionObjectArray()[i];
        // Each body's motion state is deleted with it, so it must come from new and belong to that
        // body alone.
        if (auto* rb = btRigidBody::upcast(o)) delete rb->getMotionState();
        world->removeCollisionObject(o);
        delete DetachTag(o);
        delete o;
    }
    // Only now that the bodies using the shapes are gone. A compound takes its children with it,
    // so a child must not be in this list itself nor be shared with another compound.
    for (auto* s : shapes)
    {
        if (auto* cs = dynamic_cast<btCompoundShape*>(s))
            for (int i = cs->getNumChildShapes() - 1; i >= 0; --i) delete cs->getChildShape(i);
        delete s;
    }
    shapes.clear();
    for (auto* a : actions) world->removeAction(a);
    actions.clear();
}
