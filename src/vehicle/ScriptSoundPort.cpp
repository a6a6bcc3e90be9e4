/*
 * Passes the simulation's sound calls on to the sound script manager and wraps the instances it
 * creates as SoundVoice objects. A port built over a null manager still works: it reports itself
 * disabled, hands out no voices and ignores the other calls.
 */
#include "ScriptSoundPort.h"
#include "sound/SoundBaseMgr.h"
#include "sound/SoundInst.h"
#include "sound/SoundScriptManager.h"

namespace
{
class InstVoice : public SoundVoice
{
public:
    explicit InstVoice(vl::SoundInst* i) : inst(i) {}
    void start() override { inst->start(); }
    void setGain(float g) override { inst->setGain(g); }
    void setPitch(float p) override { inst->setPitch(p); }
    void setPosition(const Ogre::Vector3& p, const Ogre::Vector3& v) override { inst->setPosition(p, v); }
    void set2D(bool b) override { inst->set2D(b); }
    void seek(float f) override { inst->seek(f); }
    void setKeepAllLayers(bool b) override { inst->setKeepAllLayers(b); }
    bool isPlaying() const override { return inst->isPlaying(); }

private:
    // Owns the instance, so destroying the voice deletes it.
    std::unique_ptr<vl::SoundInst> inst;
};
} // namespace

bool ScriptSoundPort::isDisabled() const
{
    return !mgr || mgr->isDisabled();
}

std::unique_ptr<SoundVoice> ScriptSoundPort::createInstance(const std::string& name)
{
    if (!mgr) return nullptr;
    vl::SoundInst* i = mgr->createInstance(name);
    // Null is passed on rather than wrapped, since InstVoice calls through its pointer without a
    // test.
    if (!i) return nullptr;
    return std::make_unique<InstVoice>(i);
}

void ScriptSoundPort::setMasterVolume(float v)
{
    if (mgr) mgr->setMasterVolume(v);
}

void ScriptSoundPort::setPaused(bool paused)
{
    if (mgr) mgr->setPaused(paused);
}

void ScriptSoundPort::createHwSources()
{
    // Does nothing while either manager is null.
    if (mgr && mgr->getBaseMgr()) mgr->getBaseMgr()->createHwSources();
}

void ScriptSoundPort::destroyHwSources()
{
    if (mgr && mgr->getBaseMgr()) mgr->getBaseMgr()->destroyHwSources();
}
