/*
 * Carries material values between the renderer's description and the editor's tweak, and prints
 * both as coloured text. TweakOf reads a description into a tweak, and ApplyTweak writes an edited
 * one back, choosing the blending from the transparency. The two must cover the same fields, or an
 * edit would be lost or reset on the way round. MaterialInfoText takes most of its values from the
 * description, the user vectors from the tweak, and the rest from a MaterialMade, which MadeOf
 * derives when the caller has only a part count.
 */
#include "MaterialTweakDesc.h"
#include <sstream>

namespace vl::render
{
MaterialTweak TweakOf(const MaterialDesc& d, const MaterialTweak& kept)
{
    // Starting from the kept tweak preserves what the description cannot supply, such as the user
    // vectors of a material that is not paint.
    MaterialTweak t = kept;
    for (size_t i = 0; i < 3; ++i)
        t.diffuse[i] = d.diffuse[i], t.specular[i] = d.specular[i], t.fresnel[i] = d.fresnelColour[i];
    t.rough = d.roughness;
    t.clearCoat = d.clearCoat;
    t.clearRough = d.clearCoatRough;
    t.bumpScale = d.normalWeight;
    // Transparency is the diffuse alpha, which is why the colour loop above stops at three
    // components.
    t.transp = d.diffuse[3];
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) t.detail[r][c] = d.detailOffsetScale[r][c];
    if (d.type == MaterialDesc::PAINT) t.user = d.paintColours; // the paint shader's user vectors
    return t;
}

// Takes the present blending as the material's own. Once a transparency below 1 has made it an
// alpha blend, a later call through here keeps that blend even at 1. To get the opaque state back,
// use the overload that is given the original blending.
void ApplyTweak(const MaterialTweak& t, MaterialDesc& d)
{
    const BlendDesc own = d.blend;
    ApplyTweak(t, d, own);
}

void ApplyTweak(const MaterialTweak& t, MaterialDesc& d, const BlendDesc& own)
{
    for (size_t i = 0; i < 3; ++i)
        d.diffuse[i] = t.diffuse[i], d.specular[i] = t.specular[i], d.fresnelColour[i] = t.fresnel[i];
    // The description also holds a single fresnel value, kept in step as the mean of the three:
    // 0.02, 0.04 and 0.06 give 0.04.
    d.fresnel = (t.fresnel[0] + t.fresnel[1] + t.fresnel[2]) / 3.f;
    d.roughness = t.rough;
    d.clearCoat = t.clearCoat;
    d.clearCoatRough = t.clearRough;
    d.normalWeight = t.bumpScale;
    d.diffuse[3] = t.transp;
    // see-through blends; back at 1 the material draws as it was made, opaque or not
    const bool seeThrough = t.transp < 1.f && own.IsOpaque();
    // Only an opaque material switches: at transparency 0.5 it gets the alpha blend, and at 1 its
    // own again. A material made with another blend keeps it at any transparency.
    d.blend = seeThrough ? BlendDesc{"src_alpha", "one_minus_src_alpha"} : own;
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) d.detailOffsetScale[r][c] = t.detail[r][c];
    // Same condition as in TweakOf. For other kinds the user vectors stay in the tweak alone, so
    // the caller has to hold on to it.
    if (d.type == MaterialDesc::PAINT) d.paintColours = t.user;
}

namespace
{
// GRASS is shown as "Tree", and a type without a case here, such as PARTICLE, gives an empty name.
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
// OGRE's FilterOptions and TextureAddressingMode, in their order.
const char* FilterName(int f)
{
    // The position in the array is the option's number, so the order must not change. A number
    // outside the range gives an empty name instead of reading past the end.
    static const char* const names[] = {"none", "point", "lin", "anis"};
    return f >= 0 && f < 4 ? names[f] : "";
}
const char* AddressName(int a)
{
    static const char* const names[] = {"wrap", "mirror", "clamp", "border"};
    return a >= 0 && a < 4 ? names[a] : "";
}
const char* CullName(MacroDesc::Cull c)
{
    return c == MacroDesc::CULL_NONE ? "none" : c == MacroDesc::CULL_CLOCKWISE ? "cw" : "ccw";
}
// Prints with the stream's default six significant digits, so four ones as "ColourValue" read
// "ColourValue(1, 1, 1, 1)".
template <size_t N> std::string Vec(const std::array<float, N>& v, const char* type)
{
    std::ostringstream s;
    s << type << "(";
    for (size_t i = 0; i < N; ++i) s << (i ? ", " : "") << v[i];
    s << ")";
    return s.str();
}
} // namespace

MaterialMade MadeOf(const MaterialDesc& d, size_t renderables)
{
    // The defaults of MaterialMade already describe anisotropic filtering (3, 3, 2), so only point
    // and linear need setting. Depth bias, shadows and the reflection name also keep their
    // defaults.
    MaterialMade m;
    const SamplerDesc& sm = d.diffuseMap.sampler;
    // as the unit's filtering option sets them: none, trilinear, anisotropic
    if (sm.filter == SamplerDesc::POINT) m.minFilter = m.magFilter = 1, m.mipFilter = 0;
    else if (sm.filter == SamplerDesc::LINEAR) m.minFilter = m.magFilter = m.mipFilter = 2;
    m.anisotropy = float(sm.maxAnisotropy);
    // Translates to OGRE's numbering, where mirror is 1 and clamp 2; everything else becomes wrap,
    // 0. The one mode then serves all three axes.
    const int a = sm.address == SamplerDesc::MIRROR ? 1 : sm.address == SamplerDesc::CLAMP ? 2 : 0;
    m.address = {a, a, a};
    m.renderables = renderables;
    return m;
}

std::string MaterialInfoText(const MaterialDesc& d, const MaterialTweak& t, const std::string& name,
                             size_t renderables)
{
    return MaterialInfoText(d, t, name, MadeOf(d, renderables));
}

std::string MaterialInfoText(const MaterialDesc& d, const MaterialTweak& t, const std::string& name,
                             const MaterialMade& made)
{
    // Fixed in this renderer's lit programs: one BRDF (the default, 0), the alpha test
    // keeps what is at least the threshold (OGRE's CompareFunction 6, else 1 always
    // passes) on the diffuse alpha with its texture's, a diffuse unit without a texture
    // samples white, emissive is never a light map, and no detail maps weigh anything in.
    constexpr unsigned DefaultBrdf = 0;
    constexpr int GreaterEqual = 6, AlwaysPass = 1;
    std::ostringstream s;
    s << "#C0C0C0Reflect: #E0E0E0" << (d.reflect ? "yes" : "no") << "#B0C0D0   Type: #D0E0F0" << KindName(d.type)
      << "\n";
    s << "#20F020   Textures: #D0FFD0\n";
    // Pointers avoid copying the names and stay valid because d and made outlive the loop. The
    // reflection comes from made, as the cube map shown is not part of the description; slots
    // without a texture print no line.
    const std::pair<const char*, const std::string*> slots[] = {{"Diffuse:    ", &d.diffuseMap.texture},
                                                                {"Normal:    ", &d.normalMap.texture},
                                                                {"Specular:  ", &d.specularMap.texture},
                                                                {"Emissive:   ", &d.emissiveMap.texture},
                                                                {"Reflect:    ", &made.reflection}};
    for (const auto& [label, texture] : slots)
        if (!texture->empty()) s << label << *texture << "\n";
    s << "#40D090   Samplers: #C0FFE0\n";
    if (!d.diffuseMap.texture.empty()) // else the white stand-in, no sampler of the material's
    {
        s << "Sampler:  min: " << FilterName(made.minFilter) << "  mag: " << FilterName(made.magFilter)
          << "  mip: " << FilterName(made.mipFilter) << "  Aniso: " << made.anisotropy << "\n";
        s << "Texture wrap uvw:  " << AddressName(made.address[0]) << ", " << AddressName(made.address[1]) << ", "
          << AddressName(made.address[2]) << "\n";
    }
    s << "#90D0F0" << "Renderables:  " << made.renderables << "  Hash:  " << name << "\n";
    // Any metalness above 0 counts as the metallic workflow; exactly 0 is shown as specular.
    s << "#70B0F0PBS Workflow: " << (d.metalness > 0.f ? "Metallic" : "Specular") << "\n";
    s << "\n";
    s << "#C08040   Macro: #F0C0A0\n";
    // The stream does not use boolalpha, so the flags print as 1 or 0.
    s << "Depth:  check " << d.macro.depthCheck << "  write " << d.macro.depthWrite << "  bias " << made.depthBias
      << "  slope " << made.depthSlope << "  Cull: " << CullName(d.macro.cull) << "\n";
    s << "Two sided:  " << (d.macro.cull == MacroDesc::CULL_NONE) << "  receive shadows:  " << made.receiveShadows
      << "\n";
    s << "#C0C040   Alpha: #F0F0A0\n";
    // The mode follows the blending and not the number: a material with its own blend reads
    // "transp" even at transparency 1.
    s << "Transparency:  " << d.diffuse[3] << "  mode: " << (d.blend.IsOpaque() ? "none" : "transp") << "\n";
    // A threshold of 0.5 prints 6, while 0 prints 1, since the test is then off.
    s << "Alpha test:  " << (d.alphaTest > 0.f ? GreaterEqual : AlwaysPass) << "  threshold: " << d.alphaTest
      << "  from tex:  " << 1 << "\n";
    s << "#C0C0F0   Light: #D0D0FF\n";
    s << "Brdf: " << DefaultBrdf << "  Refract strength: " << d.refractionStrength << "\n";
    // Copies the first three components so that the emissive colour prints without its fourth.
    s << "Emissive: " << Vec(std::array<float, 3>{d.emissive[0], d.emissive[1], d.emissive[2]}, "Vector3")
      << "  as lightmap: " << 0 << "\n";
    s << "Backgr Diff clr: " << Vec(std::array<float, 4>{1, 1, 1, 1}, "ColourValue") << "\n";
    s << "\n";
    s << "#C0C0C0   User: #F0F0F0\n";
    // Taken from the tweak, because the description has user values only for paints. The detail
    // rows below come from the description, so a tweak not yet applied does not show there.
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
