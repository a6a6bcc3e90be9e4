#pragma once
#include "Hlms/TerraProperties.h"
#include "render/PbsListener.h"
#include <array>
#include <cstddef>

namespace Ogre
{
class Terra;
}
namespace vl
{
// Lets lit (PBS) materials receive the terrain's shadow map: one pass
// property, 8 floats of pass data that map a world point to the map's
// texture coordinates, and one extra pass texture. Does nothing in
// shadow-caster passes or before a terrain is set.
class PbsTerraShadows : public render::PbsListener
{
public:
    static constexpr size_t kPassFloats = 8;

    void setTerra(const Ogre::Terra* terra) { this->terra = terra; }
    const Ogre::Terra* getTerra() const { return terra; }

    // The texture unit of "terrainShadows" after the properties are merged;
    // -1 when none is declared.
    int shadowRegister(bool caster, const TerraPropertyMap& props) const;
    // Extra pass textures this adds.
    int passTextureCount(bool caster, const TerraPropertyMap& props) const override;
    // Sets "terra_enabled" and "z_up"; lets one directional light take the
    // terrain shadow even when no light casts shadows.
    void preparePassHash(bool caster, TerraPropertyMap& props) const override;
    size_t passBufferBytes(bool caster) const override;
    // Writes the pass data; returns the moved pointer (unchanged when none).
    float* writePassBuffer(bool caster, float* out) const override;
    // The terrain's "ShadowMap" + index texture.
    std::string passTextureName(bool caster) const override;
    // -origin * inverse size (x, 1 / height scale, z), 1, then the inverse sizes.
    std::array<float, kPassFloats> passData() const;

private:
    const Ogre::Terra* terra = nullptr;  // not owned
};
}  // namespace vl
