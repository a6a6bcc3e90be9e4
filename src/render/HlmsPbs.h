#pragma once
#include "Hlms.h"

namespace vl::render
{
// Lit materials: GGX specular with roughness and metalness under the sun
// and a hemisphere ambient, with the scene's fog.
class HlmsPbs : public Hlms
{
public:
    HlmsPbs() : Hlms(HLMS_PBS, "pbs", "Pbs") {}

protected:
    // Lets the terrain's system share the lit programs under its own type.
    HlmsPbs(HlmsType t, std::string name) : Hlms(t, std::move(name), "Pbs") {}
    void ApplyParams(Ogre::Pass& pass, const MaterialDesc& desc) const override;
    void SetDefaultParams(Ogre::GpuProgramParametersSharedPtr vs,
                          Ogre::GpuProgramParametersSharedPtr fs) const override;
};

// The terrain's system (type 7) until the terrain brings its own programs.
class HlmsTerraBase : public HlmsPbs
{
public:
    HlmsTerraBase() : HlmsPbs(HLMS_TERRA, "Terra") {}
};
}  // namespace vl::render
