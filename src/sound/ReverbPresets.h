/*
 * Gives access by number to EFX reverb presets and their names.
 */
#pragma once
#include <AL/al.h>
#include <AL/efx-presets.h>

namespace vl
{
constexpr int REVERB_PRESET_COUNT = 113;

const EFXEAXREVERBPROPERTIES& reverbPreset(int number); // 1 is GENERIC
const char* reverbPresetName(int number);
} // namespace vl
