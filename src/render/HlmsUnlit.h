#pragma once
#include "Hlms.h"

namespace vl::render
{
// Unlit materials: texture times colour, for effects, markers and the HUD.
class HlmsUnlit : public Hlms
{
public:
    HlmsUnlit() : Hlms(HLMS_UNLIT, "unlit", "Unlit") {}
    Properties PropertiesOf(const std::string& name, const MaterialDesc&) const override
    {
        return UnlitProperties(name);
    }

protected:
    void ApplyParams(Ogre::Pass& pass, const MaterialDesc& desc) const override;
    void SetDefaultParams(Ogre::GpuProgramParametersSharedPtr vs,
                          Ogre::GpuProgramParametersSharedPtr fs) const override;
};
using HlmsUnlit2 = HlmsUnlit;
}  // namespace vl::render
