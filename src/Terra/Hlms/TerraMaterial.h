#pragma once
#include "Hlms/TerraDatablockDesc.h"
#include <OgreMaterial.h>
#include <string>

namespace Ogre
{
class Terra;
}
namespace vl
{
// Builds the OGRE material of a terrain from its description: the terrain
// GLSL programs with the property defines, the terrain's own textures (height,
// normal, blend, shadow) and the four detail layers.
Ogre::MaterialPtr CreateTerraMaterial(const std::string& name, const TerraDatablockDesc& d, const Ogre::Terra& terra,
                                      const std::string& group);
}  // namespace vl
