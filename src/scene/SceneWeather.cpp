#include "SkyMath.h"
#include "UniqueName.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include <OgreCamera.h>
#include <OgreException.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <array>

namespace
{
const uint32_t kParticleFlags = 128;
const uint8_t kParticleQueue = 110;

// The camera of the previous call, for all views, for the whole run.
struct WeatherCam
{
    bool set = false;
    Ogre::Vector3 pos, dir;
} weatherCam;

// The first particles of each slot's weather since it was made are logged once.
std::array<bool, SceneContainer::kWeather> fallingLogged{};
} // namespace

void SceneContainer::CreateWeather()
{
    LogO("C--- create Weather");
    Ogre::SceneManager* mgr = app->SceneMgr();
    for (int i = 0; i < kWeather; ++i)
    {
        const std::string& name = scn->rainName[i];
        if (weather[i] || name.empty()) continue;
        try
        {
            weather[i] = mgr->createParticleSystem(UniqueName("Weather" + std::to_string(i)), name);
        }
        catch (const Ogre::Exception&)
        {
            LogO("Warning: particle_system: " + name + " doesn't exist");
            continue; // the other slot may still have its weather
        }
        weather[i]->setVisibilityFlags(kParticleFlags);
        weather[i]->setRenderQueueGroup(vl::render::RenderQueue(kParticleQueue));
        weatherNode[i] = mgr->getRootSceneNode()->createChildSceneNode();
        weatherNode[i]->attachObject(weather[i]);
        if (weather[i]->getNumEmitters() > 0) weather[i]->getEmitter(0)->setEmissionRate(0.f);
        weather[i]->fastForward(2.f);
        fallingLogged[i] = false;
    }
}

void SceneContainer::UpdateWeather(const Ogre::Camera* camera, float invDt, float emitMul)
{
    if (!camera) return;
    const Ogre::Vector3 pos = camera->getDerivedPosition(), dir = camera->getDerivedDirection();
    if (!weatherCam.set) weatherCam = {true, pos, dir};
    const Ogre::Vector3 emit = sky::WeatherEmitPos(pos, dir, weatherCam.pos, weatherCam.dir, invDt);
    weatherCam.pos = pos;
    weatherCam.dir = dir;

    const vl::Scene& sc = *scn;
    const Ogre::Vector3 fall =
        sky::WeatherFallDir(atmo ? atmo->windTime : 0.f, sc.windOfs, sc.windAmp, sc.windFreq, sc.windYaw);
    for (int i = 0; i < kWeather; ++i)
    {
        if (!weather[i] || sc.rainEmit[i] <= 0 || weather[i]->getNumEmitters() == 0) continue;
        Ogre::ParticleEmitter* pe = weather[i]->getEmitter(0);
        pe->setPosition(emit);
        pe->setDirection(fall);
        pe->setEmissionRate(sc.rainEmit[i] * emitMul);
        if (!fallingLogged[i] && weather[i]->getNumParticles() > 0)
        {
            fallingLogged[i] = true;
            LogO("Weather " + std::to_string(i) + " falls: " + sc.rainName[i] + ", " +
                 std::to_string(weather[i]->getNumParticles()) + " particles at " +
                 std::to_string(int(sc.rainEmit[i] * emitMul)) + " a second");
        }
    }
}
