/*
 * Brings OpenAL up on a sound card or in memory, and keeps the listener through which every sound
 * is heard. Both ways in open a device and then share openContext, which creates the context,
 * loads the effect functions and sets the global distance, Doppler and gain values; reverb is
 * dropped on the way if the driver lacks it. A null device means sound is off, and the listener
 * setters then return without touching OpenAL. The lock is recursive, so a method that holds it
 * may call another that takes it. Teardown frees sources before buffers, and buffers before the
 * context.
 */
#include "SoundBaseMgr.h"
#include "Sound.h"
#include "common/log/Log.h"
#include <AL/alext.h>
#include <cassert>
#include <cstdio>
#include <cstring>

namespace vl
{
using Lock = std::lock_guard<std::recursive_mutex>;

SoundBaseMgr::SoundBaseMgr()
    : binding(MAX_HW_SOURCES, -1), hwSources(MAX_HW_SOURCES, 0), registry(MAX_AUDIO_BUFFERS, nullptr),
      ranking(MAX_AUDIO_BUFFERS, {0, 0.f})
{
    // findBuffer hands out pointers into this vector. Room for the largest allowed count keeps
    // push_back from moving the entries, and createSound refuses to go beyond it.
    buffers.reserve(MAX_AUDIO_BUFFERS);
}

// Reading the error also clears it, so a second call straight after reports none. The error may
// come from any AL call since the last read, not only from the line that is logged.
bool SoundBaseMgr::checkAlError(const char* file, int line)
{
    const ALenum err = alGetError();
    if (err == AL_NO_ERROR) return false;
    const char* base = std::strrchr(file, '/');
    const char* text = alGetString(err);
    char msg[512];
    std::snprintf(msg, sizeof msg, "))  OpenAL Error: %s (0x%x), @ %s:%d", text ? text : "?", err,
                  base ? base + 1 : file, line);
    LogO(msg);
    return true;
}

std::string SoundBaseMgr::alcErrorText(ALCdevice* dev)
{
    // Reading clears the device's error, so ask once per failure. A null device asks about a
    // failed open.
    const ALCenum err = alcGetError(dev);
    if (err == ALC_NO_ERROR) return "no ALC error";
    const ALCchar* text = alcGetString(dev, err);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", unsigned(err));
    return std::string("ALC error ") + (text ? text : "?") + " (" + hex + ")";
}

void SoundBaseMgr::logDeviceList()
{
    LogO("@@  ---- Sound devices ----");
    const ALCchar* list = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")
                              ? alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER)
                              : alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
    if (!list || !*list)
    {
        LogO("@@@  None!");
        return;
    }
    for (const char* p = list; *p; p += std::strlen(p) + 1) // names end in a double nul
        LogO(std::string("@  ") + p);
}

bool SoundBaseMgr::init(const std::string& deviceName, bool reverb)
{
    Lock lock(mtx);
    assert(!device);
    reverbOn = reverb;
    logDeviceList();
    device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device)
    {
        LogO("@@@  Sound Init - Could not open device");
        LogO("@@@  " + alcErrorText(nullptr));
        return false;
    }
    return openContext(false, 0);
}

bool SoundBaseMgr::initLoopback(bool reverb, int rate)
{
    Lock lock(mtx);
    assert(!device && rate > 0);
    reverbOn = reverb;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") ||
        !(device = alcLoopbackOpenDeviceSOFT(nullptr)))
    {
        LogO("@@@  Sound Init - Could not open device");
        return false;
    }
    loopbackDevice = true;
    return openContext(true, rate);
}

// Needs an open device and finishes the work for both init paths. On failure it closes the device
// and resets the members, so isEnabled answers false and init may be tried again.
bool SoundBaseMgr::openContext(bool loopback, int rate)
{
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX"))
        LogO("@  EFX extension found.");
    else
    {
        LogO("@  EFX extention not found !");
        reverbOn = false;
    }

    std::vector<ALCint> attrs;
    if (loopback)
        attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                 ALC_SHORT_SOFT,           ALC_FREQUENCY,   rate};
    // Attributes are key and value pairs closed by one 0: loopback with reverb makes 6 + 2 + 1 = 9
    // entries. Four sends is a request that the driver may cut down; logInfo logs what was
    // granted.
    if (reverbOn) attrs.insert(attrs.end(), {ALC_MAX_AUXILIARY_SENDS, 4});
    if (!attrs.empty()) attrs.push_back(0);

    context = alcCreateContext(device, attrs.empty() ? nullptr : attrs.data());
    if (!context || !alcMakeContextCurrent(context))
    {
        LogO("@@@  Sound Init - Could not create context");
        LogO("@@@  " + alcErrorText(device));
        if (context) alcDestroyContext(context);
        context = nullptr;
        alcCloseDevice(device);
        device = nullptr;
        loopbackDevice = false;
        return false;
    }
    logInfo();
    // Function lookup needs the current context made above. It may also clear reverbOn, so it has
    // to run before the reverb test below.
    fetchEfx();
    // Factor 0 turns the Doppler shift off, so velocities do not change the pitch heard.
    alDopplerFactor(0.f);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, masterVolume);

    if (reverbOn)
    {
        alGenAuxiliaryEffectSlots_(1, &effectSlot);
        createPresetMap();
    }
    else
        LogO("@  Not using reverb.");
    return true;
}

void SoundBaseMgr::logInfo()
{
    auto str = [](ALenum e)
    {
        const char* s = alGetString(e);
        return std::string(s ? s : "");
    };
    LogO("@@  ---- SoundManager Info ----");
    LogO("@  vendor: " + str(AL_VENDOR));
    LogO("@  version: " + str(AL_VERSION));
    LogO("@  renderer: " + str(AL_RENDERER));
    LogO("@  extensions: " + str(AL_EXTENSIONS));
    ALCint sends = 0;
    alcGetIntegerv(device, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    LogO("@  Aux Sends per Source: " + std::to_string(sends));
}

void SoundBaseMgr::fetchEfx()
{
    alGenEffects_ = (LPALGENEFFECTS)alGetProcAddress("alGenEffects");
    alDeleteEffects_ = (LPALDELETEEFFECTS)alGetProcAddress("alDeleteEffects");
    alIsEffect_ = (LPALISEFFECT)alGetProcAddress("alIsEffect");
    alEffecti_ = (LPALEFFECTI)alGetProcAddress("alEffecti");
    alEffectf_ = (LPALEFFECTF)alGetProcAddress("alEffectf");
    alEffectfv_ = (LPALEFFECTFV)alGetProcAddress("alEffectfv");
    alGenAuxiliaryEffectSlots_ = (LPALGENAUXILIARYEFFECTSLOTS)alGetProcAddress("alGenAuxiliaryEffectSlots");
    alAuxiliaryEffectSloti_ = (LPALAUXILIARYEFFECTSLOTI)alGetProcAddress("alAuxiliaryEffectSloti");
    alDeleteAuxiliaryEffectSlots_ =
        (LPALDELETEAUXILIARYEFFECTSLOTS)alGetProcAddress("alDeleteAuxiliaryEffectSlots");
    // One missing function turns reverb off as a whole, because the reverb code calls these
    // pointers without testing them.
    if (reverbOn &&
        !(alGenEffects_ && alDeleteEffects_ && alIsEffect_ && alEffecti_ && alEffectf_ && alEffectfv_ &&
          alGenAuxiliaryEffectSlots_ && alAuxiliaryEffectSloti_ && alDeleteAuxiliaryEffectSlots_))
    {
        LogO("@  EFX functions missing, not using reverb.");
        reverbOn = false;
    }
}

SoundBaseMgr::~SoundBaseMgr()
{
    Lock lock(mtx);
    if (device)
    {
        if (reverbOn && effectSlot) alDeleteAuxiliaryEffectSlots_(1, &effectSlot);
        // OpenAL refuses to delete a buffer that is still attached to a source, so the sources go
        // first.
        destroyHwSources();
        for (auto& b : buffers) alDeleteBuffers(1, &b.buffer);
        buffers.clear();
    }
    for (Sound* s : registry) // sounds still owned elsewhere must not call back
        if (s) s->owner = nullptr;

    if (context && alcGetCurrentContext() == context)
    {
        ALCdevice* dev = alcGetContextsDevice(context);
        // A context must not be current when it is destroyed, and a device can be closed only once
        // its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(dev);
        LogO("@ @  SoundManager destroyed.");
    }
    else
        LogO("@ @  SoundManager was disabled.");
}

// A frame holds one sample for each of two channels, so 512 frames need room for 1024 shorts.
// Without a loopback device the caller gets silence.
void SoundBaseMgr::renderSamples(short* out, int frames)
{
    Lock lock(mtx);
    assert(out && frames >= 0);
    if (!device || !loopbackDevice)
    {
        std::memset(out, 0, sizeof(short) * 2 * frames);
        return;
    }
    alcRenderSamplesSOFT(device, out, frames);
}

void SoundBaseMgr::setDataDir(const std::string& dir)
{
    Lock lock(mtx);
    dataDir = dir;
}

int SoundBaseMgr::getLiveSounds() const
{
    Lock lock(mtx);
    int n = 0;
    for (int i = 0; i < slotCount; ++i) n += registry[i] != nullptr;
    return n;
}

bool SoundBaseMgr::isSourcePlaying(int hw) const
{
    assert(hw >= 0 && hw < hwSourceCount);
    ALint state = 0;
    alGetSourcei(hwSources[hw], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void SoundBaseMgr::setListener(const Ogre::Vector3& pos, const Ogre::Vector3& dir, const Ogre::Vector3& up,
                               const Ogre::Vector3& vel)
{
    Lock lock(mtx);
    if (!device) return;
    // Stored before update runs, so that the new ranking can already use this position.
    listenerPos = pos;
    update();
    const float orient[6] = {dir.x, dir.y, dir.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, pos.x, pos.y, pos.z);
    alListener3f(AL_VELOCITY, vel.x, vel.y, vel.z);
    alListenerfv(AL_ORIENTATION, orient);
}

// The listener gain alone carries the master volume, so it is heard once.
void SoundBaseMgr::setMasterVolume(float vol)
{
    Lock lock(mtx);
    if (!device) return;
    masterVolume = vol;
    alListenerf(AL_GAIN, vol);
}

// Only the listener gain changes; sources are not stopped. masterVolume is left alone so that it
// can be restored: at 0.7 the gain goes to 0 and then back to 0.7.
void SoundBaseMgr::setPaused(bool paused)
{
    Lock lock(mtx);
    if (!device) return;
    alListenerf(AL_GAIN, paused ? 0.f : masterVolume);
}
} // namespace vl
