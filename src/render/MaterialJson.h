#pragma once
#include "HlmsTypes.h"
#include "MaterialDesc.h"
#include <string>
#include <vector>

namespace vl::render
{
struct MaterialEntry
{
    HlmsType type = HLMS_PBS;
    std::string name;
    MaterialDesc desc;
};

struct MaterialJsonResult
{
    std::vector<MaterialEntry> materials;  // in file order, "pbs" before "unlit"
    std::vector<std::string> warnings;     // one line per skipped or odd value
    std::string error;                     // not empty: the text was no material file
};

// Reads the ".material.json" keys the game's data uses: "samplers",
// "macroblocks", "blendblocks", "pbs" and "unlit" (sections "Terra" and
// unknown keys are skipped with a warning, so newer files still load).
MaterialJsonResult ParseMaterialJson(const std::string& text);
}  // namespace vl::render

namespace vl::render
{
// A lit material to write; "reflect" is written while it holds the reflection
// cubemap (the cubemap itself never is).
struct SavedMaterial
{
    std::string name;
    MaterialDesc desc;
    bool holdsCubemap = false;
};
// Lit materials as one ".material.json" text that ParseMaterialJson reads
// back: each with sampler, macro- and blendblock entries named after it, then
// its "pbs" object, whose first key is followed by the game's keys (ExtraKeysText).
std::string PbsMaterialsJson(const std::vector<SavedMaterial>& materials);
// The same for one material.
std::string PbsMaterialJson(const std::string& name, const MaterialDesc& d, bool holdsCubemap);
}  // namespace vl::render
