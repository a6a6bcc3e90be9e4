// Writes lit materials as ".material.json" text: the one writer of the
// material editor's saves, read back by ParseMaterialJson.
#include "MaterialJson.h"
#include "MaterialKinds.h"
#include "common/FloatText.h"
#include <sstream>

namespace vl::render
{
namespace
{
// Puts a backslash before each quote and backslash, so a\b is written as "a\\b"; every other byte
// is copied as it stands.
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

// Reads exactly n floats from v, so the caller must pass at least that many. The separator goes
// before every number but the first, and n of 0 gives "[]".
std::string Numbers(const float* v, size_t n)
{
    std::string s = "[";
    for (size_t i = 0; i < n; ++i) s += (i ? ", " : "") + FloatText(v[i]);
    return s + "]";
}

// The description holds one filter and one addressing mode, so the same word is repeated for min,
// mag and mip, and for u, v and w. A filter other than point or linear is written as anisotropic,
// and an address other than clamp or mirror as wrap.
std::string Sampler(const SamplerDesc& s)
{
    const char* f = s.filter == SamplerDesc::POINT ? "point" : s.filter == SamplerDesc::LINEAR ? "linear" : "anisotropic";
    const char* a = s.address == SamplerDesc::CLAMP ? "clamp" : s.address == SamplerDesc::MIRROR ? "mirror" : "wrap";
    std::ostringstream o;
    o << "{ \"min\" : \"" << f << "\", \"mag\" : \"" << f << "\", \"mip\" : \"" << f << "\", \"u\" : \"" << a
      << "\", \"v\" : \"" << a << "\", \"w\" : \"" << a << "\", \"max_anisotropic\" : " << s.maxAnisotropy << " }";
    return o.str();
}

// Points into the MaterialDesc given to Slots, so it must not outlive that description. A null
// colour marks the normal map, which has a weight instead of a colour.
struct Slot
{
    const char* key;
    const MaterialDesc::Colour* colour;
    const TextureSlot* tex;
};
// Blocks::Add and Material both walk this list, so the key that names a sampler entry is also the
// key that refers to it.
std::vector<Slot> Slots(const MaterialDesc& d)
{
    return {{"diffuse", &d.diffuse, &d.diffuseMap},
            {"specular", &d.specular, &d.specularMap},
            {"emissive", &d.emissive, &d.emissiveMap},
            {"normal", nullptr, &d.normalMap}};
}

// The blocks of one material, each named after it (material names are unique).
struct Blocks
{
    std::string samplers, macros, blends;
    void Add(const std::string& name, const MaterialDesc& d)
    {
        // Only a slot with a texture gets a sampler entry, and Material makes the same test before
        // it writes the reference. "Rock" with a diffuse and a normal texture gives "Rock/diffuse"
        // and "Rock/normal". Changing one test alone would leave references without an entry.
        for (const Slot& s : Slots(d))
            if (!s.tex->texture.empty())
                samplers += std::string(samplers.empty() ? "" : ",\n") + "\t\t" + Quote(name + "/" + s.key) + " : " +
                            Sampler(s.tex->sampler);
        const MacroDesc& m = d.macro;
        const char* cull = m.cull == MacroDesc::CULL_NONE ? "none"
                           : m.cull == MacroDesc::CULL_ANTICLOCKWISE ? "anticlockwise" : "clockwise";
        // Unlike samplers, the macroblock and blendblock are added for every material, because
        // Material refers to both without a condition.
        macros += std::string(macros.empty() ? "" : ",\n") + "\t\t" + Quote(name) + " : { \"depth_check\" : " +
                  (m.depthCheck ? "true" : "false") + ", \"depth_write\" : " + (m.depthWrite ? "true" : "false") +
                  ", \"cull_mode\" : \"" + cull + "\" }";
        blends += std::string(blends.empty() ? "" : ",\n") + "\t\t" + Quote(name) +
                  " : { \"src_blend_factor\" : " + Quote(d.blend.src) + ", \"dst_blend_factor\" : " +
                  Quote(d.blend.dst) + " }";
    }
};

// One material of the "pbs" object: the first key, the game's keys, then the base ones.
std::string Material(const SavedMaterial& m)
{
    const std::string& name = m.name;
    const MaterialDesc& d = m.desc;
    std::ostringstream o;
    o << "\t\t" << Quote(name) << " :\n\t\t{\n";
    // This key has no comma before it and is always written, so everything after it, ExtraKeysText
    // included, can start with a comma.
    o << "\t\t\t\"macroblock\" : " << Quote(name);
    o << ExtraKeysText(d, m.holdsCubemap);
    o << ",\n\t\t\t\"blendblock\" : " << Quote(name);
    // The programs drop a pixel whose alpha is below the threshold.
    if (d.alphaTest > 0.f) o << ",\n\t\t\t\"alpha_test\" : [\"greater_equal\", " << FloatText(d.alphaTest) << "]";
    // Decides where the diffuse alpha goes. At alpha 0.5 an opaque material writes four diffuse
    // numbers, while a blended one writes three and a "transparency" of 0.5.
    const bool opaque = d.blend.IsOpaque();
    for (const Slot& s : Slots(d))
    {
        // Only the normal slot can be skipped, and its weight then goes unwritten too. The colour
        // slots are written even without a texture.
        if (!s.colour && s.tex->texture.empty()) continue;
        o << ",\n\t\t\t\"" << s.key << "\" : {";
        // An opaque diffuse keeps its alpha (for the alpha test) in the colour.
        const size_t n = s.colour == &d.diffuse && opaque && d.diffuse[3] != 1.f ? 4 : 3;
        if (s.colour) o << " \"value\" : " << Numbers(s.colour->data(), n);
        // The comma can be fixed here because a normal slot that gets this far has a texture, so
        // "texture" follows.
        if (s.tex == &d.normalMap) o << " \"value\" : " << FloatText(d.normalWeight) << ",";
        if (!s.tex->texture.empty())
            o << (s.colour ? "," : "") << " \"texture\" : " << Quote(s.tex->texture) << ", \"sampler\" : "
              << Quote(name + "/" + s.key);
        o << " }";
    }
    o << ",\n\t\t\t\"roughness\" : { \"value\" : " << FloatText(d.roughness) << " }";
    o << ",\n\t\t\t\"metalness\" : { \"value\" : " << FloatText(d.metalness) << " }";
    o << ",\n\t\t\t\"fresnel\" : { \"value\" : " << FloatText(d.fresnel) << " }";
    o << ",\n\t\t\t\"fresnel_colour\" : " << Numbers(d.fresnelColour.data(), 3);
    if (!opaque) o << ",\n\t\t\t\"transparency\" : { \"value\" : " << FloatText(d.diffuse[3]) << " }";
    o << ",\n\t\t\t\"detail_offset_scale\" : [";
    for (size_t r = 0; r < 4; ++r) o << (r ? ", " : "") << Numbers(d.detailOffsetScale[r].data(), 4);
    o << "]";
    // Refraction and clear coat are written only when they differ from exactly 0; the coat's
    // roughness goes with the coat and is dropped along with it.
    if (d.refractionStrength != 0.f) o << ",\n\t\t\t\"refraction_strength\" : " << FloatText(d.refractionStrength);
    if (d.clearCoat != 0.f)
        o << ",\n\t\t\t\"clear_coat\" : { \"value\" : " << FloatText(d.clearCoat)
          << ", \"roughness\" : " << FloatText(d.clearCoatRough) << " }";
    o << "\n\t\t}";
    return o.str();
}
}  // namespace

// Gathers the shared blocks and the "pbs" entries in one pass, then joins them with the blocks
// first. An empty list still gives a valid text holding just an empty "pbs" object.
std::string PbsMaterialsJson(const std::vector<SavedMaterial>& materials)
{
    Blocks b;
    std::string pbs;
    for (const SavedMaterial& m : materials)
    {
        b.Add(m.name, m.desc);
        pbs += (pbs.empty() ? "" : ",\n") + Material(m);
    }
    std::string o = "{\n";
    // Each block section can end in a comma because "pbs" always comes last. Empty sections are
    // left out whole.
    if (!b.samplers.empty()) o += "\t\"samplers\" :\n\t{\n" + b.samplers + "\n\t},\n";
    if (!b.macros.empty()) o += "\t\"macroblocks\" :\n\t{\n" + b.macros + "\n\t},\n";
    if (!b.blends.empty()) o += "\t\"blendblocks\" :\n\t{\n" + b.blends + "\n\t},\n";
    return o + "\t\"pbs\" :\n\t{\n" + pbs + (pbs.empty() ? "" : "\n") + "\t}\n}\n";
}

std::string PbsMaterialJson(const std::string& name, const MaterialDesc& d, bool holdsCubemap)
{
    return PbsMaterialsJson({{name, d, holdsCubemap}});
}
}  // namespace vl::render
