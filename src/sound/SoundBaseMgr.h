#pragma once
#include "SoundDefs.h"
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>
#include <AL/efx-presets.h>
#include <OgreVector3.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vl
{
class Sound;

// OpenAL back end: device, context, the reverb slot, a pool of hardware sources
// handed to the most audible sounds, and the registry of sounds and buffers.
// Every public operation takes the manager's lock: the simulation thread and the
// main thread both call it.
class SoundBaseMgr
{
public:
    SoundBaseMgr();
    ~SoundBaseMgr();
    SoundBaseMgr(const SoundBaseMgr&) = delete;
    SoundBaseMgr& operator=(const SoundBaseMgr&) = delete;

    bool init(const std::string& deviceName, bool reverb); // empty name: default device
    bool initLoopback(bool reverb, int rate);              // renders into memory, no sound card needed
    void renderSamples(short* out, int frames);            // loopback only: interleaved stereo
    bool isEnabled() const { return device != nullptr; }
    void setDataDir(const std::string& dir); // folder that holds "sounds"

    void createHwSources();
    void destroyHwSources();
    void update(); // re-rank and redistribute the sources
    void setListener(const Ogre::Vector3& pos, const Ogre::Vector3& dir, const Ogre::Vector3& up,
                     const Ogre::Vector3& vel);
    void updateSourceParam(int index, int op, float value, const Ogre::Vector3* vec = nullptr);
    void setMasterVolume(float vol);
    void setPaused(bool paused);

    Sound* createSound(const std::string& file, const std::string& name); // caller owns it
    bool loadWav(const std::string& file, ALuint buffer, int& samples);
    bool loadOgg(const std::string& file, ALuint buffer, int& samples);

    void setReverb(const std::string& name);

    std::recursive_mutex& mutex() const { return mtx; }
    static bool checkAlError(const char* file, int line);
    // Device and context failures are ALC errors: without a context alGetError
    // only ever answers "invalid operation".
    static std::string alcErrorText(ALCdevice* device);

    int getHwSourceCount() const { return hwSourceCount; }
    int getBoundCount() const { return boundCount; }
    int getRankedCount() const { return rankedCount; }
    int getSlotCount() const { return slotCount; }
    int getPrevSlotCount() const { return prevSlotCount; }
    int getLiveSounds() const;
    int getBufferCount() const { return (int)buffers.size(); }
    bool isReverbOn() const { return reverbOn; }
    const std::string& getReverbName() const { return reverbName; }
    int getReverbPreset() const { return reverbPreset; }
    float getMasterVolume() const { return masterVolume; }
    const Ogre::Vector3& getListenerPos() const { return listenerPos; }
    bool isSourcePlaying(int hw) const; // OpenAL state of a hardware source

private:
    friend class Sound;

    struct LoadedBuffer // a file decoded once, shared by every Sound of it
    {
        std::string file;
        ALuint buffer = 0;
        int samples = 0;
    };

    bool openContext(bool loopback, int rate);
    void logDeviceList();
    void logInfo();
    void fetchEfx();
    void createPresetMap();
    ALuint createEffect(const EFXEAXREVERBPROPERTIES& p);
    void bindSource(int index, int hw);
    void releaseSource(int index);
    int findSourceFor(const Sound& s);
    void sendParam(Sound& s, int op, float value, const Ogre::Vector3* vec);
    void removeSound(int index); // from ~Sound
    int takeSlot();
    const LoadedBuffer* findBuffer(const std::string& file) const;
    bool loadInto(const std::string& file, ALuint buffer, int& samples);
    std::string soundPath(const std::string& file) const;

    bool reverbOn = false;
    std::string reverbName;               // last preset asked for
    int reverbPreset = 0;                 // preset number in the slot, 0 before any
    std::map<std::string, int> presetMap; // name to 1-based preset number
    std::string dataDir;                  // empty: the game's data folder

    int hwSourceCount = 0;         // sources in the pool
    int boundCount = 0;            // sources bound to a Sound
    int rankedCount = 0;           // Sounds ranked by the last update
    int slotCount = 0;             // slots in use end below this
    int prevSlotCount = 0;         // slot count at the last restart
    std::vector<int> binding;      // per source: registry index or -1
    std::vector<ALuint> hwSources; // OpenAL source names
    std::vector<Sound*> registry;  // per slot: the live Sound or null
    std::vector<std::pair<int, float>> ranking;
    std::vector<LoadedBuffer> buffers; // held until the manager goes

    Ogre::Vector3 listenerPos = Ogre::Vector3::ZERO;
    ALCdevice* device = nullptr; // none: sound disabled
    ALCcontext* context = nullptr;
    bool loopbackDevice = false;
    ALuint effectSlot = 0;
    ALuint effect = 0;
    float masterVolume = 1.f; // the listener gain
    mutable std::recursive_mutex mtx;

    LPALGENEFFECTS alGenEffects_ = nullptr;
    LPALDELETEEFFECTS alDeleteEffects_ = nullptr;
    LPALISEFFECT alIsEffect_ = nullptr;
    LPALEFFECTI alEffecti_ = nullptr;
    LPALEFFECTF alEffectf_ = nullptr;
    LPALEFFECTFV alEffectfv_ = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS alGenAuxiliaryEffectSlots_ = nullptr;
    LPALAUXILIARYEFFECTSLOTI alAuxiliaryEffectSloti_ = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS alDeleteAuxiliaryEffectSlots_ = nullptr;
};
} // namespace vl

#define VL_CHECK_AL() vl::SoundBaseMgr::checkAlError(__FILE__, __LINE__)
