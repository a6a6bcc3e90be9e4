#pragma once
#include "MaterialDesc.h"
#include "common/gui/MaterialTweak.h"
#include <string>
#include <utility>
#include <vector>

namespace vl::render
{
// The material editor's values on this renderer's lit materials. Clear coat, its
// roughness, the normal-map weight and the user vectors have no counterpart in
// these materials: they are kept with the editor's values, not drawn.
MaterialTweak TweakOf(const MaterialDesc& d, const MaterialTweak& kept = {});
void ApplyTweak(const MaterialTweak& t, MaterialDesc& d);

// The editor's coloured description of a material, line by line.
std::string MaterialInfoText(const MaterialDesc& d, const MaterialTweak& t, const std::string& name,
                             size_t renderables);
} // namespace vl::render
