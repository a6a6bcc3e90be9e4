/*
 * Turns the scene's list of collectibles into world objects and takes them down again. Each entry
 * that passes the preset and group tests gets a mesh on a node, a beam on a child node and,
 * depending on settings, a light and a physics trigger. The entry itself holds the pointers to
 * these, so it must be destroyed before it is created again, or the old objects are lost.
 * Resetting builds nothing: it only clears the collected flag and sets the visibility of what
 * exists.
 */
#include "CollectGroups.h"
#include "TriggerBody.h"
#include "UniqueName.h"
#include "common/settings/GameSetup.h"
#include "common/log/Log.h"
#include "common/settings/SettingsCom.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include "vehicle/BodyTag.h"
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreLight.h>
#include <OgreMath.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <btBulletDynamicsCommon.h>
#include <cassert>
#include <cmath>

namespace
{
const uint32_t kGemFlags = 32, kBeamFlags = 4096;
const int kGemTag = 2560;
} // namespace

void SceneContainer::CreateCollectibles(int groupMask)
{
    collectiblesTotal = 0;
    for (size_t i = 0; i < scn->collects.size(); ++i) CreateCollectible(static_cast<int>(i), groupMask);
}

// Returns false, with nothing left in the world and the entry untouched, when neither its own
// preset nor the fallback is found, its group is not in the mask, or the renderer throws.
bool SceneContainer::CreateCollectible(int i, int groupMask)
{
    assert(i >= 0 && i < static_cast<int>(scn->collects.size()));
    vl::SceneCollectible& c = scn->collects[static_cast<size_t>(i)];
    const vl::PresetsXml* presets = data ? data->presets.get() : nullptr;
    const vl::PCollect* p = presets ? presets->GetCollect(c.name) : nullptr;
    if (!p)
    {
        LogO("Collect not in presets name: " + c.name);
        p = presets ? presets->GetCollect("gem1b") : nullptr;
        if (!p) return false;
    }
    if (!vl::InCollectionGroups(c.group, groupMask)) return false;

    Ogre::SceneManager* mgr = app->SceneMgr();
    Ogre::Entity *item = nullptr, *beam = nullptr;
    // Both entities are finished before the entry, the count or a node refers to them, so a
    // failure at the beam, such as a missing mesh, only has to destroy what the two local pointers
    // hold.
    try
    {
        item = mgr->createEntity(FreeName(mgr, "cE" + std::to_string(i)), p->mesh + ".mesh",
                                 Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        if (!p->mtr.empty()) item->setMaterialName(p->mtr);
        beam = mgr->createEntity(FreeName(mgr, "cB" + std::to_string(i)), "check.mesh",
                                 Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        beam->setRenderQueueGroup(vl::render::RenderQueue(87));
        beam->setCastShadows(false);
        if (!p->beamMtr.empty()) beam->setMaterialName(p->beamMtr);
    }
    catch (const Ogre::Exception& e)
    {
        LogO("Create collect fail: " + e.getDescription());
        if (item) mgr->destroyEntity(item);
        if (beam) mgr->destroyEntity(beam);
        return false;
    }
    app->ApplyTexFilter(item);
    ++collectiblesTotal;
    c.item = item;
    c.beamItem = beam;

    const float s = c.scale;
    c.node = mgr->getRootSceneNode()->createChildSceneNode(c.pos);
    c.node->setScale(Ogre::Vector3(p->scale * s));
    c.node->attachObject(item);
    item->setVisibilityFlags(kGemFlags);
    // The child inherits the parent's scale on top of its own: with s 1 and a preset scale of 2,
    // the beam starts 10 units below the gem and is stretched 30 times in height.
    c.beamNode = c.node->createChildSceneNode(Ogre::Vector3(0.f, -5.f * s, 0.f));
    c.beamNode->setScale(0.1f * s, 15.f * s, 0.1f * s);
    c.beamNode->attachObject(beam);
    beam->setVisibilityFlags(kBeamFlags);

    const SettingsCom& set = app->Com();
    if (set.li_collection)
    {
        Ogre::ColourValue clr = set.li_collect_random
                                    ? Ogre::ColourValue(Ogre::Math::UnitRandom(), Ogre::Math::UnitRandom(),
                                                        Ogre::Math::UnitRandom(), 1.f)
                                    : p->clr;
        clr *= 1.2f * set.bright * set.contrast;
        c.light = mgr->createLight();
        c.light->setType(Ogre::Light::LT_POINT);
        c.light->setCastShadows(false);
        c.light->setDiffuseColour(clr);
        c.light->setSpecularColour(clr);
        // 1 / (1 + d^2 / r^2) with r = 2, cut where it falls to 0.1: range sqrt(9 r^2) = 6
        const float r = 2.f, threshold = 0.1f;
        c.light->setAttenuation(std::sqrt((1.f / threshold - 1.f) * r * r), 1.f, 0.f, 1.f / (r * r));
        c.node->attachObject(c.light);
    }
    item->setRenderQueueGroup(vl::render::RenderQueue(83));
    // Brings the world transforms of the node and its beam child up to date now instead of at the
    // next scene update.
    c.node->_update(true, false);

    btDynamicsWorld* world = app->ItemTriggers() ? app->Physics() : nullptr;
    if (world)
    {
        auto* tag = new BodyTag();
        tag->kind = BodyTag::Collectible;
        // The trigger's tag points into the element of scn->collects, so the vector must not grow,
        // shrink or be reordered while triggers exist.
        tag->collected = &c.collected;
        c.collisionObject = AddTrigger(world, new btSphereShape(0.3f * s), kGemTag + i, c.pos, tag);
    }
    return true;
}

void SceneContainer::DestroyCollectible(size_t i)
{
    assert(i < scn->collects.size());
    Ogre::SceneManager* mgr = app ? app->SceneMgr() : nullptr;
    vl::SceneCollectible& c = scn->collects[i];
    if (mgr)
    {
        // The child node goes before its parent. The null tests let this run on entries that were
        // never built or have no light.
        if (c.beamNode) mgr->destroySceneNode(c.beamNode);
        if (c.beamItem) mgr->destroyMovableObject(c.beamItem);
        if (c.light) mgr->destroyLight(c.light);
        if (c.node) mgr->destroySceneNode(c.node);
        if (c.item) mgr->destroyMovableObject(c.item);
    }
    // Cleared pointers keep a second call from destroying the same objects twice, and the null
    // node makes ResetCollectibles pass the entry over.
    c.beamNode = c.node = nullptr;
    c.beamItem = c.item = nullptr;
    c.light = nullptr;
    FreeTrigger(app ? app->Physics() : nullptr, c.collisionObject);
}

void SceneContainer::DestroyCollectibles(bool clear)
{
    // Triggers must be freed before the list is cleared, as their tags point into it. Without
    // `clear` the entries stay, ready for CreateCollectibles.
    for (size_t i = 0; i < scn->collects.size(); ++i) DestroyCollectible(i);
    if (clear) scn->collects.clear();
}

void SceneContainer::ResetCollectibles(int groupMask)
{
    for (vl::SceneCollectible& c : scn->collects)
    {
        // An entry left out when the collectibles were created has no node, so a wider mask here
        // does not bring it in; that takes a new creation.
        if (!c.node) continue;
        c.collected = false;
        c.node->setVisible(vl::InCollectionGroups(c.group, groupMask), true);
    }
}
