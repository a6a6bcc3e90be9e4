/*
 * Runs the weather particles of up to kViews views, kWeather slots each. CreateWeather fills the
 * slots with silent emitters; UpdateWeather, called for a view with its camera, then places the
 * emitter ahead of that camera, tilts the fall by the wind and sets the rate. SetWeatherViews
 * rebuilds everything when the view count changes. The arrays here run beside the weather slots,
 * and creation resets their entries, so a new system starts with no remembered camera motion.
 */
#include "SkyMath.h"
#include "UniqueName.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include "render/Views.h"
#include <OgreCamera.h>
#include <OgreException.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <array>

namespace
{
const uint32_t kParticleFlags = 128;
const uint8_t kParticleQueue = 110;

// Each view's camera of the previous call, since its weather was made.
struct WeatherCam
{
    // While false, the next UpdateWeather takes the current camera as the previous one, so its
    // first frame has no motion to lead.
    bool set = false;
    Ogre::Vector3 pos, dir;
};
std::array<WeatherCam, SceneContainer::kViews> weatherCam;

// The first particles of each view's slot since it was made are logged once.
std::array<std::array<bool, SceneContainer::kWeather>, SceneContainer::kViews> fallingLogged{};
} // namespace

void SceneContainer::CreateWeather()
{
    LogO("C--- create Weather");
    Ogre::SceneManager* mgr = app->SceneMgr();
    for (int v = 0; v < weatherViews; ++v)
    {
        // one view keeps the particles' flag, which the water mirror and every camera see;
        // split views show each view's weather in that view alone
        const uint32_t flags = weatherViews > 1 ? vl::render::ViewVisibilityFlag(v) : kParticleFlags;
        for (int i = 0; i < kWeather; ++i)
        {
            const std::string& name = scn->rainName[i];
            // A reference to the slot itself: a filled slot is skipped, so a repeated call makes
            // only what is missing, and a failed creation leaves it null for UpdateWeather to pass
            // over.
            Ogre::ParticleSystem*& ps = weather[v][i];
            if (ps || name.empty()) continue;
            try
            {
                ps = mgr->createParticleSystem(UniqueName("Weather" + std::to_string(i)), name);
            }
            catch (const Ogre::Exception&)
            {
                LogO("Warning: particle_system: " + name + " doesn't exist");
                continue; // the other slot may still have its weather
            }
            ps->setVisibilityFlags(flags);
            ps->setRenderQueueGroup(vl::render::RenderQueue(kParticleQueue));
            weatherNode[v][i] = mgr->getRootSceneNode()->createChildSceneNode();
            weatherNode[v][i]->attachObject(ps);
            // Silenced before the fast forward, so these two seconds add nothing from the first
            // emitter; UpdateWeather sets the real rate later.
            if (ps->getNumEmitters() > 0) ps->getEmitter(0)->setEmissionRate(0.f);
            ps->fastForward(2.f);
            fallingLogged[v][i] = false;
            weatherCam[v].set = false;
        }
    }
}

void SceneContainer::SetWeatherViews(int views)
{
    const int n = std::clamp(views, 1, int(kViews));
    if (n == weatherViews) return;
    LogO("Weather for " + std::to_string(n) + " view(s)");
    // the flags change with the count: every view's weather is made again
    const bool made = std::any_of(weather[0].begin(), weather[0].end(), [](auto* w) { return w != nullptr; });
    DestroyWeather();
    weatherViews = n;
    if (made) CreateWeather();
}

void SceneContainer::DestroyWeather()
{
    Ogre::SceneManager* mgr = app ? app->SceneMgr() : nullptr;
    if (!mgr) return;
    // Goes over all kViews, not just weatherViews, and nulls each pointer, so a second call finds
    // nothing to destroy and CreateWeather sees empty slots.
    for (int v = 0; v < kViews; ++v)
        for (int i = 0; i < kWeather; ++i)
        {
            if (weatherNode[v][i]) mgr->destroySceneNode(weatherNode[v][i]);
            weatherNode[v][i] = nullptr;
            if (weather[v][i]) mgr->destroyParticleSystem(weather[v][i]);
            weather[v][i] = nullptr;
        }
}

void SceneContainer::UpdateWeather(const Ogre::Camera* camera, int view, float invDt, float emitMul)
{
    if (!camera || view < 0 || view >= weatherViews) return;
    const Ogre::Vector3 pos = camera->getDerivedPosition(), dir = camera->getDerivedDirection();
    WeatherCam& prev = weatherCam[view];
    if (!prev.set) prev = {true, pos, dir};
    // For example, 1 m forward in a 0.05 s frame (invDt 20) with no turn leads by 1 * 20 * 0.2 = 4
    // m, so the emitter sits 12 + 4 = 16 m ahead.
    const Ogre::Vector3 emit = sky::WeatherEmitPos(pos, dir, prev.pos, prev.dir, invDt);
    prev.pos = pos;
    prev.dir = dir;

    const vl::Scene& sc = *scn;
    // Without atmo the time is 0 and the gust term vanishes, leaving the steady windOfs: 0.5 at
    // yaw 0 gives (0.2, -0.8, 0).
    const Ogre::Vector3 fall =
        sky::WeatherFallDir(atmo ? atmo->windTime : 0.f, sc.windOfs, sc.windAmp, sc.windFreq, sc.windYaw);
    for (int i = 0; i < kWeather; ++i)
    {
        Ogre::ParticleSystem* ps = weather[view][i];
        if (!ps || sc.rainEmit[i] <= 0 || ps->getNumEmitters() == 0) continue;
        Ogre::ParticleEmitter* pe = ps->getEmitter(0);
        pe->setPosition(emit);
        pe->setDirection(fall);
        pe->setEmissionRate(sc.rainEmit[i] * emitMul);
        if (!fallingLogged[view][i] && ps->getNumParticles() > 0)
        {
            fallingLogged[view][i] = true;
            LogO("Weather " + std::to_string(i) + " falls: " + sc.rainName[i] + ", " +
                 std::to_string(ps->getNumParticles()) + " particles at " +
                 std::to_string(int(sc.rainEmit[i] * emitMul)) + " a second" +
                 (view > 0 ? " in view " + std::to_string(view + 1) : std::string()));
        }
    }
}
