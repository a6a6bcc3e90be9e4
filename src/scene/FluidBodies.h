#pragma once
#include "vehicle/FluidTypes.h"
#include <OgreVector.h>
#include <memory>
#include <vector>

namespace vl
{
class FluidsXml;
struct FluidBox;
struct FluidParams;
} // namespace vl
class btCollisionObject;
class btCollisionShape;
class btDynamicsWorld;

// The collision box of one fluid area, as the physics sees it.
struct FluidCollision
{
    Ogre::Vector3 halfExtents; // physics axes
    Ogre::Vector3 origin;      // physics axes; the box's rotation is not used
    int surfaceTag = 0x900;    // fluid kind, plus the surface of a solid fluid
    bool solid = false;        // drivable: friction and restitution, else no contact response
    float friction = 0.f, restitution = 0.f;
};
FluidCollision FluidCollisionFor(const vl::FluidBox& box, const vl::FluidParams* params);

// The simulation's parameters of a fluid of the fluids table.
FluidParams SimFluidParams(const vl::FluidParams& p);

// The collision of the track's fluid areas: a static box each, tagged as a fluid that
// points to the area as the dynamics read it (its surface height and its fluid's values).
// Solid fluids (ice, firm mud) are driven on; the others only tell cars they are in them.
class FluidBodies
{
public:
    FluidBodies() = default;
    ~FluidBodies();
    FluidBodies(const FluidBodies&) = delete;
    FluidBodies& operator=(const FluidBodies&) = delete;

    // Replaces what was made before; nothing without a world.
    void Create(const std::vector<vl::FluidBox>& boxes, const vl::FluidsXml* table, btDynamicsWorld* world);
    void Destroy(); // before the physics world is cleared

    const std::vector<btCollisionObject*>& Objects() const { return objects; } // in box order
    const FluidBox& Fluid(size_t i) const { return *fluids[i]; }

private:
    btDynamicsWorld* world = nullptr;
    std::vector<std::unique_ptr<FluidBox>> fluids; // what the tags point to
    std::vector<btCollisionObject*> objects;
    std::vector<btCollisionShape*> shapes;
};
