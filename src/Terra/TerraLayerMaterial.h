#pragma once
#include "Hlms/TerraDatablockDesc.h"
#include "TerrainCollision.h"
#include <functional>
#include <string>

namespace vl
{
class PresetsXml;
class TerrainData;

// What a terrain's material needs besides its record.
struct TerraLayerInputs
{
    std::string texDir;                             // data folder + "/textures/terrain/"
    const PresetsXml* presets = nullptr;            // may be null: no preset values
    TerrainOptions opt;
    std::string reflection;                         // cubemap texture name, empty: none
    std::function<bool(const std::string&)> exists; // null: std::filesystem
};

// The material of terrain k from its first four used layers: detail diffuse,
// normal and "_s" (metalness) maps, tiling, the presets' roughness and
// metalness, triplanar switches from the settings, the reflection.
TerraDatablockDesc MakeTerraLayerDesc(const TerrainData& td, int k, const TerraLayerInputs& in);

// The "_s" map of a layer: diffuse with "_d." -> "_s.", else normal with
// "_n." -> "_s.", else the diffuse itself; the first that exists in dir.
std::string LayerSpecularName(const std::string& diffuse, const std::string& normal,
                              const std::function<bool(const std::string&)>& exists);
}  // namespace vl
