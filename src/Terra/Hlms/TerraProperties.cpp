/*
 * Derives the shader properties of a terrain material and flattens them into one define string.
 * TerraCellProperties fills a map from the description, with the baked texture indices for the
 * slots and Brdf for the shading model. TerraShaderDefines then writes the nonzero entries in name
 * order. As the map is sorted, equal properties give equal strings, which matters because
 * TerraMaterial.cpp looks programs up by a hash of their defines.
 */
#include "Hlms/TerraProperties.h"
#include "common/TerraPropertyNames.h"
#include <algorithm>

namespace vl
{
namespace
{
using D = TerraDatablockDesc;

// Stem = index + 1 and stem_idx = index, when the slot holds a texture.
// OGRE 1.12's GL3Plus has no separate samplers: no "_sampler" property.
void TextureProperty(TerraPropertyMap& p, const std::string& stem, int slot,
                     const std::array<uint8_t, D::NUM_SLOTS>& idx)
{
    const int k = idx[size_t(slot)];
    if (k == D::NUM_SLOTS) return;
    const std::string name = stem.substr(0, 63);
    // Index 3 gives detail_map0=4 and detail_map0_idx=3. The + 1 keeps a texture at index 0 apart
    // from an unset property, since TerraShaderDefines drops zeros.
    p[name] = k + 1;
    p[(name + "_idx").substr(0, 63)] = k;
}

void Brdf(TerraPropertyMap& p, uint32_t brdf)
{
    // The flag bits are masked off here and tested on their own below. 0x80000000 still selects
    // case 0, but without GGX_height_correlated; the other two models ignore that bit.
    switch (brdf & 0xFFF)
    {
    case 0:
        p["BRDF_Default"] = 1;
        if (!(brdf & 0x80000000u)) p["GGX_height_correlated"] = 1;
        break;
    case 1: p["BRDF_CookTorrance"] = 1; break;
    case 2: p["BRDF_BlinnPhong"] = 1; break;
    default: break;
    }
    if (brdf & 0x40000000u) p["fresnel_separate_diffuse"] = 1;
    if (brdf & 0x20000000u) p["legacy_math_brdf"] = 1;
    if (brdf & 0x08000000u) p["roughness_is_shininess"] = 1;
}
}  // namespace

TerraPropertyMap TerraCellProperties(const TerraDatablockDesc& d, bool useSkirts, bool zUp)
{
    TerraPropertyMap p;
    p["skip_normal_offset_bias_vs"] = 1;
    p[TerraProp::UseSkirts] = useSkirts ? 1 : 0;
    p[TerraProp::ZUp] = zUp ? 1 : 0;
    p["fresnel_scalar"] = 1;
    p["fresnel_workflow"] = 1;
    p["metallic_workflow"] = 0;
    p["receive_shadows"] = 1;
    p["blendmap_test"] = d.blendmapTest ? 1 : 0;
    p["emissive_terrain"] = d.emissiveTerrain ? 1 : 0;
    Brdf(p, d.brdf);

    const auto idx = BakeTextureIndices(d);
    int used = 0, textures = 0;  // slots with a texture; textures of the set, shared ones once
    // Three slots over two distinct textures give used = 3 and textures = 2, the highest index
    // plus one.
    for (int s = 0; s < D::NUM_SLOTS; ++s)
        if (idx[size_t(s)] != D::NUM_SLOTS) ++used, textures = std::max(textures, idx[size_t(s)] + 1);
    bool anyDiffuse = false, anyNormal = false;
    // 4 stands for no normal map, one past the last detail.
    int firstNm = 4;
    static const std::array<float, 4> none{0, 0, 1, 1};
    if (used > 0)
    {
        for (int i = 0; i < 4; ++i)
        {
            const std::string n = std::to_string(i);
            TextureProperty(p, "detail_map" + n, D::DETAIL0 + i, idx);
            TextureProperty(p, "detail_map_nm" + n, D::DETAIL0_NM + i, idx);
            TextureProperty(p, "roughness_map" + n, D::ROUGHNESS0 + i, idx);
            TextureProperty(p, "metalness_map" + n, D::METALNESS0 + i, idx);
            anyDiffuse |= d.hasTexture(D::DETAIL0 + i);
            if (d.hasTexture(D::DETAIL0_NM + i))
            {
                anyNormal = true;
                if (firstNm == 4) firstNm = i;
            }
            if (d.offsetScale[size_t(i)] != none) p["detail_offsets" + n] = 1;
        }
        if (anyDiffuse) p["detail_maps_diffuse"] = 4;
        if (anyNormal) p["detail_maps_normal"] = 4;
        // The reflection is one of the set's textures but is not counted among the material's own.
        p["num_textures"] = textures - (d.hasTexture(D::REFLECTION) ? 1 : 0);
        TextureProperty(p, "diffuse_map", D::DIFFUSE, idx);
        TextureProperty(p, "envprobe_map", D::REFLECTION, idx);
        TextureProperty(p, "detail_weight_map", D::DETAIL_WEIGHT, idx);
        // Must follow the TextureProperty call for envprobe_map, whose index + 1 it replaces;
        // envprobe_map_idx keeps the index.
        if (d.hasTexture(D::REFLECTION))  // the texture's name hash, kept positive for a define
            p["envprobe_map"] = int(std::hash<std::string>()(d.textures[D::REFLECTION].name) & 0x7FFFFFFF);
    }
    p["first_valid_detail_map_nm"] = firstNm;

    bool normal = false;
    for (int s = D::DETAIL0_NM; s < D::DETAIL0_NM + 4; ++s) normal |= d.hasTexture(s);
    p["normal_map"] = normal ? 1 : 0;
    if (normal) p["normal_rg_snorm"] = 1;  // detail normal maps: two signed channels

    for (int i = 0; i < 4; ++i)
        if (d.triplanar[size_t(i)])
        {
            // One flag is enough to set the common switch; the map's own property tells which kind
            // is projected.
            p[TerraProp::DetailTriplanar] = 1;
            p[TerraProp::DetailTriplanarMaps[size_t(i)]] = 1;
        }
    return p;
}

TerraPropertyMap TerraCasterProperties(bool zUp)
{
    return {{"hlms_no_shadowConstantBias_decl", 1}, {TerraProp::ZUp, zUp ? 1 : 0}};
}

// Zeros are left out, so a shader can test these names with #ifdef as well as by value.
std::string TerraShaderDefines(const TerraPropertyMap& props)
{
    std::string s;
    for (const auto& [name, value] : props)
    {
        if (value == 0) continue;  // an unset property is no define
        if (!s.empty()) s += ';';
        s += name + "=" + std::to_string(value);
    }
    return s;
}
}  // namespace vl
