// The wheels' dust, mud, smoke and fluid splashes: one particle system a kind for the whole
// car, so a view draws one batch a kind rather than one a wheel, with an emitter at each wheel.
#include "game/car/CarModel.h"
#include "common/log/Log.h"
#include <OgreParticle.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleEmitterFactory.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgreSceneManager.h>
#include <algorithm>

// One wheel's emitter in a car's system: the template's own emitter (a point, a box...) does
// the emitting; this adds the size the wheel gives its particles, which differs between
// front and rear wheels and with the ground under each.
class WheelEmitter final : public Ogre::ParticleEmitter
{
public:
    static constexpr const char* TypeName = "CarWheel";
    explicit WheelEmitter(Ogre::ParticleSystem* ps) : Ogre::ParticleEmitter(ps) { mType = TypeName; }
    ~WheelEmitter() override
    {
        if (look && Ogre::ParticleSystemManager::getSingletonPtr()) // none once OGRE has gone
            Ogre::ParticleSystemManager::getSingleton()._destroyEmitter(look);
    }
    unsigned short _getEmissionCount(Ogre::Real dt) override { return look ? look->_getEmissionCount(dt) : 0; }
    void _initParticle(Ogre::Particle* p) override
    {
        look->_initParticle(p);
        if (size >= 0.f) p->setDimensions(size, size);
    }

    Ogre::ParticleEmitter* look = nullptr; // owned, made by the template emitter's factory
    float size = -1.f;                     // below 0: the system's default size
};

namespace
{
class WheelEmitterFactory final : public Ogre::ParticleEmitterFactory
{
public:
    Ogre::String getName() const override { return WheelEmitter::TypeName; }
    Ogre::ParticleEmitter* createEmitter(Ogre::ParticleSystem* ps) override
    {
        auto* e = OGRE_NEW WheelEmitter(ps);
        mEmitters.push_back(e);
        return e;
    }
};

// Once for each particle system manager (a test may start OGRE more than once).
void RegisterWheelEmitters()
{
    static WheelEmitterFactory factory;
    auto& pm = Ogre::ParticleSystemManager::getSingleton();
    auto it = pm.getEmitterFactoryIterator();
    while (it.hasMoreElements())
        if (it.getNext() == &factory) return;
    pm.addEmitterFactory(&factory);
}
} // namespace

Ogre::ParticleEmitter* CarModel::WheelParticles(int kind, int wheel) const
{
    if (kind < 0 || kind >= PAR_ALL || wheel < 0 || wheel >= MaxWheels || !wheelEmitters[kind][wheel]) return nullptr;
    return wheelEmitters[kind][wheel]->look;
}

void CarModel::SetWheelParticleSize(int kind, int wheel, float size)
{
    if (kind >= 0 && kind < PAR_ALL && wheel >= 0 && wheel < MaxWheels && wheelEmitters[kind][wheel])
        wheelEmitters[kind][wheel]->size = size;
}

void CarModel::NewWheelParticles(int kind, const std::string& tmpl)
{
    Ogre::ParticleSystem* ps = NewParticles(tmpl, app->sceneMgr->getRootSceneNode(), Ogre::Vector3::ZERO, 0);
    if (!ps) return;
    parWheel[kind] = ps;
    if (ps->getNumEmitters() == 0)
    {
        LogO("C--P particle system " + tmpl + " has no emitter: the wheels throw none of it");
        return;
    }
    RegisterWheelEmitters();
    auto& pm = Ogre::ParticleSystemManager::getSingleton();
    Ogre::ParticleEmitter* model = ps->getEmitter(0);
    for (int w = 0; w < numWheels && w < MaxWheels; ++w)
    {
        auto* we = static_cast<WheelEmitter*>(ps->addEmitter(WheelEmitter::TypeName));
        we->look = pm._createEmitter(model->getType(), ps);
        model->copyParametersTo(we->look);
        we->look->setEmissionRate(0.f);
        wheelEmitters[kind][w] = we;
    }
    ps->removeEmitter(model);
    // as many particles as a system a wheel had
    ps->setParticleQuota(ps->getParticleQuota() * size_t(std::max(1, std::min(numWheels, int(MaxWheels)))));
}
