#pragma once
#include <OgreVector3.h>
#include <memory>
#include <string>

// One playing sound as the simulation sees it (render axes).
class SoundVoice
{
public:
    virtual ~SoundVoice() = default;
    virtual void start() = 0;
    virtual void setGain(float g) = 0;
    virtual void setPitch(float p) = 0;
    virtual void setPosition(const Ogre::Vector3& pos, const Ogre::Vector3& vel) = 0;
    virtual void set2D(bool b) = 0;
    virtual void seek(float fraction) = 0;
    virtual void setKeepAllLayers(bool b) = 0;
    virtual bool isPlaying() const = 0;
};

// What the simulation needs of the sound system; the game's one wraps the
// sound script manager, tests use a recording fake.
class SoundPort
{
public:
    virtual ~SoundPort() = default;
    virtual bool isDisabled() const = 0;
    virtual std::unique_ptr<SoundVoice> createInstance(const std::string& name) = 0; // null: unknown
    virtual void setMasterVolume(float v) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void createHwSources() = 0;
    virtual void destroyHwSources() = 0;
};
