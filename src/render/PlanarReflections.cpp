/*
 * Renders mirror images of the scene for flat reflective rectangles and hands the resulting
 * textures to the materials that show them. Each slot pairs a camera with a render texture, and
 * setSlotCount must have made some before update does anything. Once per call, update finds the
 * actors the camera sees, lets ChooseSlots share out the slots, binds a slot's texture to each
 * visible renderable through SlotForRenderable, then renders the slots in use. Actors are owned
 * here and handed out as raw pointers, while entities and the scene manager belong to others and
 * must outlive their use here.
 */
#include "PlanarReflections.h"
#include "Views.h"
#include "HlmsPbs.h"
#include "common/log/Log.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <algorithm>
#include <cassert>

namespace vl::render
{
namespace
{
// Starting mask of each slot's viewport: all visibility bits except 2 and the two dome flags.
// update narrows it further for the view being drawn.
constexpr uint32_t MirrorMask = ~(2u | MainDomeFlag | ReflectDomeFlag);
}  // namespace

// Projects p onto the plane, clamps the result to the rectangle in its local axes and measures
// from there. With the rectangle at the origin facing Z, half extents 1 and p = (3, 0, 4), the
// projection (3, 0, 0) clamps to (1, 0, 0), giving 4 + 16 = 20. The plane normal must have unit
// length, and plane, centre and orientation must describe the same rectangle.
float PlanarReflectionActor::getSquaredDistanceTo(const Ogre::Vector3& p) const
{
    const Ogre::Vector3 onPlane = p - plane.normal * (plane.normal.dotProduct(p) + plane.d);
    Ogre::Vector3 local = orientation.Inverse() * (onPlane - centre);
    local.x = std::clamp(local.x, -halfExtent.x, halfExtent.x);
    local.y = std::clamp(local.y, -halfExtent.y, halfExtent.y);
    local.z = 0.f;
    return (centre + orientation * local).squaredDistance(p);
}

void PlanarReflectionActor::Corners(Ogre::Vector3 out[4]) const
{
    const Ogre::Vector3 x = orientation.xAxis() * halfExtent.x, y = orientation.yAxis() * halfExtent.y;
    out[0] = centre + x + y, out[1] = centre + x - y, out[2] = centre - x + y, out[3] = centre - x - y;
}

// Looks for a plane that separates rectangle and frustum and answers false as soon as one is
// found. It errs on the side of true: a rectangle just outside a frustum corner can pass, which
// costs a slot but loses no reflection.
bool PlanarReflectionActor::IsVisible(const Ogre::Plane planes[6], const Ogre::Vector3 corners[8]) const
{
    Ogre::Vector3 c[4];
    Corners(c);
    for (int i = 0; i < 6; ++i)
    {
        bool any = false;
        for (const auto& v : c) any = any || planes[i].getDistance(v) >= 0.f;
        // All four corners lie outside this one frustum plane, so no part of the rectangle can be
        // inside.
        if (!any) return false;
    }
    bool nearFront = false, behind = false;
    for (int i = 0; i < 8; ++i)
    {
        const float d = plane.getDistance(corners[i]);
        // Only the near corners, indices 0 to 3, count as being in front: with none of them there
        // the camera looks from behind the mirror. Some corner must also lie behind the plane, or
        // the frustum never reaches it.
        if (i < 4 && d > 0.f) nearFront = true;
        if (d < 0.f) behind = true;
    }
    if (!nearFront || !behind) return false;
    // The four edge planes: the frustum reaches inside each of them.
    const Ogre::Vector3 x = orientation.xAxis(), y = orientation.yAxis();
    const Ogre::Vector3 n[4] = {-y, y, -x, x};
    const float e[4] = {halfExtent.y, halfExtent.y, halfExtent.x, halfExtent.x};
    for (int k = 0; k < 4; ++k)
    {
        bool inside = false;
        // Measured from the centre along the outward edge direction. With halfExtent.y = 1, a
        // frustum whose corners all have a y offset of 2 or more fails for the edge at +y.
        for (int i = 0; i < 8 && !inside; ++i) inside = n[k].dotProduct(corners[i] - centre) <= e[k];
        if (!inside) return false;
    }
    return true;
}

std::vector<std::pair<int, int>> ChooseSlots(const std::vector<ActorChoice>& visible, int slotCount,
                                             const std::vector<bool>& reserved)
{
    std::vector<int> order(visible.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // The stable sort keeps actors with equal priority and distance in their given order, so the
    // choice doesn't flicker between them. For two slots and (priority, distance) pairs of (127,
    // 25), (127, 4) and (10, 100), the third comes first, the second next, and the first is cut
    // off.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const ActorChoice &A = visible[size_t(a)], &B = visible[size_t(b)];
        if (A.priority != B.priority) return A.priority < B.priority;
        return A.sqDistance < B.sqDistance;
    });
    if (int(order.size()) > slotCount) order.resize(size_t(std::max(slotCount, 0)));
    std::vector<std::pair<int, int>> out;
    size_t k = 0;
    for (int a : order)
    {
        const ActorChoice& c = visible[size_t(a)];
        if (c.hasSlot)
        {
            out.push_back({a, c.boundSlot});
            continue;
        }
        while (k < reserved.size() && reserved[k]) ++k;
        // k only moves forward, so a free slot is given out once. With reserved = {true, false},
        // the owner keeps slot 0, the next actor gets slot 1 and a further one gets nothing.
        if (k >= reserved.size()) continue;  // none left: no reflection this frame
        out.push_back({a, int(k++)});
    }
    return out;
}

int SlotForRenderable(const Ogre::Vector3& n, const Ogre::Vector3& centre,
                      const std::vector<std::pair<const PlanarReflectionActor*, int>>& active, float maxSqDistance)
{
    int best = -1;
    float bestD = maxSqDistance;
    for (const auto& [actor, slot] : active)
    {
        // The dot product is the cosine of the angle only for unit normals, and the limit is cos
        // 20 degrees.
        if (actor->plane.normal.dotProduct(n) < 0.9396926f) continue;  // more than 20 degrees apart
        const float d = actor->getSquaredDistanceTo(centre);
        // The strict test rejects an actor exactly at the maximum distance, which the second test
        // alone would accept because bestD starts there.
        if (d < maxSqDistance && d <= bestD)
        {
            bestD = d;
            best = slot;
        }
    }
    return best;
}

PlanarReflections::PlanarReflections(Ogre::SceneManager* s, float maxDistance)
    : sm(s), maxSqDistance(maxDistance * maxDistance)
{
    assert(sm && maxDistance > 0.f);
}

PlanarReflections::~PlanarReflections()
{
    // With the actors gone first, setSlotCount has no bindings to clear. The scene manager and
    // texture manager must still be alive here.
    actors.clear();
    setSlotCount(0, 0, 0, false);
}

void PlanarReflections::setSlotCount(int count, int width, int height, bool mipmaps)
{
    // Adds or removes slots at the end until there are count of them. Size and mipmaps apply only
    // to slots made by this call; existing ones keep theirs, so a new size needs a call with count
    // 0 first.
    static unsigned counter = 0;  // names stay unique over the whole run
    auto& tm = Ogre::TextureManager::getSingleton();
    while (int(slots.size()) > count)
    {
        Slot& s = slots.back();
        for (auto& a : actors)
            if (a->hasSlot && a->boundSlot == slots.size() - 1) a->hasSlot = 0, a->boundSlot = 255;
        // The texture is dropped before the camera because its viewport was created with that
        // camera.
        if (auto tex = tm.getByName(s.texture, Ogre::RGN_DEFAULT)) tm.remove(tex);
        sm->destroyCamera(s.camera);
        slots.pop_back();
    }
    while (int(slots.size()) < count)
    {
        const unsigned u = counter++;
        Slot s;
        s.camera = sm->createCamera("PlanarReflectionActor #" + std::to_string(u));
        s.camera->setAutoAspectRatio(false);
        sm->getRootSceneNode()->createChildSceneNode()->attachObject(s.camera);
        s.texture = "PlanarReflections #" + std::to_string(u);
        const int mips = mipmaps ? 4 : 0;
        auto tex = tm.createManual(s.texture, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, uint(width), uint(height), mips,
                                   Ogre::PF_A8B8G8R8, Ogre::TU_RENDERTARGET | (mipmaps ? Ogre::TU_AUTOMIPMAP : 0),
                                   nullptr, true);
        Ogre::RenderTarget* rt = tex->getBuffer()->getRenderTarget();
        // Without this Ogre would also render the target with its automatic updates; update draws
        // it explicitly, and only when the slot is in use.
        rt->setAutoUpdated(false);
        Ogre::Viewport* vp = rt->addViewport(s.camera);
        vp->setOverlaysEnabled(false);
        vp->setShadowsEnabled(false);
        vp->setVisibilityMask(MirrorMask);  // not the water itself, its own dome
        vp->setBackgroundColour(Ogre::ColourValue(0.52f, 0.66f, 0.86f));
        LogO("--++ WS add:  Planar Reflect, all: " + std::to_string(slots.size()));
        slots.push_back(s);
    }
}

PlanarReflectionActor* PlanarReflections::addActor(const PlanarReflectionActor& v)
{
    // Each actor has its own allocation, so the returned pointer stays valid while the vector
    // grows, until destroyActor or the destructor.
    actors.push_back(std::make_unique<PlanarReflectionActor>(v));
    return actors.back().get();
}

void PlanarReflections::destroyActor(PlanarReflectionActor* actor)
{
    auto it = std::find_if(actors.begin(), actors.end(), [actor](const auto& a) { return a.get() == actor; });
    if (it == actors.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                    "Actor was not created by this PlanarReflections class or was already destroyed!",
                    "PlanarReflections::destroyActor");
    if (actor->hasSlot && actor->boundSlot < slots.size()) slots[actor->boundSlot].reserved = false;
    // Swapping with the last entry avoids shifting the rest but changes the actors' order, which
    // decides ties in ChooseSlots.
    std::swap(*it, actors.back());
    actors.pop_back();
}

void PlanarReflections::trackRenderable(const ReflectiveRenderable& r)
{
    renderables.push_back(r);
    // The pending code differs from any code update computes for a slot or for none, so the first
    // update that sees the renderable visible always binds its material, whatever code the caller
    // passed.
    renderables.back().code = 0x60;
}

void PlanarReflections::untrackRenderable(Ogre::Entity* item)
{
    // Call this before the entity is destroyed, since update goes through the stored raw pointer.
    // An unknown entity is ignored. A code still pending means nothing was bound, so there is no
    // binding to undo.
    auto it = std::find_if(renderables.begin(), renderables.end(), [item](const auto& r) { return r.item == item; });
    if (it == renderables.end()) return;
    if (it->code != 0x60) HlmsPbs::BindPlanarReflection(it->material, "");
    std::swap(*it, renderables.back());
    renderables.pop_back();
}

void PlanarReflections::resetFrame() {}

std::string PlanarReflections::getSlotTexture(int slot) const
{
    return slot >= 0 && slot < int(slots.size()) ? slots[size_t(slot)].texture : std::string();
}

void PlanarReflections::update(Ogre::Camera* cam, float aspect, uint32_t viewMask)
{
    if (slots.empty() || !cam) return;
    uint32_t viewFlags = 0;
    for (int v = 0; v < 6; ++v) viewFlags |= ViewVisibilityFlag(v);
    // Bits that belong to no view pass as MirrorMask has them; bits of the six views pass only if
    // viewMask has them too. A mask with just one view's bit therefore hides the other views' own
    // objects but not the shared scene.
    const uint32_t mask = MirrorMask & (viewMask | ~viewFlags);
    const Ogre::Vector3 camPos = cam->getDerivedPosition();
    Ogre::Plane planes[6];
    for (int i = 0; i < 6; ++i)
    {
        // Ogre's frustum planes face inwards.
        planes[i] = cam->getFrustumPlane(static_cast<unsigned short>(i));
    }
    const Ogre::Vector3* corners = cam->getWorldSpaceCorners();
    std::vector<ActorChoice> visible;
    std::vector<PlanarReflectionActor*> visibleActors;
    for (auto& a : actors)
    {
        // Actors without a slot of their own start each frame at 255, so one that is out of view
        // or gets no slot doesn't keep last frame's number.
        a->boundSlot = a->hasSlot ? a->boundSlot : 255;
        if (!a->IsVisible(planes, corners)) continue;
        visible.push_back({a->priority, a->getSquaredDistanceTo(camPos), a->hasSlot != 0, a->boundSlot});
        // Filled in step with visible, because the index ChooseSlots returns is used to look up
        // the actor here.
        visibleActors.push_back(a.get());
    }
    std::vector<bool> reserved;
    for (const Slot& s : slots) reserved.push_back(s.reserved);
    std::vector<std::pair<const PlanarReflectionActor*, int>> active;
    for (const auto& [idx, slot] : ChooseSlots(visible, int(slots.size()), reserved))
    {
        PlanarReflectionActor* a = visibleActors[size_t(idx)];
        a->boundSlot = uint8_t(slot);
        active.push_back({a, slot});
    }
    // Which renderables see which slot.
    for (ReflectiveRenderable& r : renderables)
    {
        // A hidden or detached renderable keeps its code and binding until it is visible again.
        if (!r.item || !r.item->isVisible() || !r.item->getParentSceneNode()) continue;
        const Ogre::SceneNode* n = r.item->getParentSceneNode();
        const Ogre::Vector3 wn = (n->_getDerivedOrientation() * r.localNormal).normalisedCopy();
        const Ogre::Vector3 wc = n->_getFullTransform() * r.localCentre;
        const int slot = SlotForRenderable(wn, wc, active, maxSqDistance);
        // Slot 2 gives 0x82. Comparing with the stored code means the material is touched only
        // when its slot changes, not every frame.
        const uint8_t code = slot < 0 ? 0x40 : uint8_t(0x80 + slot);
        if (code != r.code) HlmsPbs::BindPlanarReflection(r.material, slot < 0 ? "" : getSlotTexture(slot));
        r.code = code;
    }
    // Render the slots in use, mirrored across their actor's plane.
    auto& tm = Ogre::TextureManager::getSingleton();
    for (const auto& [actor, slot] : active)
    {
        Slot& s = slots[size_t(slot)];
        Ogre::Camera* rc = s.camera;
        rc->getParentSceneNode()->setPosition(camPos);
        rc->getParentSceneNode()->setOrientation(cam->getDerivedOrientation());
        rc->setNearClipDistance(cam->getNearClipDistance());
        rc->setFarClipDistance(waterDist);
        rc->setLodBias(waterLod);
        // The view's aspect, not the texture's: the mirror image must have the same projection as
        // the view that shows it, even in a square texture.
        rc->setAspectRatio(aspect);
        rc->setFOVy(cam->getFOVy());
        rc->setFocalLength(cam->getFocalLength());
        rc->enableReflection(actor->plane);
        // Clips at the mirror plane, so that what lies behind it does not appear in the image.
        rc->enableCustomNearClipPlane(actor->plane);
        if (auto tex = tm.getByName(s.texture, Ogre::RGN_DEFAULT))
        {
            Ogre::RenderTarget* rt = tex->getBuffer()->getRenderTarget();
            if (rt->getNumViewports() > 0) rt->getViewport(0)->setVisibilityMask(mask);
            rt->update(false);
        }
        ++updates;
    }
}
}  // namespace vl::render
