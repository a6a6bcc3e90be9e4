#pragma once
#include "MaterialDesc.h"
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vl::render
{
// Shader properties (become #defines) of one renderable's lit material.
using Properties = std::map<std::string, int>;

// Which material names the fluids table lists; empty while it is not set.
using FluidTest = std::function<bool(const std::string& material)>;

// Properties from the material kind and its name. `log` gets a line when the
// fluids table is not set yet.
Properties PbsProperties(const std::string& name, const MaterialDesc& d, const FluidTest& isFluid, bool refract,
                         std::vector<std::string>* log = nullptr);
// Shadow casters: swaying objects cast swaying shadows.
Properties PbsCasterProperties(const MaterialDesc& d);
// The editor's render-to-texture materials.
Properties UnlitProperties(const std::string& name);
// "a=1,b=1" for the GLSL preprocessor, in name order.
std::string ShaderDefines(const Properties& p);

// The game's keys of a ".material.json" pbs material, by presence only:
// "reflect", "paint", "fluid", "tree_wind", "grass", "particle" (later kinds win).
struct ExtraKeys
{
    bool reflect = false, paint = false, fluid = false, treeWind = false, grass = false, particle = false;
};
void ApplyExtraKeys(const ExtraKeys& k, MaterialDesc& d);
// The text the writer puts before the base keys: ",\n\t\t\t\"fluid\" : true" etc.
// `holdsCubemap`: the material shows the reflection cubemap now.
std::string ExtraKeysText(const MaterialDesc& d, bool holdsCubemap);

// A material name's 32-bit hash as logs show it: "[Hash 0x%.8x]"
// (MurmurHash3, x86 32-bit, of the name's bytes).
uint32_t NameHash(const std::string& name);
uint32_t Murmur3(const std::string& bytes, uint32_t seed);
std::string NameHashText(const std::string& name);

// Material-creation parameters (name, value text) of code-made materials.
using ParamList = std::map<std::string, std::string>;
// Reads "bump_scale", "reflect", "paint", the fluid wave parameters, "grass"
// and "tree_wind". Returns whether "reflect" asked to join the reflective set.
// Log lines use `hashText` ("[Hash 0x%.8x]").
bool ApplyCreationParams(const ParamList& params, const std::string& hashText, MaterialDesc& d, float& normalWeight,
                         std::vector<std::string>& log);
}  // namespace vl::render
