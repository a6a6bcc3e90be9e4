#pragma once
#include <OgrePlane.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class Entity;
class SceneManager;
}  // namespace Ogre
namespace vl::render
{
// One reflective rectangle; its orientation's Z axis is the plane normal.
struct PlanarReflectionActor
{
    Ogre::Plane plane;
    Ogre::Vector3 centre{0, 0, 0};
    Ogre::Vector2 halfExtent{1, 1};
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    uint8_t hasSlot = 0;      // 1 while it owns a reserved slot
    uint8_t boundSlot = 255;  // slot used this frame; 255 none
    uint8_t priority = 127;   // lower first

    // Squared distance from p to the nearest point of the rectangle.
    float getSquaredDistanceTo(const Ogre::Vector3& p) const;
    // The four corners of the rectangle.
    void Corners(Ogre::Vector3 out[4]) const;
    // Seen by a frustum (six planes, eight corners with the near ones first).
    bool IsVisible(const Ogre::Plane planes[6], const Ogre::Vector3 corners[8]) const;
};

// What the frame's choice needs of one visible actor.
struct ActorChoice
{
    uint8_t priority;
    float sqDistance;
    bool hasSlot;
    uint8_t boundSlot;
};
// The actors that get a slot this frame, closest first by priority then
// distance, at most `slotCount`; each with its slot (reserved slots are
// kept, others take the first free one). Returns (actor index, slot).
std::vector<std::pair<int, int>> ChooseSlots(const std::vector<ActorChoice>& visible, int slotCount,
                                             const std::vector<bool>& reserved);
// A renderable's slot: among the active actors facing its normal within
// 20 degrees and nearer than the maximum, the closest (a tie goes to the
// later one); -1 for none.
int SlotForRenderable(const Ogre::Vector3& worldNormal, const Ogre::Vector3& worldCentre,
                      const std::vector<std::pair<const PlanarReflectionActor*, int>>& active, float maxSqDistance);

// A renderable that shows the reflection of the actor it faces.
struct ReflectiveRenderable
{
    Ogre::Entity* item = nullptr;
    std::string material;  // its own material, which gets the slot's texture
    Ogre::Vector3 localNormal{0, 0, 1}, localCentre{0, 0, 0};
    uint8_t code = 0x60;  // 0x40 none this frame, 0x80 + slot, 0x60 pending
};

// Mirror images of the scene across the actors, rendered into reflection
// slots (a texture with its own camera each) before every view draws.
class PlanarReflections
{
public:
    PlanarReflections(Ogre::SceneManager* sceneManager, float maxDistance);
    ~PlanarReflections();
    PlanarReflections(const PlanarReflections&) = delete;
    PlanarReflections& operator=(const PlanarReflections&) = delete;

    void setSlotCount(int count, int width, int height, bool mipmaps);
    PlanarReflectionActor* addActor(const PlanarReflectionActor& values);
    // Throws Ogre's item-not-found for an actor it does not own.
    void destroyActor(PlanarReflectionActor* actor);
    void trackRenderable(const ReflectiveRenderable& r);
    void untrackRenderable(Ogre::Entity* item);
    void resetFrame();
    // Renders the mirrors `camera` sees; of the views' own objects only those its
    // viewport's mask `viewMask` takes (a split view's weather, its trail).
    void update(Ogre::Camera* camera, float aspectRatio, uint32_t viewMask = ~0u);
    std::string getSlotTexture(int slot) const;
    int SlotCount() const { return int(slots.size()); }
    const std::vector<ReflectiveRenderable>& Renderables() const { return renderables; }
    int Updates() const { return updates; }

    float waterDist = 2000.f;  // graph_water.water_dist
    float waterLod = 0.3f;     // graph_water.lod

private:
    struct Slot
    {
        Ogre::Camera* camera = nullptr;
        std::string texture;
        bool reserved = false;
    };
    Ogre::SceneManager* sm;
    float maxSqDistance;
    std::vector<std::unique_ptr<PlanarReflectionActor>> actors;
    std::vector<Slot> slots;
    std::vector<ReflectiveRenderable> renderables;
    int updates = 0;
};
}  // namespace vl::render
