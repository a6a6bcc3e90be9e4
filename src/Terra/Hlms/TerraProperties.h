#pragma once
#include "Hlms/TerraDatablockDesc.h"
#include <map>
#include <string>

namespace vl
{
using TerraPropertyMap = std::map<std::string, int>;

// The shader properties of one terrain cell with its material; they become
// the "#define"s of the terrain's GLSL programs.
TerraPropertyMap TerraCellProperties(const TerraDatablockDesc& d, bool useSkirts, bool zUp);
// Shadow-caster passes: only the bias switch and the axis.
TerraPropertyMap TerraCasterProperties(bool zUp);
// "name=value" joined by ";" for OGRE's preprocessor_defines.
std::string TerraShaderDefines(const TerraPropertyMap& props);
}  // namespace vl
