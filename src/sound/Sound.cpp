/*
 * Stores a sound's parameters and passes each change on to the manager as an operation on the
 * sound's index. With no owner left, the setters only store. computeAudibility turns the stored
 * state into one loudness figure and also notices one-shots that have ended.
 */
#include "Sound.h"
#include "SoundBaseMgr.h"
#include <AL/al.h>

namespace vl
{
using Lock = std::lock_guard<std::recursive_mutex>;

Sound::Sound(SoundBaseMgr* owner_, unsigned buffer_, int index_, int samples_)
    : index(index_), samples(samples_), buffer(buffer_), owner(owner_)
{
}

Sound::~Sound()
{
    if (owner) owner->removeSound(index);
}

// Expands to several statements with an early return and a lock held to the end of the scope, so
// it has to be the whole body of a void method. The value is stored before the manager is told of
// it.
#define VL_SOUND_OP(store, op, value, vec)                                                                   \
    if (!owner)                                                                                              \
    {                                                                                                        \
        store;                                                                                               \
        return;                                                                                              \
    }                                                                                                        \
    Lock lock(owner->mutex());                                                                               \
    store;                                                                                                   \
    owner->updateSourceParam(index, op, value, vec)

void Sound::play()
{
    VL_SOUND_OP(playing = true, SOP_PLAY, 0.f, nullptr);
}
void Sound::stop()
{
    VL_SOUND_OP(playing = false, SOP_STOP, 0.f, nullptr);
}
void Sound::setGain(float g)
{
    VL_SOUND_OP(gain = g, SOP_GAIN, g, nullptr);
}
void Sound::setLoop(bool b)
{
    VL_SOUND_OP(loop = b, SOP_LOOP, b ? 1.f : 0.f, nullptr);
}
void Sound::setPitch(float p)
{
    VL_SOUND_OP(pitch = p, SOP_PITCH, p, nullptr);
}
void Sound::setPosition(const Ogre::Vector3& v)
{
    VL_SOUND_OP(position = v, SOP_POSITION, 0.f, &v);
}
void Sound::setVelocity(const Ogre::Vector3& v)
{
    VL_SOUND_OP(velocity = v, SOP_VELOCITY, 0.f, &v);
}
void Sound::setOffset(float f)
{
    // Nothing is stored, so without an owner the call has no effect. A fraction of 0.5 in 44100
    // samples sends 22050.
    VL_SOUND_OP((void)0, SOP_OFFSET, f * samples, nullptr);
}

void Sound::set2D(bool b)
{
    if (!owner)
    {
        is2d = b;
        return;
    }
    Lock lock(owner->mutex());
    is2d = b; // OpenAL sees it at the next binding
}

bool Sound::isPlaying() const
{
    if (!owner) return false;
    Lock lock(owner->mutex());
    // False for a sound without a source, even while getPlaying() is true.
    return hwSource >= 0 && owner->isSourcePlaying(hwSource);
}

float Sound::computeAudibility(const Ogre::Vector3& listener)
{
    // a finished one-shot gives its source back; 2D and looped ones play until stopped
    if (playing && !is2d && !loop && hwSource >= 0 && owner && !owner->isSourcePlaying(hwSource))
        playing = false;

    // Zero gain counts as silent at any distance, 2D sounds included.
    if (!playing || gain == 0.f)
        audibility = 0.f;
    else if (is2d)
        audibility = gain;
    else
    {
        // The falloff starts from the full gain at the reference distance, so there is no jump
        // there: with a rolloff of 1, gain 1 drops to 0.2 at 4 units beyond it. Past the maximum
        // distance it is cut to 0.
        const float d = position.distance(listener);
        if (d > SOURCE_MAX_DIST)
            audibility = 0.f;
        else if (d < SOURCE_REF_DIST)
            audibility = gain;
        else
            audibility = gain / (1.f + SOURCE_ROLLOFF * (d - SOURCE_REF_DIST));
    }
    return audibility;
}
} // namespace vl
