/*
 * Turns material JSON text into named descriptions and a list of warnings. The sampler, macro and
 * blend blocks are read into maps first, because materials refer to them by name and may stand
 * before them in the text. Then the "pbs" and "unlit" sections are walked in order, and one reader
 * builds a description for each entry, copying in the blocks it names. Text that can't be parsed
 * gives an error and no materials; bad values further down don't stop the reading, and many of
 * them add a warning.
 */
#include "MaterialJson.h"
#include "MaterialKinds.h"
#include <map>
#include "common/JsonObject.h"
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace vl::render
{
namespace
{
using Value = rapidjson::Value;

// The named blocks of one text. Materials get copies, so a finished description needs none of
// this.
struct Blocks
{
    std::map<std::string, SamplerDesc> samplers;
    std::map<std::string, MacroDesc> macros;
    std::map<std::string, BlendDesc> blends;
};

// A missing key and a value of another kind both give the default, without a warning. v must be an
// object, as FindMember requires; callers check that first. The same holds for Bool.
std::string Str(const Value& v, const char* key, const std::string& def = "")
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : def;
}
bool Bool(const Value& v, const char* key, bool def)
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsBool() ? it->value.GetBool() : def;
}
float Num(const Value& v, float def)
{
    return v.IsNumber() ? float(v.GetDouble()) : def;
}

// "min" alone sets the filter and "u" alone the addressing of the whole slot. Unknown words
// quietly mean anisotropic and wrap.
SamplerDesc ReadSampler(const Value& v, std::vector<std::string>& warnings)
{
    SamplerDesc s;
    std::string f = Str(v, "min", "anisotropic");
    s.filter = f == "point" ? SamplerDesc::POINT : f == "linear" ? SamplerDesc::LINEAR : SamplerDesc::ANISOTROPIC;
    std::string a = Str(v, "u", "wrap");
    s.address = a == "clamp" ? SamplerDesc::CLAMP : a == "mirror" ? SamplerDesc::MIRROR : SamplerDesc::WRAP;
    auto it = v.FindMember("max_anisotropic");
    if (it != v.MemberEnd() && it->value.IsNumber())
    {
        // GL takes 1..16; a larger number would not even fit an int
        const double a = it->value.GetDouble();
        // The range is tested before the cast: 0.5 gives 1 and 64 gives 16, both with a warning,
        // while 7.9 becomes 7 without one.
        s.maxAnisotropy = a < 1.0 ? 1 : a > 16.0 ? 16 : int(a);
        if (a < 1.0 || a > 16.0)
            warnings.push_back("max_anisotropic " + std::to_string(a) + " out of 1..16, set to " +
                               std::to_string(s.maxAnisotropy));
    }
    return s;
}
// Missing keys give the same state as a default MacroDesc, and an unknown cull word means
// clockwise.
MacroDesc ReadMacro(const Value& v)
{
    MacroDesc m;
    m.depthCheck = Bool(v, "depth_check", true);
    m.depthWrite = Bool(v, "depth_write", true);
    std::string c = Str(v, "cull_mode", "clockwise");
    m.cull = c == "none" ? MacroDesc::CULL_NONE
             : c == "anticlockwise" ? MacroDesc::CULL_ANTICLOCKWISE : MacroDesc::CULL_CLOCKWISE;
    return m;
}
BlendDesc ReadBlend(const Value& v)
{
    BlendDesc b;
    // The factor names are kept as written, unchecked here; with both keys missing the result is
    // one/zero, which counts as opaque.
    b.src = Str(v, "src_blend_factor", "one");
    b.dst = Str(v, "dst_blend_factor", "zero");
    return b;
}

// A missing section leaves the map empty. An entry that isn't an object is passed over silently,
// so a material naming it later gets the "unknown" warning. Of two blocks with one name the later
// wins.
template <class T, class F> void ReadBlocks(const Value& doc, const char* key, std::map<std::string, T>& out, F read)
{
    auto it = doc.FindMember(key);
    if (it == doc.MemberEnd() || !it->value.IsObject()) return;
    for (auto& m : it->value.GetObject())
        if (m.value.IsObject()) out[m.name.GetString()] = read(m.value);
}

bool ReadColour(const Value& v, MaterialDesc::Colour& c)
{
    // Three numbers leave the fourth as it was: [1, 0.5, 0] read into the default diffuse keeps
    // alpha 1.
    if (!v.IsArray() || v.Size() < 3 || v.Size() > 4) return false;
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i)
    {
        if (!v[i].IsNumber()) return false;
        c[i] = float(v[i].GetDouble());
    }
    return true;
}

// Builds descriptions one at a time. It holds references to the blocks and the result, so both
// must outlive it, and current must be set before each material, since warnings begin with it.
class MaterialReader
{
public:
    MaterialReader(const Blocks& b, MaterialJsonResult& r) : blocks(b), res(r) {}

    // One texture slot object: {"value": [..], "texture": "..", "sampler": ".."}.
    void Slot(const Value& m, const char* key, MaterialDesc::Colour* colour, TextureSlot* tex)
    {
        auto it = m.FindMember(key);
        if (it == m.MemberEnd()) return;
        const Value& v = it->value;
        // A plain array carries no texture, so the slot is done. Where no colour is expected, as
        // for "normal", an array falls through to the warning below.
        if (colour && ReadColour(v, *colour)) return;  // plain colour array
        if (!v.IsObject())
        {
            Warn(std::string("\"") + key + "\" is neither a colour nor an object");
            return;
        }
        auto val = v.FindMember("value");
        if (colour && val != v.MemberEnd() && !ReadColour(val->value, *colour))
            Warn(std::string("bad colour of \"") + key + "\"");
        if (tex)
        {
            tex->texture = Str(v, "texture");
            std::string s = Str(v, "sampler");
            // Without a sampler name the slot keeps its default, anisotropic and wrapping.
            if (!s.empty()) tex->sampler = Sampler(s);
        }
    }
    // Takes both forms, 0.3 and {"value": 0.3}. A missing key gives the default silently, another
    // shape gives it with a warning.
    float Scalar(const Value& m, const char* key, float def)
    {
        auto it = m.FindMember(key);
        if (it == m.MemberEnd()) return def;
        if (it->value.IsNumber()) return Num(it->value, def);
        if (it->value.IsObject())
        {
            auto v = it->value.FindMember("value");
            if (v != it->value.MemberEnd() && v->value.IsNumber()) return Num(v->value, def);
        }
        Warn(std::string("bad value of \"") + key + "\"");
        return def;
    }
    void Common(const Value& m, MaterialDesc& d)
    {
        std::string mb = Str(m, "macroblock"), bb = Str(m, "blendblock");
        if (!mb.empty())
        {
            auto it = blocks.macros.find(mb);
            // The block replaces the whole state; an unknown name leaves the default.
            if (it != blocks.macros.end()) d.macro = it->second;
            else Warn("unknown macroblock \"" + mb + "\"");
        }
        if (!bb.empty())
        {
            auto it = blocks.blends.find(bb);
            if (it != blocks.blends.end()) d.blend = it->second;
            else Warn("unknown blendblock \"" + bb + "\"");
        }
        auto at = m.FindMember("alpha_test");  // ["greater", 0.5] or a number
        if (at != m.MemberEnd())
        {
            // Only the number counts, not the comparison's name: ["greater", 0.5] gives 0.5. Other
            // shapes leave 0, which is off.
            if (at->value.IsNumber()) d.alphaTest = Num(at->value, 0.f);
            else if (at->value.IsArray() && at->value.Size() >= 2 && at->value[1].IsNumber())
                d.alphaTest = Num(at->value[1], 0.f);
        }
    }
    MaterialDesc Pbs(const Value& m)
    {
        MaterialDesc d;
        // Goes first, because the transparency step below looks at the blending the material
        // named.
        Common(m, d);
        Slot(m, "diffuse", &d.diffuse, &d.diffuseMap);
        Slot(m, "specular", &d.specular, &d.specularMap);
        Slot(m, "emissive", &d.emissive, &d.emissiveMap);
        Slot(m, "normal", nullptr, &d.normalMap);
        auto nm = m.FindMember("normal");  // its "value" is the map's weight
        // Without this test a normal map with just a texture would make Scalar warn about a
        // missing value.
        if (nm != m.MemberEnd() && nm->value.IsObject() && nm->value.HasMember("value"))
            d.normalWeight = Scalar(m, "normal", d.normalWeight);
        d.roughness = Scalar(m, "roughness", d.roughness);
        d.metalness = Scalar(m, "metalness", d.metalness);
        d.fresnel = Scalar(m, "fresnel", d.fresnel);
        auto fc = m.FindMember("fresnel_colour");
        if (fc != m.MemberEnd() && !ReadColour(fc->value, d.fresnelColour)) Warn("bad \"fresnel_colour\"");
        DetailOffsetScale(m, d);
        d.refractionStrength = Scalar(m, "refraction_strength", d.refractionStrength);
        auto cc = m.FindMember("clear_coat");
        if (cc != m.MemberEnd())
        {
            d.clearCoat = Scalar(m, "clear_coat", d.clearCoat);
            // The lacquer's roughness fits only the object form, such as {"value": 0.8,
            // "roughness": 0.1}; a plain 0.8 leaves it at 0.
            if (cc->value.IsObject())
            {
                auto r = cc->value.FindMember("roughness");
                if (r != cc->value.MemberEnd()) d.clearCoatRough = Num(r->value, d.clearCoatRough);
            }
        }
        auto tr = m.FindMember("transparency");
        if (tr != m.MemberEnd())
        {
            // Must follow the "diffuse" slot, whose alpha it replaces: diffuse [1, 1, 1, 0.9] with
            // transparency 0.4 ends at 0.4. Blending the material already has is kept; only
            // one/zero becomes alpha blending.
            d.diffuse[3] = Scalar(m, "transparency", 1.f);
            if (d.blend.IsOpaque()) d.blend = BlendDesc{"src_alpha", "one_minus_src_alpha"};
        }
        // The game's keys count by presence, whatever their value.
        auto has = [&m](const char* k) { return m.FindMember(k) != m.MemberEnd(); };
        ExtraKeys k;
        // Even "reflect": false sets its flag, so a key has to be left out to be off.
        k.reflect = has("reflect"), k.paint = has("paint"), k.fluid = has("fluid");
        k.treeWind = has("tree_wind"), k.grass = has("grass"), k.particle = has("particle");
        ApplyExtraKeys(k, d);
        return d;
    }
    // Colour and texture come from separate keys here, so a texture inside "diffuse" is not read.
    MaterialDesc Unlit(const Value& m)
    {
        MaterialDesc d;
        Common(m, d);
        Slot(m, "diffuse", &d.diffuse, nullptr);
        Slot(m, "diffuse_map0", nullptr, &d.diffuseMap);
        return d;
    }
    void Warn(const std::string& w) { res.warnings.push_back(current + ": " + w); }
    // Four rows of four numbers: the water's wave values among them.
    void DetailOffsetScale(const Value& m, MaterialDesc& d)
    {
        auto it = m.FindMember("detail_offset_scale");
        if (it == m.MemberEnd()) return;
        const Value& v = it->value;
        // The whole table is checked before any of it is copied, so a bad one leaves the defaults
        // whole. ok is tested ahead of each index, which keeps short rows from being read past
        // their end.
        bool ok = v.IsArray() && v.Size() == 4;
        for (rapidjson::SizeType r = 0; ok && r < 4; ++r)
        {
            ok = v[r].IsArray() && v[r].Size() == 4;
            for (rapidjson::SizeType c = 0; ok && c < 4; ++c) ok = v[r][c].IsNumber();
        }
        if (!ok)
        {
            Warn("bad \"detail_offset_scale\"");
            return;
        }
        for (rapidjson::SizeType r = 0; r < 4; ++r)
            for (rapidjson::SizeType c = 0; c < 4; ++c) d.detailOffsetScale[r][c] = float(v[r][c].GetDouble());
    }

    std::string current;  // name of the material being read, for warnings

private:
    SamplerDesc Sampler(const std::string& name)
    {
        auto it = blocks.samplers.find(name);
        if (it != blocks.samplers.end()) return it->second;
        Warn("unknown sampler \"" + name + "\"");
        return SamplerDesc{};
    }
    const Blocks& blocks;
    MaterialJsonResult& res;
};
}  // namespace

MaterialJsonResult ParseMaterialJson(const std::string& text)
{
    MaterialJsonResult res;
    rapidjson::Document doc;
    // On failure the result holds just the error.
    if (!ParseJsonObject(doc, text, res.error)) return res;
    Blocks blocks;
    ReadBlocks(doc, "samplers", blocks.samplers, [&](const Value& v) { return ReadSampler(v, res.warnings); });
    ReadBlocks(doc, "macroblocks", blocks.macros, ReadMacro);
    ReadBlocks(doc, "blendblocks", blocks.blends, ReadBlend);

    MaterialReader reader(blocks, res);
    for (auto& sec : doc.GetObject())
    {
        std::string key = sec.name.GetString();
        bool pbs = key == "pbs", unlit = key == "unlit";
        if (!pbs && !unlit)
        {
            // The block sections were read above, so they pass without a warning.
            if (key != "samplers" && key != "macroblocks" && key != "blendblocks")
                res.warnings.push_back("section \"" + key + "\" skipped");
            continue;
        }
        if (!sec.value.IsObject()) continue;
        for (auto& m : sec.value.GetObject())
        {
            // Set before the check below, so that its warning names the right entry.
            reader.current = m.name.GetString();
            if (!m.value.IsObject())
            {
                reader.Warn("not an object, skipped");
                continue;
            }
            MaterialEntry e;
            e.type = pbs ? HLMS_PBS : HLMS_UNLIT;
            e.name = reader.current;
            e.desc = pbs ? reader.Pbs(m.value) : reader.Unlit(m.value);
            // Entries keep the order of the text, and a repeated name is not merged: it gives one
            // entry each time.
            res.materials.push_back(std::move(e));
        }
    }
    return res;
}
}  // namespace vl::render
