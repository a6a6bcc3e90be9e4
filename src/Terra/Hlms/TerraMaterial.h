#pragma once
#include "Hlms/TerraDatablockDesc.h"
#include <OgreMaterial.h>
#include <array>
#include <string>

namespace Ogre
{
class Terra;
}
namespace vl
{
namespace render
{
class Hlms;
}
// Builds the OGRE material of a terrain from its description: the terrain
// GLSL programs with the property defines, the terrain's own textures (height,
// normal, blend, shadow) and the four detail layers.
// Where a layer's metalness map ("_s") is read: none, the layer's diffuse sample (the
// map is the diffuse itself), or a texture unit of its own.
enum class MetalSource { None, Diffuse, Unit };
std::array<MetalSource, 4> MetalSources(const TerraDatablockDesc& d);
// Program defines of the layers that need no sample of their own: ";layer<i>_off" for
// one without a texture (a terrain of fewer layers), ";layer<i>_as<j>" for one of the
// same texture, offset, scale and projection as layer j before it.
std::string LayerShareDefines(const TerraDatablockDesc& d);

// With a material system whose programs are made, the material draws with that system's
// variants of them; without one, with programs of its own from the same sources.
Ogre::MaterialPtr CreateTerraMaterial(const std::string& name, const TerraDatablockDesc& d, const Ogre::Terra& terra,
                                      const std::string& group, render::Hlms* programs = nullptr);
}  // namespace vl
