#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace vl
{
// One terrain material: 24 texture slots and the shading values that the
// terrain shaders read (the GPU record and the shader properties come from it).
struct TerraDatablockDesc
{
    enum Slot
    {
        DIFFUSE = 0,
        DETAIL_WEIGHT = 1,
        DETAIL0 = 2,      // + i: detail i diffuse
        DETAIL0_NM = 6,   // + i: detail i normal map
        ROUGHNESS0 = 10,  // + i
        METALNESS0 = 14,  // + i
        REFLECTION = 18,
        NUM_SLOTS = 24
    };
    enum Triplanar { TRI_DIFFUSE, TRI_NORMAL, TRI_ROUGHNESS, TRI_METALNESS };
    static constexpr float kInvPi = 0.31830987f;

    struct Texture
    {
        std::string name;     // empty: none
        std::string sampler;  // samplerblock name of the file, empty: default
        bool wrap = true;
        bool operator==(const Texture& o) const { return name == o.name && sampler == o.sampler && wrap == o.wrap; }
    };

    std::array<Texture, NUM_SLOTS> textures;
    std::array<float, 3> kD{kInvPi, kInvPi, kInvPi};  // diffuse colour / pi
    float fourth = 0.01f;
    std::array<float, 4> roughness{1, 1, 1, 1}, metalness{1, 1, 1, 1};
    std::array<std::array<float, 4>, 4> offsetScale{{{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}}};
    uint32_t brdf = 0;
    std::array<bool, 4> triplanar{false, false, false, false};
    uint8_t triplanarLayers = 0xF;  // bit i: detail i is triplanar when a triplanar flag is set
    int detailFilter = 1;           // detail maps: graph_detail.tex_filter (0 bilinear .. 3 anisotropic)
    int detailAnisotropy = 4;       // graph_detail.anisotropy
    bool emissiveTerrain = false;
    bool blendmapTest = false;

    void setDiffuse(float r, float g, float b) { kD = {r * kInvPi, g * kInvPi, b * kInvPi}; }
    // Stores the value; a value near 0 is logged (it gives NaNs in the shader).
    void setRoughness(int detail, float value, const std::string& materialName);
    // True when the change flips "has an offset" (the shaders change).
    bool setDetailMapOffsetScale(int detail, const std::array<float, 4>& v);
    bool hasTexture(int slot) const { return !textures[size_t(slot)].name.empty(); }
};

// Index of each slot into the material's texture set (24: empty); slots with
// the same texture and samplerblock share one entry.
std::array<uint8_t, TerraDatablockDesc::NUM_SLOTS> BakeTextureIndices(const TerraDatablockDesc& d);
}  // namespace vl
