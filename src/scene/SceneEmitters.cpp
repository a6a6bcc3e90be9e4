/*
 * Turns the scene's emitter entries into running particle systems and takes them down again.
 * CreateEmitters makes a system and a node for a named entry that has none, stores the template's
 * own particle size, then lets UpdateEmitter write the entry's settings. UpdateEmitter can run
 * again after an edit, because it scales from the stored size. DestroyEmitters frees the render
 * objects and keeps or drops the entries as asked.
 */
#include "SkyMath.h"
#include "common/road/SplineMath.h"
#include "UniqueName.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "common/log/VectorText.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include <OgreException.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>

namespace
{
const uint32_t kParticleFlags = 128;
const uint8_t kParticleQueue = 110;

} // namespace

void SceneContainer::CreateEmitters(bool force)
{
    if (!force && !app->EmittersShown()) return;
    LogO("C--- create Emitters");
    Ogre::SceneManager* mgr = app->SceneMgr();
    int i = 0;
    for (vl::SceneEmitter& e : scn->emitters)
    {
        // Counted before the skip below, so the number in names and warnings stays the entry's
        // place in the list.
        const int idx = i++;
        if (e.name.empty() || e.particleSystem) continue;
        try
        {
            e.particleSystem = mgr->createParticleSystem(UniqueName("Emit" + std::to_string(idx)), e.name);
        }
        catch (const Ogre::Exception&)
        {
            LogO("Warning: emitter " + std::to_string(idx) + " particle system: " + e.name +
                 " doesn't exist");
            continue;
        }
        e.particleSystem->setVisibilityFlags(kParticleFlags);
        e.particleSystem->setRenderQueueGroup(vl::render::RenderQueue(kParticleQueue));
        e.node = mgr->getRootSceneNode()->createChildSceneNode(e.pos);
        e.node->attachObject(e.particleSystem);
        // The unscaled size has to be read before UpdateEmitter overwrites it. A template width of
        // 2 with parScale 1.5 becomes 3, and a second update gives 3 again, not 4.5.
        e.parWidth = Ogre::StringConverter::parseReal(e.particleSystem->getParameter("particle_width"), 0.f);
        e.parHeight =
            Ogre::StringConverter::parseReal(e.particleSystem->getParameter("particle_height"), 0.f);
        UpdateEmitter(e);
        // The run ahead by upTime comes before the speed is set, because Ogre scales it by the
        // speed factor: at 0 it would do nothing, and a static emitter would freeze without
        // particles.
        e.particleSystem->fastForward(e.upTime);
        e.particleSystem->setSpeedFactor(e.isStatic ? 0.f : 1.f);
    }
}

void SceneContainer::UpdateEmitter(vl::SceneEmitter& e)
{
    if (!e.particleSystem) return;
    e.particleSystem->setParameter("particle_width", vl::FloatText(e.parWidth * e.parScale));
    e.particleSystem->setParameter("particle_height", vl::FloatText(e.parHeight * e.parScale));
    if (e.particleSystem->getNumEmitters() == 0) return; // a template may have none
    Ogre::ParticleEmitter* pe = e.particleSystem->getEmitter(0);
    pe->setParameter("width", vl::FloatText(e.size.x));
    pe->setParameter("height", vl::FloatText(e.size.z));
    pe->setParameter("depth", vl::FloatText(e.size.y));
    pe->setEmissionRate(e.rate);
    const Ogre::Vector3 d = DirFromAngles(e.yaw, e.pitch);
    pe->setDirection(d);
    LogO("Emit dir " + vl::VectorText(d));
}

void SceneContainer::DestroyEmitters(bool clear)
{
    LogO("D--- destroy Emitters");
    Ogre::SceneManager* mgr = app ? app->SceneMgr() : nullptr;
    for (vl::SceneEmitter& e : scn->emitters)
    {
        if (mgr && e.node) mgr->destroySceneNode(e.node);
        if (mgr && e.particleSystem) mgr->destroyParticleSystem(e.particleSystem);
        e.node = nullptr;
        e.particleSystem = nullptr;
    }
    if (clear) scn->emitters.clear();
}
