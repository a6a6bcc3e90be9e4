/*
 * Chooses the extra vertex step of the terrain by matching the renderer's device name against a
 * list of words. The built-in values hold until the config file replaces them one by one. Callers
 * share one instance, which is filled at the first request made after the data folder is known.
 */
#include "TerraTuning.h"
#include "common/config/CfgFile.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include <charconv>
#include <sstream>

namespace vl
{
namespace
{
void ReadBias(const CfgFile& cfg, const std::string& key, int& out)
{
    std::string text;
    if (!cfg.Get(key, text)) return;
    int v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    // The whole text must be a number: "2x" stops before the end and "-1" parses but is below 0,
    // so both leave out unchanged.
    if (r.ec != std::errc() || r.ptr != end || v < 0 || v > TerraTuning::kMaxLodBias)
    {
        LogO("Warning: terrain tuning " + key + " = \"" + text + "\" is no step of 0 to " +
             std::to_string(TerraTuning::kMaxLodBias) + ", keeping " + std::to_string(out));
        return;
    }
    out = v;
}
} // namespace

bool TerraTuning::Load(const std::string& path)
{
    CfgFile cfg;
    if (!cfg.Load(path))
    {
        LogO("Warning: terrain tuning not read: " + path);
        return false;
    }
    ReadBias(cfg, "software_gl.lod_bias", softwareLodBias);
    ReadBias(cfg, "hardware.lod_bias", hardwareLodBias);
    std::string names;
    if (cfg.Get("software_gl.devices", names))
    {
        // Words are split at white space, and the new list replaces the default one instead of
        // adding to it.
        std::vector<std::string> words;
        std::istringstream in(names);
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) LogO("Warning: terrain tuning software_gl.devices is empty, keeping the defaults");
        else softwareDevices = words;
    }
    return true;
}

bool TerraTuning::IsSoftwareDevice(const std::string& deviceName) const
{
    // The match is a case-sensitive substring, so "llvmpipe" is found in a longer name but not in
    // "LLVMPIPE".
    for (const std::string& w : softwareDevices)
        if (deviceName.find(w) != std::string::npos) return true;
    return false;
}

uint32_t TerraTuning::LodBiasFor(const std::string& deviceName) const
{
    return uint32_t(IsSoftwareDevice(deviceName) ? softwareLodBias : hardwareLodBias);
}

const TerraTuning& TerraTuning::Get()
{
    // main thread only: the window's start and the terrain's set-up
    static TerraTuning tuning;
    static bool read = false;
    if (!read && !PathManager::DataDir.empty())
    {
        tuning.Load(PathManager::DataDir + "/config/terrain.cfg");
        // Set even when Load fails, so the file is tried once and the warning is not repeated on
        // later calls.
        read = true;
    }
    return tuning;
}
} // namespace vl
