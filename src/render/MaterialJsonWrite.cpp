// Writes lit materials as ".material.json" text, for the material editor.
#include "MaterialJson.h"
#include "MaterialKinds.h"
#include "common/FloatText.h"
#include <sstream>

namespace vl::render
{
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

std::string Colour(const MaterialDesc::Colour& c, int n)
{
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + FloatText(c[size_t(i)]);
    return s + "]";
}

std::string Sampler(const SamplerDesc& s)
{
    const char* f = s.filter == SamplerDesc::POINT ? "point" : s.filter == SamplerDesc::LINEAR ? "linear" : "anisotropic";
    const char* a = s.address == SamplerDesc::CLAMP ? "clamp" : s.address == SamplerDesc::MIRROR ? "mirror" : "wrap";
    std::ostringstream o;
    o << "{ \"min\" : \"" << f << "\", \"mag\" : \"" << f << "\", \"mip\" : \"" << f << "\", \"u\" : \"" << a
      << "\", \"v\" : \"" << a << "\", \"w\" : \"" << a << "\", \"max_anisotropic\" : " << s.maxAnisotropy << " }";
    return o.str();
}
}  // namespace

std::string PbsMaterialJson(const std::string& name, const MaterialDesc& d, bool holdsCubemap)
{
    struct Slot
    {
        const char* key;
        const MaterialDesc::Colour* colour;
        const TextureSlot* tex;
    };
    const Slot slots[] = {{"diffuse", &d.diffuse, &d.diffuseMap},
                          {"specular", &d.specular, &d.specularMap},
                          {"emissive", &d.emissive, &d.emissiveMap},
                          {"normal", nullptr, &d.normalMap}};
    std::string samplers;
    for (const Slot& s : slots)
        if (!s.tex->texture.empty())
            samplers += std::string(samplers.empty() ? "" : ",\n") + "\t\t" + Quote(name + "/" + s.key) + " : " +
                        Sampler(s.tex->sampler);

    const MacroDesc& m = d.macro;
    const char* cull = m.cull == MacroDesc::CULL_NONE ? "none"
                       : m.cull == MacroDesc::CULL_ANTICLOCKWISE ? "anticlockwise" : "clockwise";
    std::ostringstream o;
    o << "{\n";
    if (!samplers.empty()) o << "\t\"samplers\" :\n\t{\n" << samplers << "\n\t},\n";
    o << "\t\"macroblocks\" :\n\t{\n\t\t" << Quote(name) << " : { \"depth_check\" : "
      << (m.depthCheck ? "true" : "false") << ", \"depth_write\" : " << (m.depthWrite ? "true" : "false")
      << ", \"cull_mode\" : \"" << cull << "\" }\n\t},\n";
    o << "\t\"blendblocks\" :\n\t{\n\t\t" << Quote(name) << " : { \"src_blend_factor\" : " << Quote(d.blend.src)
      << ", \"dst_blend_factor\" : " << Quote(d.blend.dst) << " }\n\t},\n";
    o << "\t\"pbs\" :\n\t{\n\t\t" << Quote(name) << " :\n\t\t{\n";
    o << "\t\t\t\"macroblock\" : " << Quote(name);
    o << ExtraKeysText(d, holdsCubemap);
    o << ",\n\t\t\t\"blendblock\" : " << Quote(name);
    for (const Slot& s : slots)
    {
        if (!s.colour && s.tex->texture.empty()) continue;
        o << ",\n\t\t\t\"" << s.key << "\" : {";
        if (s.colour) o << " \"value\" : " << Colour(*s.colour, s.colour == &d.diffuse ? 4 : 3);
        if (!s.tex->texture.empty())
            o << (s.colour ? "," : "") << " \"texture\" : " << Quote(s.tex->texture) << ", \"sampler\" : "
              << Quote(name + "/" + s.key);
        o << " }";
    }
    o << ",\n\t\t\t\"roughness\" : { \"value\" : " << FloatText(d.roughness) << " }";
    o << ",\n\t\t\t\"metalness\" : { \"value\" : " << FloatText(d.metalness) << " }";
    o << ",\n\t\t\t\"fresnel\" : { \"value\" : " << FloatText(d.fresnel) << " }";
    if (d.alphaTest > 0.f) o << ",\n\t\t\t\"alpha_test\" : [\"greater\", " << FloatText(d.alphaTest) << "]";
    o << "\n\t\t}\n\t}\n}\n";
    return o.str();
}
}  // namespace vl::render
