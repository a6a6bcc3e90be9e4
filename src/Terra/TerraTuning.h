#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vl
{
// Terrain tuning from the data folder's "config/terrain.cfg": how many extra
// vertex steps every cell gets on software GL and on a GPU.
struct TerraTuning
{
    static constexpr int kMaxLodBias = 4;
    int softwareLodBias = 1, hardwareLodBias = 0;
    std::vector<std::string> softwareDevices{"llvmpipe", "softpipe", "swrast"};

    // Missing keys keep their defaults; a bad value is logged and keeps its default.
    // False when the file can't be read.
    bool Load(const std::string& path);
    // The extra vertex step for a renderer by its device name.
    uint32_t LodBiasFor(const std::string& deviceName) const;

    // Read from the data folder on the first call.
    static const TerraTuning& Get();
};
} // namespace vl
