/*
 * Fills a sound template from lines already split into words: a start file, a stop file or one
 * more looping layer. Layers go into parallel arrays, where layerCount is both the number filled
 * and the next free index.
 */
#include "SoundScript.h"
#include "common/log/Log.h"
#include <cstdlib>

namespace vl
{
bool SoundScript::parseAttribute(const std::vector<std::string>& words)
{
    if (words.size() >= 2 && words[0] == "start")
    {
        startFile = words[1];
        hasStart = true;
        return true;
    }
    if (words.size() >= 2 && words[0] == "stop")
    {
        stopFile = words[1];
        hasStop = true;
        return true;
    }
    if (words.size() >= 3 && words[0] == "sound") return addLayer(words[1], words[2]);
    return false;
}

bool SoundScript::addLayer(const std::string& pitchText, const std::string& file)
{
    if (layerCount >= MAX_SOUNDS_PER_SCRIPT)
    {
        LogO("@  SoundScript: Reached MAX_SOUNDS_PER_SCRIPT limit (" + std::to_string(MAX_SOUNDS_PER_SCRIPT) +
             ")");
        return false;
    }
    const float pitch = std::strtof(pitchText.c_str(), nullptr); // no number gives 0
    if (pitch == 0.f) freePitch = true;
    // Pitches must rise strictly: after 1000 a second 1000 is refused, as is NaN through the
    // negated test. A refused layer leaves the arrays untouched.
    if (layerCount > 0 && !freePitch && !(pitch > layerPitches[layerCount - 1])) return false;
    layerFiles[layerCount] = file;
    layerPitches[layerCount] = pitch;
    ++layerCount;
    return true;
}
} // namespace vl
