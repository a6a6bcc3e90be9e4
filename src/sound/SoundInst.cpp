/*
 * Drives all the sounds of one script as a unit. The constructor creates a Sound for each file of
 * the template and leaves them at gain 0, so a caller has to set a gain to hear anything. setPitch
 * works out a fade per layer and setGain multiplies the stored fades by the overall gain, so the
 * two may come in either order. A Sound that could not be created is null and is skipped.
 */
#include "SoundInst.h"
#include "Sound.h"
#include "SoundBaseMgr.h"
#include "SoundScript.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace vl
{
using Lock = std::lock_guard<std::recursive_mutex>;

// Atomic because the constructor and destructor change it without taking the manager's lock.
std::atomic<int> SoundInst::instances{0};

SoundInst::SoundInst(SoundScript* templ_, SoundBaseMgr* mgr_) : templ(templ_), mgr(mgr_)
{
    assert(templ && mgr);
    ++instances;
    if (templ->hasStart) startSound = mgr->createSound(templ->startFile, templ->name);
    if (templ->hasStop) stopSound = mgr->createSound(templ->stopFile, templ->name);
    for (int i = 0; i < templ->layerCount; ++i)
        layers[i] = mgr->createSound(templ->layerFiles[i], templ->name);

    gain = 1.f;
    for (int i = 0; i < templ->layerCount; ++i) crossFade(i, 1.f);
    if (startSound) startSound->setGain(0.f);
    for (int i = 0; i < templ->layerCount; ++i)
        if (layers[i]) layers[i]->setGain(0.f);
    if (stopSound) stopSound->setGain(0.f);
    gain = 0.f;
}

SoundInst::~SoundInst()
{
    --instances;
    delete startSound;
    delete stopSound;
    for (Sound*& s : layers)
    {
        delete s;
        s = nullptr;
    }
}

int SoundInst::getLayerCount() const
{
    return templ->layerCount;
}

// r compares the wanted pitch with the layer's own and becomes its playback pitch, held to 0.5 to
// 2. The fade drops evenly from 1 at r = 1 to 0 at 0.5 and 1.5. For a layer pitch of 2000, p =
// 2500 gives r = 1.25 and a fade of 0.5.
void SoundInst::crossFade(int i, float p)
{
    const float q = templ->layerPitches[i];
    const float r = q != 0.f ? p / q : (p > 0.f ? 1e30f : 0.f); // pitch 0 layer: out of range
    float pitch, fade;
    if (r > 2.f)
        pitch = 2.f, fade = 0.f;
    else if (r < 0.5f)
        pitch = 0.5f, fade = 0.f;
    else
    {
        pitch = r;
        fade = r == 1.f ? 1.f : std::max(0.f, 1.f - 2.f * std::abs(r - 1.f));
    }
    // A lone layer has no neighbour to blend with, so it keeps full fade even when r is out of
    // range.
    if (templ->layerCount == 1)
        fade = 1.f;
    else if (keepAllLayers && fade < 0.001f)
        fade = 0.001f;

    fades[i] = fade;
    if (layers[i])
    {
        layers[i]->setGain(fade * gain);
        layers[i]->setPitch(pitch);
    }
}

void SoundInst::start()
{
    Lock lock(mgr->mutex()); // the simulation and main threads both drive instances
    if (startSound)
    {
        startSound->stop();
        startSound->play();
    }
    for (int i = 0; i < templ->layerCount; ++i)
        if (layers[i])
        {
            layers[i]->setLoop(true);
            layers[i]->play();
        }
}

void SoundInst::setGain(float g)
{
    Lock lock(mgr->mutex());
    if (startSound) startSound->setGain(g);
    if (stopSound) stopSound->setGain(g);
    for (int i = 0; i < templ->layerCount; ++i)
        if (layers[i]) layers[i]->setGain(g * fades[i]);
    gain = g;
}

void SoundInst::setPitch(float p)
{
    Lock lock(mgr->mutex());
    for (int i = 0; i < templ->layerCount; ++i) crossFade(i, p);
}

void SoundInst::setPosition(const Ogre::Vector3& pos, const Ogre::Vector3& vel)
{
    Lock lock(mgr->mutex());
    auto place = [&](Sound* s)
    {
        if (!s) return;
        s->setPosition(pos);
        s->setVelocity(vel);
    };
    place(startSound);
    for (int i = 0; i < templ->layerCount; ++i) place(layers[i]);
    place(stopSound);
}

void SoundInst::set2D(bool b)
{
    Lock lock(mgr->mutex());
    is2d = b;
    if (startSound) startSound->set2D(b);
    if (stopSound) stopSound->set2D(b);
    for (int i = 0; i < templ->layerCount; ++i)
        if (layers[i]) layers[i]->set2D(b);
}

void SoundInst::seek(float f)
{
    Lock lock(mgr->mutex());
    for (int i = 0; i < templ->layerCount; ++i)
        if (layers[i]) layers[i]->setOffset(f);
}

bool SoundInst::isPlaying() const
{
    Lock lock(mgr->mutex());
    // Only the first sound that exists is asked: start, then the lowest layer, then stop. With a
    // start sound present, the layers are not consulted.
    if (startSound) return startSound->isPlaying();
    for (int i = 0; i < templ->layerCount; ++i)
        if (layers[i]) return layers[i]->isPlaying();
    if (stopSound) return stopSound->isPlaying();
    return false;
}
} // namespace vl
