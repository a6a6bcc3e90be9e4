#pragma once

class Settings;
class SettingsCom;

namespace vl
{
constexpr int GraphicsPresetCount = 8;                            // Lowest .. Ultra
extern const char* const GraphicsPresetTags[GraphicsPresetCount]; // combo captions, "#{GraphicsAll_*}"

// Writes the level's detail, shadow, water, reflection, light and vegetation values, its
// simulation quality and the particle, trail, replay and ghost switches. An index outside
// the tables changes nothing and gives false.
bool ApplyGraphicsPreset(Settings& set, int index);
// The values both programs share; the tree and bush densities go where the program keeps them.
bool ApplyGraphicsPresetCom(SettingsCom& set, int index, float& trees, float& bushes);
} // namespace vl
