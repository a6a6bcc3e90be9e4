#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vl
{
// Tuning by renderer from the data folder's "config/terrain.cfg": which device
// names are software GL, and how many extra vertex steps every terrain cell gets
// there and on a GPU. Software GL also gets no anisotropic filtering.
struct TerraTuning
{
    static constexpr int kMaxLodBias = 4;
    int softwareLodBias = 1, hardwareLodBias = 0;
    std::vector<std::string> softwareDevices{"llvmpipe", "softpipe", "swrast"};

    // Missing keys keep their defaults; a bad value is logged and keeps its default.
    // False when the file can't be read.
    bool Load(const std::string& path);
    // True when a word of softwareDevices is in the renderer's device name.
    bool IsSoftwareDevice(const std::string& deviceName) const;
    // The extra vertex step for a renderer by its device name.
    uint32_t LodBiasFor(const std::string& deviceName) const;

    // Read from the data folder on the first call once the folder is known;
    // before that, the built-in values.
    static const TerraTuning& Get();
};
} // namespace vl
