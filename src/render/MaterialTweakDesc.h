#pragma once
#include "MaterialDesc.h"
#include "common/gui/MaterialTweak.h"
#include <string>
#include <utility>
#include <vector>

namespace vl::render
{
// The material editor's values on this renderer's lit materials; the clear coat is
// drawn on paints, and a paint's user vectors are its three colours with their mix
// values (the paint look). The normal-map weight, and the user vectors of other kinds,
// have no counterpart in these materials: they are kept with the editor's values, not drawn.
MaterialTweak TweakOf(const MaterialDesc& d, const MaterialTweak& kept = {});
void ApplyTweak(const MaterialTweak& t, MaterialDesc& d);
// With the blending the material was made with, which a transparency below 1 makes an
// alpha blend when it is opaque, and which a transparency of 1 gives back.
void ApplyTweak(const MaterialTweak& t, MaterialDesc& d, const BlendDesc& own);

// The editor's coloured description of a material, line by line.
std::string MaterialInfoText(const MaterialDesc& d, const MaterialTweak& t, const std::string& name,
                             size_t renderables);
} // namespace vl::render
