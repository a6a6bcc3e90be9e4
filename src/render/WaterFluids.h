#pragma once
#include <OgreVector.h>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SceneManager;
class SceneNode;
}  // namespace Ogre
namespace vl
{
class FluidsXml;
struct FluidParams;
struct FluidBox;
namespace render
{
class HlmsPbs;
class PlanarReflections;
struct PlanarReflectionActor;
class Views;
}  // namespace render
}  // namespace vl
using vl::FluidBox;
class SettingsCom;
class btCollisionObject;
class btCollisionShape;
class btDynamicsWorld;

// The collision box of one fluid area, as the physics sees it.
struct FluidCollision
{
    Ogre::Vector3 halfExtents;  // physics axes
    Ogre::Vector3 origin;       // physics axes; the box's rotation is not used
    int surfaceTag = 0x900;     // fluid kind, plus the surface of a solid fluid
    bool solid = false;         // drivable: friction and restitution, else no contact response
    float friction = 0.f, restitution = 0.f;
};
FluidCollision FluidCollisionFor(const FluidBox& box, const vl::FluidParams* params);

// How one fluid area is drawn.
struct FluidLook
{
    std::string material;  // empty: the renderer's default
    int gameQueue = 210;   // 211 for the best quality
    bool reflects = false; // gets a planar reflection
};
FluidLook FluidLookFor(const FluidBox& box, const vl::FluidParams* params, bool refract, bool reflect);

// The track's fluid areas: a subdivided plane seen from above and below, a
// planar reflection for the best ones and a static collision box each.
class WaterFluids
{
public:
    WaterFluids(Ogre::SceneManager* sceneManager, const SettingsCom& settings, vl::render::Views* views,
                vl::render::HlmsPbs* pbs);
    ~WaterFluids();
    WaterFluids(const WaterFluids&) = delete;
    WaterFluids& operator=(const WaterFluids&) = delete;

    void CreateRTT(const std::vector<FluidBox>& boxes);
    // `world` may be null: no collision. The boxes get their collision object.
    void CreateFluids(std::vector<FluidBox>& boxes, const vl::FluidsXml* table, btDynamicsWorld* world);
    void DestroyFluids();
    void DestroyRTT();

    vl::render::PlanarReflections* Reflections() const { return reflections.get(); }
    // Collision objects made for the boxes, in box order (null where none).
    const std::vector<btCollisionObject*>& Collisions() const { return collisions; }
    const std::vector<std::string>& LogLines() const { return logLines; }

private:
    struct Record
    {
        std::string mesh;
        std::string material;  // a reflective box's own copy of its material
        Ogre::Entity* item[2] = {nullptr, nullptr};
        Ogre::SceneNode* node[2] = {nullptr, nullptr};
        vl::render::PlanarReflectionActor* actor = nullptr;
    };
    void Log(const std::string& line);
    void CreateBltFluids(std::vector<FluidBox>& boxes, const vl::FluidsXml* table);

    Ogre::SceneManager* sm;
    const SettingsCom& set;
    vl::render::Views* views;
    vl::render::HlmsPbs* pbs;
    btDynamicsWorld* world = nullptr;
    std::vector<Record> records;
    std::unique_ptr<vl::render::PlanarReflections> reflections;
    bool rttDone = false;
    std::vector<btCollisionObject*> collisions;
    std::vector<btCollisionShape*> shapes;
    std::vector<std::string> logLines;
};
