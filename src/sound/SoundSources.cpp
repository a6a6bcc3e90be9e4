// The pool of hardware sources and who holds them.
#include "Sound.h"
#include "SoundBaseMgr.h"
#include "common/log/Log.h"
#include <algorithm>
#include <cassert>

namespace vl
{
using Lock = std::lock_guard<std::recursive_mutex>;

void SoundBaseMgr::createHwSources()
{
    // The mutex is recursive because destroyHwSources locks it again. The helpers bindSource,
    // releaseSource, findSourceFor, sendParam and takeSlot take no lock and rely on their caller
    // holding it.
    Lock lock(mtx);
    if (!device) return;
    if (hwSourceCount > 0) destroyHwSources(); // a second pool would orphan the bound sounds
    LogO("@ @  Creating hw sources.");
    for (int h = 0; h < MAX_HW_SOURCES; ++h)
    {
        // Clears an older error, so that the check below sees only the result of alGenSources.
        alGetError();
        alGenSources(1, &hwSources[h]);
        if (alGetError() != AL_NO_ERROR) break; // the device's limit
        alSourcef(hwSources[h], AL_REFERENCE_DISTANCE, SOURCE_REF_DIST);
        alSourcef(hwSources[h], AL_ROLLOFF_FACTOR, SOURCE_ROLLOFF);
        alSourcef(hwSources[h], AL_MAX_DISTANCE, SOURCE_MAX_DIST);
        ++hwSourceCount;
    }
    std::fill(binding.begin(), binding.end(), -1);

    // Restart the registry: slots of deleted sounds are already free, live ones stay.
    prevSlotCount = slotCount;
    while (slotCount > 0 && !registry[slotCount - 1]) --slotCount;
}

void SoundBaseMgr::destroyHwSources()
{
    Lock lock(mtx);
    if (!device) return;
    LogO("@ @  Destroying hw sources.");
    for (int h = 0; h < hwSourceCount; ++h)
    {
        // The sound stays registered and only loses its source. Otherwise its hwSource would index
        // a source that is deleted below.
        if (binding[h] >= 0 && registry[binding[h]]) registry[binding[h]]->hwSource = -1;
        binding[h] = -1;
        alSourceStop(hwSources[h]);
        alSourcei(hwSources[h], AL_BUFFER, 0);
        alDeleteSources(1, &hwSources[h]);
        hwSources[h] = 0;
    }
    hwSourceCount = 0;
    boundCount = 0;
}

// Links a registered sound to a free source and sends its stored state. Sound::hwSource and
// binding are two halves of one link and boundCount counts the links, so all three change together
// here and in releaseSource.
void SoundBaseMgr::bindSource(int index, int hw)
{
    if (!device) return;
    assert(hw >= 0 && hw < hwSourceCount && binding[hw] < 0);
    Sound& s = *registry[index];
    s.hwSource = hw;
    binding[hw] = index;
    const ALuint src = hwSources[hw];

    // OpenAL takes a new buffer only on a source that is not playing or paused, which is why
    // releaseSource stops it first.
    alSourcei(src, AL_BUFFER, s.buffer);
    if (reverbOn)
        alSource3i(src, AL_AUXILIARY_SEND_FILTER, s.is2d ? AL_EFFECTSLOT_NULL : effectSlot, 0,
                   AL_FILTER_NULL);
    alSourcef(src, AL_GAIN, s.gain);
    alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcef(src, AL_PITCH, s.pitch);
    alSource3f(src, AL_POSITION, s.position.x, s.position.y, s.position.z);
    alSource3f(src, AL_VELOCITY, s.velocity.x, s.velocity.y, s.velocity.z);
    alSourcei(src, AL_SOURCE_RELATIVE, s.is2d ? AL_TRUE : AL_FALSE);
    if (s.is2d) alSource3f(src, AL_POSITION, 0.f, 0.f, 0.f); // plays at the listener
    // Playing comes last, so that the first samples already have the right gain, pitch and place.
    if (s.playing) alSourcePlay(src);
    ++boundCount;
}

// Undoes bindSource but leaves the sound's playing flag and parameters alone, so that it can be
// bound again later. An empty slot or an unbound sound is ignored.
void SoundBaseMgr::releaseSource(int index)
{
    if (!device) return;
    Sound* s = registry[index];
    if (!s || s->hwSource < 0) return;
    alSourceStop(hwSources[s->hwSource]);
    binding[s->hwSource] = -1;
    s->hwSource = -1;
    --boundCount;
}

// Returns a free source or takes one from the least audible bound sound, -1 if neither works. With
// two sources bound at 0.6 and 0.3, a sound of 0.5 gets source 1, while one of 0.3 gets none, as a
// tie does not displace. The caller must bind the result, since the victim has already been
// released.
int SoundBaseMgr::findSourceFor(const Sound& s)
{
    if (boundCount < hwSourceCount)
    {
        for (int h = 0; h < hwSourceCount; ++h)
            if (binding[h] < 0) return h;
        return -1;
    }
    if (hwSourceCount == 0) return -1;

    int victim = 0; // when every bound sound reaches 1.0, source 0 against the bar 1.0
    float bar = 1.f;
    for (int h = 0; h < hwSourceCount; ++h)
    {
        // All sources are bound at this point, so binding[h] is a valid slot. removeSound keeps it
        // so by releasing the source before it empties the slot.
        const float a = registry[binding[h]]->audibility;
        if (a < bar)
        {
            bar = a;
            victim = h;
        }
    }
    if (!(s.audibility > bar)) return -1;
    releaseSource(binding[victim]);
    return victim;
}

// Applies one changed parameter. The caller must have stored the change in the Sound beforehand,
// because a sound that gets its source here is set up from its own fields, without op and value.
void SoundBaseMgr::updateSourceParam(int index, int op, float value, const Ogre::Vector3* vec)
{
    Lock lock(mtx);
    if (!device) return;
    assert(index >= 0 && index < MAX_AUDIO_BUFFERS);
    Sound* s = registry[index];
    if (!s) return;

    if (s->computeAudibility(listenerPos) == 0.f)
    {
        releaseSource(index); // the change waits in the Sound for its next binding
        return;
    }
    if (s->hwSource < 0)
    {
        const int hw = findSourceFor(*s);
        if (hw >= 0) bindSource(index, hw); // sends every parameter at once
        return;
    }
    sendParam(*s, op, value, vec);
}

void SoundBaseMgr::sendParam(Sound& s, int op, float value, const Ogre::Vector3* vec)
{
    const ALuint src = hwSources[s.hwSource];
    switch (op)
    {
    case SOP_PLAY:
        alSourcePlay(src);
        break;
    case SOP_STOP:
        alSourceStop(src);
        break;
    case SOP_GAIN:
        alSourcef(src, AL_GAIN, value);
        break;
    case SOP_LOOP:
        // Flags travel as floats here, and anything above 0.5 means on.
        alSourcei(src, AL_LOOPING, value > 0.5f ? AL_TRUE : AL_FALSE);
        break;
    case SOP_PITCH:
        alSourcef(src, AL_PITCH, value);
        break;
    case SOP_POSITION:
        // A 2D sound keeps the zero offset to the listener that bindSource gave it.
        if (vec && !s.is2d) alSource3f(src, AL_POSITION, vec->x, vec->y, vec->z);
        break;
    case SOP_VELOCITY:
        if (vec) alSource3f(src, AL_VELOCITY, vec->x, vec->y, vec->z);
        break;
    case SOP_OFFSET:
        alSourcei(src, AL_SAMPLE_OFFSET, (ALint)value);
        break;
    default:
        assert(!"unknown sound operation");
    }
}

// Hands the H sources to the H most audible sounds. All releases come before the first binding, so
// that the sources of sounds that dropped out are free for those that moved up.
void SoundBaseMgr::update()
{
    Lock lock(mtx);
    if (!device) return;
    int n = 0;
    for (int i = 0; i < slotCount; ++i)
        if (registry[i]) ranking[n++] = {i, registry[i]->computeAudibility(listenerPos)};
    rankedCount = n;

    const int H = hwSourceCount;
    // Only membership in the first H places matters, so a partition is enough and a full sort is
    // not needed. With 40 sounds and 32 sources, the 8 least audible end up behind place 31, in no
    // order.
    if (n > H)
        std::nth_element(ranking.begin(), ranking.begin() + H, ranking.begin() + n,
                         [](const auto& a, const auto& b) { return a.second > b.second; });

    for (int j = 0; j < n; ++j)
    {
        const auto& [slot, aud] = ranking[j];
        if (registry[slot]->hwSource >= 0 && (j >= H || aud == 0.f)) releaseSource(slot);
    }
    for (int j = 0; j < std::min(H, n); ++j)
    {
        const auto& [slot, aud] = ranking[j];
        // A sound that already has a source keeps it and plays on without a restart.
        if (registry[slot]->hwSource >= 0 || aud <= 0.f) continue;
        // A free source exists: after the releases only the first H places can hold one, and this
        // sound is among them without one.
        for (int h = 0; h < H; ++h)
            if (binding[h] < 0)
            {
                bindSource(slot, h);
                break;
            }
    }
}

void SoundBaseMgr::removeSound(int index)
{
    Lock lock(mtx);
    assert(index >= 0 && index < MAX_AUDIO_BUFFERS);
    Sound* s = registry[index];
    if (!s) return;
    if (s->hwSource >= 0)
    {
        // The source number is read first because releaseSource clears hwSource. The buffer is
        // then detached, as OpenAL refuses to delete a buffer that a source still uses.
        const ALuint src = hwSources[s->hwSource];
        releaseSource(index);
        alSourcei(src, AL_BUFFER, 0);
    }
    registry[index] = nullptr;
    while (slotCount > 0 && !registry[slotCount - 1]) --slotCount;
}

// Gives the lowest empty slot, or the one just past the used range, or -1 when the registry is
// full. It reserves nothing: registry and slotCount are left as they are.
int SoundBaseMgr::takeSlot()
{
    for (int i = 0; i < slotCount; ++i)
        if (!registry[i]) return i;
    return slotCount < MAX_AUDIO_BUFFERS ? slotCount : -1;
}
} // namespace vl
