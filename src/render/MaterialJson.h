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
