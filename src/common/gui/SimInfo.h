#pragma once
#include <string>

class Settings;

namespace vl
{
// Frame-rate box of each mode 0..4: shown, background size and the description's tags.
struct FpsMode
{
    bool shown;
    int width, height;
    const char* info;
};
const FpsMode& FpsModeOf(int fpsSetting); // the setting clamped to 0..4
int NextFpsMode(int fpsSetting);          // 0..4, wrapping after 4

// Writes the frequencies and iterations of sim.quality 0..3 (others change nothing) and
// returns the information text of the four values.
std::string UpdateSimInfo(Settings& set);
} // namespace vl
