// The track's reverb: one EFX preset loaded into the single effect slot.
#include "ReverbPresets.h"
#include "SoundBaseMgr.h"
#include "common/log/Log.h"
#include <cstring>

namespace vl
{
using Lock = std::lock_guard<std::recursive_mutex>;

namespace
{
// The presets tracks may choose; the rest of the published list is not offered.
const char* const accepted[] = {"STONEROOM",
                                "AUDITORIUM",
                                "CAVE",
                                "CARPETEDHALLWAY",
                                "HALLWAY",
                                "STONECORRIDOR",
                                "ALLEY",
                                "FOREST",
                                "MOUNTAINS",
                                "QUARRY",
                                "PLAIN",
                                "SEWERPIPE",
                                "UNDERWATER",
                                "CASTLE_LARGEROOM",
                                "CASTLE_LONGPASSAGE",
                                "CASTLE_HALL",
                                "CASTLE_COURTYARD",
                                "CASTLE_ALCOVE",
                                "FACTORY_MEDIUMROOM",
                                "FACTORY_LARGEROOM",
                                "ICEPALACE_LONGPASSAGE",
                                "WOODEN_SMALLROOM",
                                "WOODEN_SHORTPASSAGE",
                                "WOODEN_MEDIUMROOM",
                                "WOODEN_LARGEROOM",
                                "WOODEN_LONGPASSAGE",
                                "WOODEN_HALL",
                                "WOODEN_COURTYARD",
                                "WOODEN_ALCOVE",
                                "SPORT_SQUASHCOURT",
                                "SPORT_SMALLSWIMMINGPOOL",
                                "SPORT_LARGESWIMMINGPOOL",
                                "DOME_TOMB",
                                "PIPE_SMALL",
                                "PIPE_LONGTHIN",
                                "PIPE_LARGE",
                                "OUTDOORS_BACKYARD",
                                "OUTDOORS_ROLLINGPLAINS",
                                "OUTDOORS_DEEPCANYON",
                                "OUTDOORS_CREEK",
                                "OUTDOORS_VALLEY",
                                "MOOD_HEAVEN",
                                "MOOD_HELL",
                                "DRIVING_INCAR_SPORTS",
                                "DRIVING_TUNNEL",
                                "CITY_SUBWAY",
                                "CITY_MUSEUM",
                                "CHAPEL"};
} // namespace

// Links each accepted name to its number in the preset table. Numbers begin at 1, which leaves 0
// free to mean that no preset was set yet. An accepted name that the table lacks gets no entry,
// and setReverb then treats it as unknown. openContext calls this once reverb is known to work, so
// later lookups need no scan.
void SoundBaseMgr::createPresetMap()
{
    presetMap.clear();
    for (int n = 1; n <= REVERB_PRESET_COUNT; ++n)
        for (const char* name : accepted)
            if (!std::strcmp(name, reverbPresetName(n))) presetMap[name] = n;
}

// Replaces the preset in the one shared slot: find the number, build an effect object, load it
// into the slot, delete the object. With sound or reverb off it returns before reverbName changes,
// so the getters keep their former values.
void SoundBaseMgr::setReverb(const std::string& name)
{
    Lock lock(mtx);
    if (!device || !reverbOn) return;
    reverbName = name;
    // An unknown name falls back to preset 1 instead of keeping the old reverb, and reverbName
    // then records the miss. Case matters: "CAVE" can be found, but "cave" ends up as preset 1.
    int number = 1;
    const auto it = presetMap.find(name);
    if (it == presetMap.end())
    {
        LogO("@  Reverb preset not found! " + name);
        reverbName = "GENERIC, not found";
    }
    else
        number = it->second;

    reverbPreset = number;
    // The vl:: prefix is needed. Inside the class, plain reverbPreset is the int member set just
    // above, not the function that supplies the preset's values.
    effect = createEffect(vl::reverbPreset(number));
    if (!effect) LogO("@  Can't load effect !!");
    // Drops any older error, so the check after the slot call speaks for that call alone.
    alGetError();
    // After a failed createEffect this passes 0, the null effect, which empties the slot rather
    // than leaving the previous preset in it. reverbPreset still holds the chosen number.
    alAuxiliaryEffectSloti_(effectSlot, AL_EFFECTSLOT_EFFECT, (ALint)effect);
    if (alGetError() != AL_NO_ERROR) LogO("@  Failed to set effect slot!");
    if (effect) alDeleteEffects_(1, &effect); // the slot keeps its own copy
    effect = 0;
}

// Gives back an effect object that the caller must delete, or 0 on failure. The many parameter
// calls are not tested singly: OpenAL keeps an error until it is read, so one check at the end
// covers them all. The alGetError call at the start keeps older errors from being blamed on this
// preset.
ALuint SoundBaseMgr::createEffect(const EFXEAXREVERBPROPERTIES& p)
{
    ALuint fx = 0;
    alGetError();
    alGenEffects_(1, &fx);
    // A driver that does not know this name answers 0, and the simpler reverb is used.
    if (alGetEnumValue("AL_EFFECT_EAXREVERB") != 0)
    {
        LogO("@ @  Using EAX Reverb");
        // The type has to come first, since it decides which parameters the object accepts and
        // sets them to their defaults.
        alEffecti_(fx, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
        alEffectf_(fx, AL_EAXREVERB_DENSITY, p.flDensity);
        alEffectf_(fx, AL_EAXREVERB_DIFFUSION, p.flDiffusion);
        alEffectf_(fx, AL_EAXREVERB_GAIN, p.flGain);
        alEffectf_(fx, AL_EAXREVERB_GAINHF, p.flGainHF);
        alEffectf_(fx, AL_EAXREVERB_GAINLF, p.flGainLF);
        alEffectf_(fx, AL_EAXREVERB_DECAY_TIME, p.flDecayTime);
        alEffectf_(fx, AL_EAXREVERB_DECAY_HFRATIO, p.flDecayHFRatio);
        alEffectf_(fx, AL_EAXREVERB_DECAY_LFRATIO, p.flDecayLFRatio);
        alEffectf_(fx, AL_EAXREVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
        alEffectf_(fx, AL_EAXREVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
        alEffectfv_(fx, AL_EAXREVERB_REFLECTIONS_PAN, p.flReflectionsPan);
        alEffectf_(fx, AL_EAXREVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
        alEffectf_(fx, AL_EAXREVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
        alEffectfv_(fx, AL_EAXREVERB_LATE_REVERB_PAN, p.flLateReverbPan);
        alEffectf_(fx, AL_EAXREVERB_ECHO_TIME, p.flEchoTime);
        alEffectf_(fx, AL_EAXREVERB_ECHO_DEPTH, p.flEchoDepth);
        alEffectf_(fx, AL_EAXREVERB_MODULATION_TIME, p.flModulationTime);
        alEffectf_(fx, AL_EAXREVERB_MODULATION_DEPTH, p.flModulationDepth);
        alEffectf_(fx, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
        alEffectf_(fx, AL_EAXREVERB_HFREFERENCE, p.flHFReference);
        alEffectf_(fx, AL_EAXREVERB_LFREFERENCE, p.flLFReference);
        alEffectf_(fx, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
        alEffecti_(fx, AL_EAXREVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
    }
    else
    {
        LogO("@ @  Using Standard Reverb");
        // Standard reverb has no low-frequency, pan, echo, modulation or reference-frequency
        // parameters. Those preset fields are left out, so the same preset can sound different
        // here.
        alEffecti_(fx, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        alEffectf_(fx, AL_REVERB_DENSITY, p.flDensity);
        alEffectf_(fx, AL_REVERB_DIFFUSION, p.flDiffusion);
        alEffectf_(fx, AL_REVERB_GAIN, p.flGain);
        alEffectf_(fx, AL_REVERB_GAINHF, p.flGainHF);
        alEffectf_(fx, AL_REVERB_DECAY_TIME, p.flDecayTime);
        alEffectf_(fx, AL_REVERB_DECAY_HFRATIO, p.flDecayHFRatio);
        alEffectf_(fx, AL_REVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
        alEffectf_(fx, AL_REVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
        alEffectf_(fx, AL_REVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
        alEffectf_(fx, AL_REVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
        alEffectf_(fx, AL_REVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
        alEffectf_(fx, AL_REVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
        alEffecti_(fx, AL_REVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
    }
    if (VL_CHECK_AL())
    {
        // One rejected value discards the whole effect, so a partly filled preset does not reach
        // the slot. The name is tested first because creating the object may be what failed.
        if (alIsEffect_(fx)) alDeleteEffects_(1, &fx);
        return 0;
    }
    return fx;
}
} // namespace vl
