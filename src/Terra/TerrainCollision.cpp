/*
 * Puts static ground shapes, and walls where wanted, into a Bullet world and takes them out again.
 * Create picks the terrains, Build shapes each one, and Add registers every object while noting it
 * for Remove. The notes hold plain pointers into the caller's records, so Sync has to run after
 * those records or their heights may have moved, before the world uses the shapes again.
 */
#include "TerrainCollision.h"
#include "common/log/Log.h"
#include "common/scene/TerrainData.h"
#include "vehicle/BodyTag.h"
#include "vehicle/PhysicsWorld.h"
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <algorithm>
#include <cassert>

namespace vl
{
namespace
{
// Fixed limits, not the record's own extremes, so heights edited in place within them need no new
// shape.
constexpr float kMinH = -1300.f, kMaxH = 1300.f;  // heights the collision can use
}

// The options are copied, so later changes to the caller's settings don't reach this object.
TerrainCollision::TerrainCollision(PhysicsWorld& world, const TerrainOptions& opt)
    : bullet(*world.GetWorld()), world(&world), opt(opt)
{
}

TerrainCollision::TerrainCollision(btCollisionWorld& world, const TerrainOptions& opt)
    : bullet(world), world(nullptr), opt(opt)
{
}

void TerrainCollision::Create(const std::vector<TerrainData>& records)
{
    Destroy();
    // The editor builds every terrain (allHorizons): objects fall off a terrain's edge there,
    // no walls keep them, and nothing drives onto a horizon terrain without its own collision.
    const bool editor = opt.allHorizons;
    int maxHoriz = 0;
    for (const TerrainData& td : records) maxHoriz = std::max(maxHoriz, td.iHorizon);
    for (const TerrainData& td : records)
    {
        if (td.iHorizon > opt.horizons) continue;
        // A terrain without its own collision is still built when it is a horizon one, driving
        // onto horizons is on and this is not the editor.
        if (!td.collis && (editor || td.iHorizon <= 0 || !opt.driveHoriz)) continue;
        // The main terrain loses its walls when a horizon can be driven onto, or they would stop
        // the car at the crossing; the horizon terrains keep theirs.
        const bool borders = !editor && !(td.iHorizon == 0 && opt.driveHoriz && maxHoriz > 0);
        Build(td, borders);
    }
}

bool TerrainCollision::Sync(const std::vector<TerrainData>& records)
{
    bool stale = false;
    for (const Built& b : built)
    {
        const bool known = b.record >= records.data() && b.record < records.data() + records.size();
        // The order matters: a record outside the vector may be gone, so it is checked by address
        // before anything is read through it.
        if (!known || b.record->hfHeight.data() != b.data || b.record->hfHeight.size() != b.size) stale = true;
    }
    if (!stale) return false;
    LogO("C--T Terrain collision rebuilt: heights changed");
    Create(records);
    return true;
}

void TerrainCollision::Build(const TerrainData& td, bool borders)
{
    const int n = td.iTerSize;
    const float t = td.fTriangleSize;
    assert(n >= 2 && td.hfHeight.size() >= size_t(n) * size_t(n));
    built.push_back({&td, td.hfHeight.data(), td.hfHeight.size(), {}, {}});
    Built& b = built.back();

    auto* hf = new btHeightfieldTerrainShape(n, n, td.hfHeight.data(), t, kMinH, kMaxH, 2, PHY_FLOAT, false);
    hf->setUseDiamondSubdivision(true);
    hf->setLocalScaling(btVector3(t, t, 1));
    ShapeTag::Set(hf, ShapeTag::Make(ShapeTag::Terrain, 0));
    // With t = 2, posX = posZ = 0, iVertsX == n and ofsZ = 0, h is 1 and s is 2, so the body sits
    // at x = -1, y = 1. The record's z runs against Bullet's y, hence the minus.
    const float h = td.iVertsX == n ? t * 0.5f : 0.f;
    const float s = td.ofsZ == 0.f ? t : 0.f;
    // the shape is centred on its body between its height limits
    const float ground[3] = {td.posX - h, s - td.posZ - h, (kMinH + kMaxH) * 0.5f};
    Add(b, hf, ground, 0.9f);
    if (!borders) return;

    const float w = td.fTerWorldSize;
    const bool flags[4] = {td.bL, td.bR, td.bF, td.bB};
    // Same order as flags. Each normal points into the terrain, as a static plane is solid behind
    // its face.
    const float normals[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        if (!flags[i]) continue;
        const float nx = normals[i][0], ny = normals[i][1];
        auto* plane = new btStaticPlaneShape(btVector3(nx, ny, 0), 0);
        ShapeTag::Set(plane, ShapeTag::Make(ShapeTag::Border, 0));
        // Walls stand at 0.49 of the size from the centre: for w = 1000 that is 490, 10 units
        // inside the edge at 500.
        const float o[3] = {td.posX - h - 0.49f * w * nx, s - td.posZ - h - 0.49f * w * ny, 0.f};
        Add(b, plane, o, 0.3f);
    }
}

void TerrainCollision::Add(Built& b, btCollisionShape* shape, const float origin[3], float friction)
{
    auto* obj = new btCollisionObject();
    obj->setCollisionShape(shape);
    obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(origin[0], origin[1], origin[2])));
    obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                           btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
    obj->setFriction(friction);
    obj->setRestitution(0.f);
    // Static objects are masked out, so ground and walls are never paired with each other.
    bullet.addCollisionObject(obj, btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    if (world) world->AddShape(shape);
    // Both lists grow together, because Remove matches an object to its shape by index.
    b.objects.push_back(obj);
    b.shapes.push_back(shape);
}

// The world may have freed them already (PhysicsWorld::Clear at track end).
void TerrainCollision::Remove(Built& b)
{
    btCollisionObjectArray& objs = bullet.getCollisionObjectArray();
    for (size_t i = 0; i < b.objects.size(); ++i)
    {
        btCollisionObject* o = b.objects[i];
        // Compares addresses only, so an object that was already freed is not read here.
        const bool inWorld = objs.findLinearSearch(o) < objs.size();
        if (world && !inWorld) continue;  // freed by the world already
        if (inWorld) bullet.removeCollisionObject(o);
        delete o;
        // The world must forget the shape before the delete, or it would free it a second time
        // when it clears.
        if (world) world->RemoveShape(b.shapes[i]);
        delete b.shapes[i];
    }
    b.objects.clear();
    b.shapes.clear();
}

void TerrainCollision::Destroy()
{
    // Uses the Bullet world, which must therefore outlive this object unless Forget was called. A
    // repeated call finds the list empty.
    for (Built& b : built) Remove(b);
    built.clear();
}
}  // namespace vl
