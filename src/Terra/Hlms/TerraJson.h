#pragma once
#include "Hlms/TerraDatablockDesc.h"
#include <string>
#include <vector>

namespace vl
{
struct TerraJsonMaterial
{
    std::string name;
    TerraDatablockDesc desc;
};

// Reads the "Terra" section of a ".material.json" text: one object per
// material. Keys of another type than expected are skipped; samplers named in
// a texture block must be among the file's "samplers" (else the default).
// error: set when the text is no JSON object.
std::vector<TerraJsonMaterial> ParseTerraJson(const std::string& text, std::string* error = nullptr);
}  // namespace vl
