#pragma once
#include "SoundDefs.h"
#include <string>
#include <vector>

namespace vl
{
// One template of "sounds.cfg": a start sound, a stop sound and up to 12 looping
// layers recorded at rising pitches.
class SoundScript
{
public:
    SoundScript(const std::string& name, const std::string& origin) : name(name), origin(origin) {}

    bool parseAttribute(const std::vector<std::string>& words); // false for a bad line

    std::string name;   // the whole name line
    std::string origin; // stream it was read from
    bool hasStart = false;
    bool hasStop = false;
    bool freePitch = false; // a pitch 0 layer: order no longer checked
    std::string layerFiles[MAX_SOUNDS_PER_SCRIPT];
    float layerPitches[MAX_SOUNDS_PER_SCRIPT] = {};
    std::string startFile;
    std::string stopFile;
    int layerCount = 0;

private:
    bool addLayer(const std::string& pitch, const std::string& file);
};
} // namespace vl
