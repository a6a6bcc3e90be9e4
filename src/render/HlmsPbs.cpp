#include "HlmsPbs.h"
#include <OgreGpuProgramParams.h>
#include <OgrePass.h>

namespace vl::render
{
using Ogre::GpuProgramParameters;

void HlmsPbs::SetDefaultParams(Ogre::GpuProgramParametersSharedPtr vs,
                               Ogre::GpuProgramParametersSharedPtr fs) const
{
    vs->setNamedAutoConstant("worldViewProj", GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX);
    vs->setNamedAutoConstant("world", GpuProgramParameters::ACT_WORLD_MATRIX);
    fs->setNamedAutoConstant("surfaceDiffuse", GpuProgramParameters::ACT_SURFACE_DIFFUSE_COLOUR);
    fs->setNamedAutoConstant("surfaceSpecular", GpuProgramParameters::ACT_SURFACE_SPECULAR_COLOUR);
    fs->setNamedAutoConstant("surfaceEmissive", GpuProgramParameters::ACT_SURFACE_EMISSIVE_COLOUR);
    fs->setNamedAutoConstant("lightPos", GpuProgramParameters::ACT_LIGHT_POSITION, 0);
    fs->setNamedAutoConstant("lightColour", GpuProgramParameters::ACT_LIGHT_DIFFUSE_COLOUR_POWER_SCALED, 0);
    fs->setNamedAutoConstant("ambient", GpuProgramParameters::ACT_AMBIENT_LIGHT_COLOUR);
    fs->setNamedAutoConstant("cameraPos", GpuProgramParameters::ACT_CAMERA_POSITION);
    fs->setNamedAutoConstant("fogColour", GpuProgramParameters::ACT_FOG_COLOUR);
    fs->setNamedAutoConstant("fogParams", GpuProgramParameters::ACT_FOG_PARAMS);
    fs->setNamedConstant("diffuseMap", 0);
}

void HlmsPbs::ApplyParams(Ogre::Pass& pass, const MaterialDesc& d) const
{
    pass.getFragmentProgramParameters()->setNamedConstant(
        "matParams", Ogre::Vector4(d.roughness, d.metalness, d.fresnel, d.alphaTest));
}
}  // namespace vl::render
