#include "MaterialTweakDesc.h"
#include <sstream>

namespace vl::render
{
MaterialTweak TweakOf(const MaterialDesc& d, const MaterialTweak& kept)
{
    MaterialTweak t = kept;
    for (size_t i = 0; i < 3; ++i)
        t.diffuse[i] = d.diffuse[i], t.specular[i] = d.specular[i], t.fresnel[i] = d.fresnelColour[i];
    t.rough = d.roughness;
    t.clearCoat = d.clearCoat;
    t.clearRough = d.clearCoatRough;
    t.bumpScale = d.normalWeight;
    t.transp = d.diffuse[3];
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) t.detail[r][c] = d.detailOffsetScale[r][c];
    if (d.type == MaterialDesc::PAINT) t.user = d.paintColours; // the paint shader's user vectors
    return t;
}

void ApplyTweak(const MaterialTweak& t, MaterialDesc& d)
{
    const BlendDesc own = d.blend;
    ApplyTweak(t, d, own);
}

void ApplyTweak(const MaterialTweak& t, MaterialDesc& d, const BlendDesc& own)
{
    for (size_t i = 0; i < 3; ++i)
        d.diffuse[i] = t.diffuse[i], d.specular[i] = t.specular[i], d.fresnelColour[i] = t.fresnel[i];
    d.fresnel = (t.fresnel[0] + t.fresnel[1] + t.fresnel[2]) / 3.f;
    d.roughness = t.rough;
    d.clearCoat = t.clearCoat;
    d.clearCoatRough = t.clearRough;
    d.normalWeight = t.bumpScale;
    d.diffuse[3] = t.transp;
    // see-through blends; back at 1 the material draws as it was made, opaque or not
    const bool seeThrough = t.transp < 1.f && own.IsOpaque();
    d.blend = seeThrough ? BlendDesc{"src_alpha", "one_minus_src_alpha"} : own;
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) d.detailOffsetScale[r][c] = t.detail[r][c];
    if (d.type == MaterialDesc::PAINT) d.paintColours = t.user;
}

namespace
{
const char* KindName(int type)
{
    switch (type)
    {
    case MaterialDesc::PLAIN: return "PBS";
    case MaterialDesc::PAINT: return "Paint";
    case MaterialDesc::FLUID: return "Fluid";
    case MaterialDesc::GRASS: return "Tree";
    default: return "";
    }
}
const char* FilterName(SamplerDesc::Filter f)
{
    return f == SamplerDesc::POINT ? "point" : f == SamplerDesc::LINEAR ? "lin" : "anis";
}
const char* AddressName(SamplerDesc::Address a)
{
    return a == SamplerDesc::CLAMP ? "clamp" : a == SamplerDesc::MIRROR ? "mirror" : "wrap";
}
const char* CullName(MacroDesc::Cull c)
{
    return c == MacroDesc::CULL_NONE ? "none" : c == MacroDesc::CULL_CLOCKWISE ? "cw" : "ccw";
}
template <size_t N> std::string Vec(const std::array<float, N>& v, const char* type)
{
    std::ostringstream s;
    s << type << "(";
    for (size_t i = 0; i < N; ++i) s << (i ? ", " : "") << v[i];
    s << ")";
    return s.str();
}
} // namespace

std::string MaterialInfoText(const MaterialDesc& d, const MaterialTweak& t, const std::string& name,
                             size_t renderables)
{
    std::ostringstream s;
    s << "#C0C0C0Reflect: #E0E0E0" << (d.reflect ? "yes" : "no") << "#B0C0D0   Type: #D0E0F0" << KindName(d.type)
      << "\n";
    s << "#20F020   Textures: #D0FFD0\n";
    const std::pair<const char*, const TextureSlot*> slots[] = {{"Diffuse:    ", &d.diffuseMap},
                                                                {"Normal:    ", &d.normalMap},
                                                                {"Specular:  ", &d.specularMap},
                                                                {"Emissive:   ", &d.emissiveMap}};
    for (const auto& [label, slot] : slots)
        if (!slot->texture.empty()) s << label << slot->texture << "\n";
    s << "#40D090   Samplers: #C0FFE0\n";
    const SamplerDesc& sm = d.diffuseMap.sampler;
    const char* f = FilterName(sm.filter);
    s << "Sampler:  min: " << f << "  mag: " << f << "  mip: " << f << "  Aniso: " << float(sm.maxAnisotropy) << "\n";
    const char* a = AddressName(sm.address);
    s << "Texture wrap uvw:  " << a << ", " << a << ", " << a << "\n";
    s << "#90D0F0" << "Renderables:  " << renderables << "  Hash:  " << name << "\n";
    s << "#70B0F0PBS Workflow: " << (d.metalness > 0.f ? "Metallic" : "Specular") << "\n";
    s << "\n";
    s << "#C08040   Macro: #F0C0A0\n";
    s << "Depth:  check " << d.macro.depthCheck << "  write " << d.macro.depthWrite << "  bias " << 0.f << "  slope "
      << 0.f << "  Cull: " << CullName(d.macro.cull) << "\n";
    s << "Two sided:  " << (d.macro.cull == MacroDesc::CULL_NONE) << "  receive shadows:  " << 1 << "\n";
    s << "#C0C040   Alpha: #F0F0A0\n";
    s << "Transparency:  " << d.diffuse[3] << "  mode: " << (d.blend.IsOpaque() ? "none" : "transp") << "\n";
    s << "Alpha test:  " << (d.alphaTest > 0.f ? 4 : 0) << "  threshold: " << d.alphaTest << "  from tex:  " << 1
      << "\n";
    s << "#C0C0F0   Light: #D0D0FF\n";
    s << "Brdf: " << 0u << "  Refract strength: " << d.refractionStrength << "\n";
    s << "Emissive: " << Vec(std::array<float, 3>{d.emissive[0], d.emissive[1], d.emissive[2]}, "Vector3")
      << "  as lightmap: " << 0 << "\n";
    s << "Backgr Diff clr: " << Vec(std::array<float, 4>{1, 1, 1, 1}, "ColourValue") << "\n";
    s << "\n";
    s << "#C0C0C0   User: #F0F0F0\n";
    for (size_t i = 0; i < 3; ++i) s << "UserValue " << i << ":    " << Vec(t.user[i], "Vector4") << "\n";
    s << "#D0D0D0   Detail: #E0E0E0\n";
    for (size_t i = 0; i < 4; ++i)
    {
        s << "Detail offset,scale " << i << ": " << Vec(d.detailOffsetScale[i], "Vector4") << "\n";
        s << "Detail weights map " << i << ": " << 1.f << "  normal: " << 1.f << "\n";
    }
    return s.str();
}
} // namespace vl::render
