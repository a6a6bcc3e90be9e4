/*
 * Feeds the unlit programs: defaults for the transform, the surface colour and texture unit 0,
 * then each material's alpha threshold.
 */
#include "HlmsUnlit.h"
#include <OgreGpuProgramParams.h>
#include <OgrePass.h>

namespace vl::render
{
using Ogre::GpuProgramParameters;

void HlmsUnlit::SetDefaultParams(Ogre::GpuProgramParametersSharedPtr vs,
                                 Ogre::GpuProgramParametersSharedPtr fs) const
{
    if (vs) vs->setNamedAutoConstant("worldViewProj", GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX);
    if (!fs) return;
    fs->setNamedAutoConstant("surfaceDiffuse", GpuProgramParameters::ACT_SURFACE_DIFFUSE_COLOUR);
    fs->setNamedConstant("diffuseMap", 0);
}

void HlmsUnlit::ApplyParams(Ogre::Pass& pass, const MaterialDesc& d) const
{
    // Written for 0 (no alpha test) too, so a threshold set earlier doesn't linger on the pass.
    pass.getFragmentProgramParameters()->setNamedConstant("alphaTest", d.alphaTest);
}
}  // namespace vl::render
