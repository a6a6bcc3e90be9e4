/*
 * Adds the terrain shadow map to lit passes: preparePassHash sets the properties, the buffer
 * methods supply the mapping from world to texture, and passTextureName names the map. Caster
 * passes and an unset terrain add nothing.
 */
#include "Hlms/PbsTerraShadows.h"
#include "Terra.h"
#include "common/TerraPropertyNames.h"
#include <algorithm>

namespace vl
{
namespace
{
int Prop(const TerraPropertyMap& p, const char* name)
{
    auto it = p.find(name);
    return it == p.end() ? 0 : it->second;
}
}  // namespace

int PbsTerraShadows::shadowRegister(bool caster, const TerraPropertyMap& props) const
{
    if (caster || Prop(props, "hlms_shadowcaster") || !Prop(props, TerraProp::TerraEnabled)) return -1;
    const int end = Prop(props, "set0_texture_slot_end");
    // The map takes the last texture slot, or the one before it with planar reflections: a slot
    // end of 12 gives 11, or 10.
    return end - (Prop(props, "has_planar_reflections") ? 2 : 1);
}

int PbsTerraShadows::passTextureCount(bool caster, const TerraPropertyMap& props) const
{
    return !caster && Prop(props, TerraProp::TerraEnabled) ? 1 : 0;
}

void PbsTerraShadows::preparePassHash(bool caster, TerraPropertyMap& props) const
{
    if (caster || !terra) return;
    // With one non-caster light and a directional count of 0, the count becomes 1; larger counts
    // stay.
    if (Prop(props, "hlms_lights_directional_non_caster") > 0)
        props["hlms_lights_directional"] = std::max(1, Prop(props, "hlms_lights_directional"));
    props[TerraProp::TerraEnabled] = 1;
    props[TerraProp::ZUp] = terra->isZUp() ? 1 : 0;
}

size_t PbsTerraShadows::passBufferBytes(bool caster) const
{
    // Must use the same condition as writePassBuffer, so that the bytes reserved match the floats
    // written.
    return !caster && terra ? kPassFloats * sizeof(float) : 0;
}

float* PbsTerraShadows::writePassBuffer(bool caster, float* out) const
{
    if (caster || !terra) return out;
    const std::array<float, kPassFloats> d = passData();
    return std::copy(d.begin(), d.end(), out);
}

std::string PbsTerraShadows::passTextureName(bool caster) const
{
    if (caster || !terra || !terra->getShadowMapTex()) return "";
    return terra->getShadowMapTex()->getName();
}

std::array<float, PbsTerraShadows::kPassFloats> PbsTerraShadows::passData() const
{
    if (!terra) return {0, 0, 0, 1, 0, 0, 0, 1};
    const Ogre::Vector3& o = terra->getTerrainOrigin();
    const Ogre::Vector2& inv = terra->getXZInvDimensions();
    const float invH = 1.f / terra->getHeightScale();
    // A point maps to point * inverse size + offset: origin x -512 and inverse size 1/1024 give
    // offset 0.5, so world x 0 lands at 0.5. The height scale must not be 0.
    return {-o.x * inv.x, -o.y * invH, -o.z * inv.y, 1.f, inv.x, invH, inv.y, 1.f};
}
}  // namespace vl
