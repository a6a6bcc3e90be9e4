/*
 * Makes the water surfaces: each fluid box becomes a plane mesh shown by two entities, one facing
 * up and one down, and a reflecting box also gets a mirror plane and its own material. CreateRTT
 * has to run before CreateFluids, because without the reflections object no box counts as
 * reflecting. Teardown goes the other way, since releasing the fluids unhooks them from the
 * reflections. A record per box holds the names and pointers the release needs.
 */
#include "WaterFluids.h"
#include "HlmsPbs.h"
#include "PlanarReflections.h"
#include "ReflectListener.h"
#include "RenderQueue.h"
#include "TexFilter.h"
#include "Views.h"
#include "common/log/Log.h"
#include "common/settings/SettingsCom.h"
#include "common/data/FluidsXml.h"
#include "common/scene/SceneItems.h"
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <algorithm>
#include <cassert>

using vl::FluidBox;
using vl::render::PlanarReflectionActor;

namespace
{
// Null without a table or for an id outside it; the box then gets no material name from the table.
const vl::FluidParams* ParamsOf(const FluidBox& b, const vl::FluidsXml* t)
{
    return t && b.id >= 0 && size_t(b.id) < t->fls.size() ? &t->fls[size_t(b.id)] : nullptr;
}
}  // namespace

// hq 0 takes the "_lq" material whatever the settings. hq 1 takes the full one if refraction is
// on, in queue 210 and without reflection. hq 2 goes to queue 211 and may reflect, even when
// refraction is off and its material is the "_lq" one.
FluidLook FluidLookFor(const FluidBox& b, const vl::FluidParams* p, bool refract, bool reflect)
{
    FluidLook l;
    if (p) l.material = p->material + (b.hq != 0 && refract ? "" : "_lq");
    l.gameQueue = b.hq == 2 ? 211 : 210;
    l.reflects = reflect && b.hq == 2;
    return l;
}

WaterFluids::WaterFluids(Ogre::SceneManager* s, const SettingsCom& st, vl::render::Views* v, vl::render::HlmsPbs* p)
    : sm(s), set(st), views(v), pbs(p)
{
    assert(sm);
}

WaterFluids::~WaterFluids()
{
    // Fluids first: their release still talks to the reflections that DestroyRTT frees.
    ReleaseFluids();
    if (rttDone) DestroyRTT();
}

void WaterFluids::Log(const std::string& line)
{
    logLines.push_back(line);
    LogO(line);
}

void WaterFluids::CreateRTT(const std::vector<FluidBox>& boxes)
{
    Log("C~~~ create Fluids RTT");
    // A second call changes nothing, so new settings or another number of boxes need DestroyRTT
    // first.
    if (rttDone)
    {
        Log("C~~~ create Fluids RTT ALREADY done!");
        return;
    }
    rttDone = true;
    if (!boxes.empty())
    {
        reflections = std::make_unique<vl::render::PlanarReflections>(sm, 50.f);
        reflections->waterDist = set.water_dist;
        reflections->waterLod = set.water_lod;
        // From 256 for 0 to 8192 for 5; a setting of 2 gives 1024. The clamp keeps other values
        // within that range.
        const int size = 256 << std::clamp(set.water_size, 0, 5);
        // Mipmaps of render targets are not made on this renderer: none.
        reflections->setSlotCount(int(boxes.size()), size, size, false);
    }
    // Made even without boxes, and then it is given null reflections.
    if (!listener)
    {
        Log("--++ WS add Listener");
        listener = std::make_unique<vl::render::ReflectListener>(reflections.get());
        if (views)
        {
            views->RemoveListener(listener.get());
            views->AddListener(listener.get());
        }
    }
}

// Object names come from the box index, so the fluids of an earlier call must be destroyed first:
// a second "WtrPlane0/top" would throw.
void WaterFluids::CreateFluids(const std::vector<FluidBox>& boxes, const vl::FluidsXml* table)
{
    Log("C~~~ create Fluids");
    auto& mm = Ogre::MaterialManager::getSingleton();
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const FluidBox& b = boxes[i];
        const vl::FluidParams* p = ParamsOf(b, table);
        const FluidLook look = FluidLookFor(b, p, set.water_refract, set.water_reflect && reflections);
        Record r;
        r.mesh = "WtrMesh" + std::to_string(i);
        // A mesh left under this name would make createPlane throw.
        if (Ogre::MeshManager::getSingleton().resourceExists(r.mesh, Ogre::RGN_DEFAULT))
            Ogre::MeshManager::getSingleton().remove(r.mesh, Ogre::RGN_DEFAULT);
        // The plane is built upright in XY and laid flat by the nodes below, so the box's z size
        // is its height here. Size times tile is the number of texture repeats: 40 long at 0.1
        // gives 4.
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createPlane(
            r.mesh, Ogre::RGN_DEFAULT, Ogre::Plane(Ogre::Vector3::UNIT_Z, 0.f), b.size.x, b.size.z, 32, 32, true, 1,
            b.size.x * b.tile.x, b.size.z * b.tile.y, Ogre::Vector3::UNIT_Y);
        mesh->buildTangentVectors(Ogre::VES_TANGENT, 0);  // normal maps of fluid materials
        r.material = look.material;
        if (look.reflects && !look.material.empty() && mm.resourceExists(look.material, Ogre::RGN_DEFAULT))
        {
            // Each reflecting area shows its own slot: a copy of the material per area.
            r.material = look.material + "/refl" + std::to_string(i);
            if (!mm.resourceExists(r.material, Ogre::RGN_DEFAULT))
            {
                mm.getByName(look.material, Ogre::RGN_DEFAULT)->clone(r.material);
                // Set only for a copy made here, so the release leaves alone a material that was
                // already there.
                r.ownMaterial = true;
            }
        }
        else if (!look.material.empty() && !mm.resourceExists(look.material, Ogre::RGN_DEFAULT))
            Log("!Fluid material not found: " + look.material);
        for (int k = 0; k < 2; ++k)
        {
            Ogre::Entity* e = sm->createEntity("WtrPlane" + std::to_string(i) + (k ? "/bottom" : "/top"), r.mesh);
            // With no such material the entity keeps the one it was created with.
            if (!r.material.empty() && mm.resourceExists(r.material, Ogre::RGN_DEFAULT)) e->setMaterialName(r.material);
            e->setCastShadows(false);
            e->setRenderQueueGroup(vl::render::RenderQueue(uint8_t(look.gameQueue)));
            e->setVisibilityFlags(2);
            vl::render::ApplyTexFilter(e, set.tex_filter, set.anisotropy);
            Ogre::SceneNode* n = sm->getRootSceneNode()->createChildSceneNode();
            // The underside sits 0.05 lower, so the two faces do not lie in the same plane.
            n->setPosition(b.pos - Ogre::Vector3(0, k ? 0.05f : 0.f, 0));
            // The mesh faces +Z: -90 degrees about X turns that to +Y, seen from above, and +90 to
            // -Y, seen from below.
            n->setOrientation(Ogre::Quaternion(Ogre::Degree(k ? 90.f : -90.f), Ogre::Vector3::UNIT_X));
            n->attachObject(e);
            r.item[k] = e, r.node[k] = n;
        }
        if (look.reflects)
        {
            const Ogre::Quaternion q = r.node[0]->getOrientation();
            PlanarReflectionActor a;
            // The top node's z axis is the mesh normal after the turn, straight up, so the mirror
            // lies exactly on the upper surface. The underside gets no actor.
            a.plane = Ogre::Plane(q.zAxis(), r.node[0]->getPosition());
            a.centre = r.node[0]->getPosition();
            a.halfExtent = {b.size.x, b.size.z};  // the whole box: a generous bound
            a.orientation = q;
            r.actor = reflections->addActor(a);
            vl::render::ReflectiveRenderable rr;
            rr.item = r.item[0];
            rr.material = r.material;
            reflections->trackRenderable(rr);
        }
        records.push_back(r);
    }
}

void WaterFluids::DestroyFluids()
{
    Log("D~~~ destroy Fluids");
    ReleaseFluids();
}

// Items and actors leave the reflections before the entities die, so no pointer to a dead entity
// stays tracked. The mesh goes after the entities that use it.
void WaterFluids::ReleaseFluids()
{
    for (Record& r : records)
    {
        if (reflections && r.item[0]) reflections->untrackRenderable(r.item[0]);
        if (reflections && r.actor) reflections->destroyActor(r.actor);
        for (int k = 0; k < 2; ++k)
        {
            if (r.node[k]) sm->destroySceneNode(r.node[k]);
            if (r.item[k]) sm->destroyEntity(r.item[k]);
        }
        Ogre::MeshManager::getSingleton().remove(r.mesh, Ogre::RGN_DEFAULT);
        // The next track's areas copy their own materials, maybe of other fluids.
        if (r.ownMaterial) Ogre::MaterialManager::getSingleton().remove(r.material, Ogre::RGN_DEFAULT);
    }
    // With the list empty a second release does nothing, as when the destructor follows
    // DestroyFluids.
    records.clear();
}

void WaterFluids::DestroyRTT()
{
    if (!rttDone) return;
    Log("D~~~ destroy Fluids RTT");
    // Taken off the views before it is freed, as they hold a bare pointer. The listener in turn
    // was given a bare pointer to the reflections, so it goes before them.
    if (views && listener) views->RemoveListener(listener.get());
    listener.reset();
    reflections.reset();
    // Lets the next CreateRTT build again.
    rttDone = false;
}
