#pragma once
#include <array>
#include <string>

namespace vl::render
{
// Texture addressing and filtering of one texture slot ("samplerblock").
struct SamplerDesc
{
    enum Filter { POINT, LINEAR, ANISOTROPIC };
    enum Address { WRAP, CLAMP, MIRROR };
    Filter filter = ANISOTROPIC;
    Address address = WRAP;
    int maxAnisotropy = 4;
};

// Depth and cull state ("macroblock").
struct MacroDesc
{
    enum Cull { CULL_NONE, CULL_CLOCKWISE, CULL_ANTICLOCKWISE };
    bool depthCheck = true;
    bool depthWrite = true;
    Cull cull = CULL_CLOCKWISE;
};

// Blending ("blendblock"); factors as OGRE's SceneBlendFactor names.
struct BlendDesc
{
    std::string src = "one", dst = "zero";
    bool IsOpaque() const { return src == "one" && dst == "zero"; }
};

// One texture slot of a material.
struct TextureSlot
{
    std::string texture;  // empty: none
    SamplerDesc sampler;
};

// One material of a material system ("datablock"), whatever its file.
struct MaterialDesc
{
    using Colour = std::array<float, 4>;
    Colour diffuse{1, 1, 1, 1};
    Colour specular{1, 1, 1, 1};
    Colour emissive{0, 0, 0, 1};
    float roughness = 0.5f;   // 0 mirror .. 1 matte
    float metalness = 0.f;    // 0 dielectric .. 1 metal
    float fresnel = 0.04f;    // reflectance at normal incidence
    float alphaTest = 0.f;    // 0: off, else the alpha threshold
    float clearCoat = 0.f;    // share of a clear lacquer layer over the base
    float clearCoatRough = 0.f;
    float normalWeight = 1.f; // how much the normal map bends the surface: 0 flat
    TextureSlot diffuseMap, normalMap, specularMap, emissiveMap;
    MacroDesc macro;
    BlendDesc blend;

    // The game's extensions of lit materials.
    enum Kind { PLAIN = 0, PAINT = 1, FLUID = 2, GRASS = 3, PARTICLE = 4 };
    int type = PLAIN;
    bool reflect = false;   // shows the reflection cubemap
    bool treeWind = false;  // sways in the wind
    // Car paint: three colours, each with a mix value in its w.
    std::array<Colour, 3> paintColours{{{0, 0.5f, 1, 0.2f}, {0, 1, 0, 0.5f}, {1, 0.5f, 0, 0.7f}}};
    // Water waves packed as the PBS detail offset-scales: small and mid waves,
    // big waves, speed / choppiness / bump, bump to specular power.
    std::array<Colour, 4> detailOffsetScale{{{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}}};
    float refractionStrength = 0.f;
    Colour fresnelColour{0.04f, 0.04f, 0.04f, 1};  // per channel, for fluids
};
}  // namespace vl::render
