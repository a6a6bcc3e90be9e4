#pragma once
#include "MaterialDesc.h"
#include <array>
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

// What the renderer made of a material beyond its description: its diffuse unit's
// filtering (OGRE's FilterOptions: 0 none, 1 point, 2 linear, 3 anisotropic) and
// addressing (0 wrap, 1 mirror, 2 clamp, 3 border), the pass's depth bias, whether it
// takes shadows, the cube map a reflective one shows and how many parts draw with it.
struct MaterialMade
{
    int minFilter = 3, magFilter = 3, mipFilter = 2;
    float anisotropy = 4.f;
    std::array<int, 3> address{0, 0, 0};
    float depthBias = 0.f, depthSlope = 0.f;
    bool receiveShadows = true;
    std::string reflection;  // empty: shows no cube map
    size_t renderables = 0;
};
// As the material system makes it from the description, without an engine to ask.
MaterialMade MadeOf(const MaterialDesc& d, size_t renderables);

// The editor's coloured description of a material, line by line.
std::string MaterialInfoText(const MaterialDesc& d, const MaterialTweak& t, const std::string& name,
                             const MaterialMade& made);
std::string MaterialInfoText(const MaterialDesc& d, const MaterialTweak& t, const std::string& name,
                             size_t renderables);
} // namespace vl::render
