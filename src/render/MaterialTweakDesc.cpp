#include "MaterialTweakDesc.h"
#include "common/FloatText.h"
#include <sstream>

namespace vl::render
{
MaterialTweak TweakOf(const MaterialDesc& d, const MaterialTweak& kept)
{
    MaterialTweak t = kept;
    for (size_t i = 0; i < 3; ++i)
        t.diffuse[i] = d.diffuse[i], t.specular[i] = d.specular[i], t.fresnel[i] = d.fresnelColour[i];
    t.rough = d.roughness;
    t.transp = d.diffuse[3];
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) t.detail[r][c] = d.detailOffsetScale[r][c];
    return t;
}

void ApplyTweak(const MaterialTweak& t, MaterialDesc& d)
{
    for (size_t i = 0; i < 3; ++i)
        d.diffuse[i] = t.diffuse[i], d.specular[i] = t.specular[i], d.fresnelColour[i] = t.fresnel[i];
    d.fresnel = (t.fresnel[0] + t.fresnel[1] + t.fresnel[2]) / 3.f;
    d.roughness = t.rough;
    d.diffuse[3] = t.transp;
    if (t.transp < 1.f && d.blend.IsOpaque()) d.blend = BlendDesc{"src_alpha", "one_minus_src_alpha"};
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) d.detailOffsetScale[r][c] = t.detail[r][c];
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

namespace
{
std::string Quote(const std::string& s)
{
    std::string o = "\"";
    for (char c : s)
    {
        if (c == '"' || c == '\\') o += '\\';
        o += c;
    }
    return o + "\"";
}
template <size_t N> std::string Array(const std::array<float, N>& v, size_t n = N)
{
    std::string o = "[";
    for (size_t i = 0; i < n; ++i) o += (i ? ", " : "") + FloatText(v[i]);
    return o + "]";
}
const char* FilterKey(SamplerDesc::Filter f)
{
    return f == SamplerDesc::POINT ? "point" : f == SamplerDesc::LINEAR ? "linear" : "anisotropic";
}
const char* AddressKey(SamplerDesc::Address a)
{
    return a == SamplerDesc::CLAMP ? "clamp" : a == SamplerDesc::MIRROR ? "mirror" : "wrap";
}
const char* CullKey(MacroDesc::Cull c)
{
    return c == MacroDesc::CULL_NONE ? "none" : c == MacroDesc::CULL_ANTICLOCKWISE ? "anticlockwise" : "clockwise";
}
} // namespace

std::string MaterialJsonText(const std::vector<std::pair<std::string, MaterialDesc>>& materials)
{
    std::string samplers, macros, pbs;
    for (size_t i = 0; i < materials.size(); ++i)
    {
        const auto& [name, d] = materials[i];
        const std::string own = name + "_";
        std::string m = "\t\t" + Quote(name) + " :\n\t\t{\n";
        std::vector<std::string> keys;
        const MacroDesc defMacro;
        if (d.macro.depthCheck != defMacro.depthCheck || d.macro.depthWrite != defMacro.depthWrite ||
            d.macro.cull != defMacro.cull)
        {
            macros += std::string(macros.empty() ? "" : ",\n") + "\t\t" + Quote(own + "Macro") +
                      " : { \"depth_check\" : " + (d.macro.depthCheck ? "true" : "false") +
                      ", \"depth_write\" : " + (d.macro.depthWrite ? "true" : "false") + ", \"cull_mode\" : " +
                      Quote(CullKey(d.macro.cull)) + " }";
            keys.push_back("\"macroblock\" : " + Quote(own + "Macro"));
        }
        auto slot = [&](const char* key, const MaterialDesc::Colour* colour, const TextureSlot& t) {
            std::string v = "{ ";
            if (colour) v += "\"value\" : " + Array(*colour, 3);
            if (!t.texture.empty())
            {
                const std::string sampler = own + key;
                samplers += std::string(samplers.empty() ? "" : ",\n") + "\t\t" + Quote(sampler) +
                            " : { \"min\" : " + Quote(FilterKey(t.sampler.filter)) + ", \"u\" : " +
                            Quote(AddressKey(t.sampler.address)) +
                            ", \"max_anisotropic\" : " + std::to_string(t.sampler.maxAnisotropy) + " }";
                v += std::string(colour ? ", " : "") + "\"texture\" : " + Quote(t.texture) + ", \"sampler\" : " +
                     Quote(sampler);
            }
            else if (!colour)
                return;
            keys.push_back(Quote(key) + " : " + v + " }");
        };
        slot("diffuse", &d.diffuse, d.diffuseMap);
        slot("specular", &d.specular, d.specularMap);
        slot("emissive", &d.emissive, d.emissiveMap);
        slot("normal", nullptr, d.normalMap);
        keys.push_back("\"roughness\" : { \"value\" : " + FloatText(d.roughness) + " }");
        keys.push_back("\"metalness\" : { \"value\" : " + FloatText(d.metalness) + " }");
        keys.push_back("\"fresnel\" : { \"value\" : " + FloatText(d.fresnel) + " }");
        keys.push_back("\"fresnel_colour\" : " + Array(d.fresnelColour, 3));
        if (!d.blend.IsOpaque()) keys.push_back("\"transparency\" : { \"value\" : " + FloatText(d.diffuse[3]) + " }");
        if (d.alphaTest > 0.f) keys.push_back("\"alpha_test\" : [\"greater_equal\", " + FloatText(d.alphaTest) + "]");
        std::string details = "\"detail_offset_scale\" : [";
        for (size_t r = 0; r < 4; ++r) details += (r ? ", " : "") + Array(d.detailOffsetScale[r]);
        keys.push_back(details + "]");
        // The game's kinds: their keys count by presence.
        if (d.reflect) keys.push_back("\"reflect\" : true");
        if (d.type == MaterialDesc::PAINT) keys.push_back("\"paint\" : true");
        if (d.type == MaterialDesc::FLUID) keys.push_back("\"fluid\" : true");
        if (d.type == MaterialDesc::GRASS) keys.push_back("\"grass\" : true");
        if (d.type == MaterialDesc::PARTICLE) keys.push_back("\"particle\" : true");
        if (d.treeWind) keys.push_back("\"tree_wind\" : true");
        for (size_t k = 0; k < keys.size(); ++k) m += "\t\t\t" + keys[k] + (k + 1 < keys.size() ? ",\n" : "\n");
        pbs += m + "\t\t}" + (i + 1 < materials.size() ? ",\n" : "\n");
    }
    std::string out = "{\n";
    if (!samplers.empty()) out += "\t\"samplers\" :\n\t{\n" + samplers + "\n\t},\n";
    if (!macros.empty()) out += "\t\"macroblocks\" :\n\t{\n" + macros + "\n\t},\n";
    return out + "\t\"pbs\" :\n\t{\n" + pbs + "\t}\n}\n";
}
} // namespace vl::render
