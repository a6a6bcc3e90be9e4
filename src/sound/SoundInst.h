#pragma once
#include "SoundDefs.h"
#include <OgreVector3.h>
#include <atomic>

namespace vl
{
class Sound;
class SoundBaseMgr;
class SoundScript;

// One playing copy of a sound script: an optional one-shot start sound and up to
// 12 looping layers, cross-faded by pitch. Owned by whoever asked for it.
class SoundInst
{
public:
    SoundInst(SoundScript* templ, SoundBaseMgr* mgr);
    ~SoundInst();
    SoundInst(const SoundInst&) = delete;
    SoundInst& operator=(const SoundInst&) = delete;

    void start();
    void setGain(float g);
    void setPitch(float p);
    void setPosition(const Ogre::Vector3& pos, const Ogre::Vector3& vel);
    void set2D(bool b);
    void seek(float fraction);
    void setKeepAllLayers(bool b) { keepAllLayers = b; } // used at the next pitch change
    bool isPlaying() const;

    bool is2D() const { return is2d; }
    float getGain() const { return gain; }
    float getFade(int layer) const { return fades[layer]; }
    Sound* getStart() const { return startSound; }
    Sound* getStop() const { return stopSound; }
    Sound* getLayer(int layer) const { return layers[layer]; }
    int getLayerCount() const;

    static int liveCount() { return instances; }

private:
    void crossFade(int layer, float pitch);

    bool is2d = false;
    SoundScript* templ = nullptr; // owned by the script manager
    SoundBaseMgr* mgr = nullptr;
    Sound* startSound = nullptr;               // owned
    Sound* stopSound = nullptr;                // owned, never played
    Sound* layers[MAX_SOUNDS_PER_SCRIPT] = {}; // owned, null where a file failed
    float fades[MAX_SOUNDS_PER_SCRIPT] = {};   // cross-fade of each layer
    float gain = 0.f;
    bool keepAllLayers = false; // no layer fades below 0.001

    static std::atomic<int> instances;
};
} // namespace vl
