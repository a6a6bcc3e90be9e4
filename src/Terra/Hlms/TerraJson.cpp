/*
 * Turns the text of a material JSON into terrain descriptions. ParseTerraJson hands the object
 * members of "Terra" to Material, which starts from the defaults of TerraDatablockDesc and
 * overwrites what the JSON gives in the expected type. The diffuse, weight and reflection blocks
 * share a pointer to the file's samplers object, null when there is none; the detail blocks name
 * their maps as plain strings. No state is kept between calls.
 */
#include "Hlms/TerraJson.h"
#include "common/JsonObject.h"
#include "common/TerraPropertyNames.h"
#include <rapidjson/document.h>

namespace vl
{
namespace
{
using D = TerraDatablockDesc;
using Value = rapidjson::Value;

uint32_t BrdfByName(const std::string& s)
{
    static const std::pair<const char*, uint32_t> names[] = {
        {"default", 0},
        {"cook_torrance", 1},
        {"blinn_phong", 2},
        {"default_uncorrelated", 0x80000000u},
        {"default_separate_diffuse_fresnel", 0x40000000u},
        {"cook_torrance_separate_diffuse_fresnel", 0x40000001u},
        {"blinn_phong_separate_diffuse_fresnel", 0x40000002u}};
    for (const auto& [n, v] : names)
        if (s == n) return v;
    // An unknown name ends up the same as "default", without a log line.
    return 0;
}

// The caller checks that a is an array. A missing or non-numeric element reads as 0, so a "scale"
// of [2] gives 2 and 0, not 2 and 1.
float Num(const Value& a, rapidjson::SizeType i) { return i < a.Size() && a[i].IsNumber() ? a[i].GetFloat() : 0.f; }

void TextureBlock(const Value& block, const Value* samplers, D::Texture& slot)
{
    std::string tex, sampler;
    if (block.HasMember("texture") && block["texture"].IsString()) tex = block["texture"].GetString();
    if (block.HasMember("sampler") && block["sampler"].IsString() && samplers &&
        samplers->HasMember(block["sampler"].GetString()))
        sampler = block["sampler"].GetString();
    // A block that names neither keeps the slot as it was. A sampler alone is stored with an empty
    // texture name, so hasTexture() stays false for it.
    if (tex.empty() && sampler.empty()) return;
    slot.name = tex;
    slot.sampler = sampler;
}

void Detail(const Value& o, int i, D& d, const std::string& name)
{
    if (o.HasMember("roughness") && o["roughness"].IsNumber()) d.setRoughness(i, o["roughness"].GetFloat(), name);
    if (o.HasMember("metalness") && o["metalness"].IsNumber()) d.metalness[size_t(i)] = o["metalness"].GetFloat();
    // The identity goes to setDetailMapOffsetScale even when the block has neither key.
    std::array<float, 4> os{0, 0, 1, 1};
    if (o.HasMember("offset") && o["offset"].IsArray()) os[0] = Num(o["offset"], 0), os[1] = Num(o["offset"], 1);
    if (o.HasMember("scale") && o["scale"].IsArray()) os[2] = Num(o["scale"], 0), os[3] = Num(o["scale"], 1);
    d.setDetailMapOffsetScale(i, os);
    static const std::pair<const char*, int> maps[] = {
        {"diffuse_map", D::DETAIL0}, {"normal_map", D::DETAIL0_NM}, {"roughness_map", D::ROUGHNESS0},
        {"metalness_map", D::METALNESS0}};
    for (const auto& [key, base] : maps)
    {
        // Slots of a kind lie four in a row: the normal map of detail 2 is 6 + 2 = slot 8.
        D::Texture& t = d.textures[size_t(base + i)];
        t = D::Texture{};  // a wrapping samplerblock, with or without a texture
        if (o.HasMember(key) && o[key].IsString()) t.name = o[key].GetString();
    }
}

TerraJsonMaterial Material(const std::string& name, const Value& m, const Value* samplers)
{
    TerraJsonMaterial out{name, {}};
    D& d = out.desc;
    if (m.HasMember("brdf") && m["brdf"].IsString()) d.brdf = BrdfByName(m["brdf"].GetString());
    if (m.HasMember("diffuse") && m["diffuse"].IsObject())
    {
        const Value& b = m["diffuse"];
        TextureBlock(b, samplers, d.textures[D::DIFFUSE]);
        // Without a "value" array kD keeps its default of 1/pi, the same as setDiffuse(1, 1, 1).
        if (b.HasMember("value") && b["value"].IsArray())
            d.setDiffuse(Num(b["value"], 0), Num(b["value"], 1), Num(b["value"], 2));
    }
    if (m.HasMember("detail_weight") && m["detail_weight"].IsObject())
        TextureBlock(m["detail_weight"], samplers, d.textures[D::DETAIL_WEIGHT]);
    for (int i = 0; i < 4; ++i)
    {
        const std::string key = "detail" + std::to_string(i);
        if (m.HasMember(key.c_str()) && m[key.c_str()].IsObject()) Detail(m[key.c_str()], i, d, name);
    }
    if (m.HasMember("reflection") && m["reflection"].IsObject())
        TextureBlock(m["reflection"], samplers, d.textures[D::REFLECTION]);
    for (int i = 0; i < 4; ++i)
    {
        const char* key = TerraProp::DetailTriplanarMaps[size_t(i)];  // the shader's switch names the key
        if (m.HasMember(key) && m[key].IsBool()) d.triplanar[size_t(i)] = m[key].GetBool();
    }
    return out;
}
}  // namespace

std::vector<TerraJsonMaterial> ParseTerraJson(const std::string& text, std::string* error)
{
    std::vector<TerraJsonMaterial> out;
    rapidjson::Document doc;
    std::string why;
    if (!ParseJsonObject(doc, text, why))
    {
        if (error) *error = "not a JSON object";
        return out;
    }
    // Points into doc, so it is only good while doc lives; the names taken through it are copied
    // into strings.
    const Value* samplers = doc.HasMember("samplers") && doc["samplers"].IsObject() ? &doc["samplers"] : nullptr;
    // A JSON object without a "Terra" object gives an empty list and leaves error untouched.
    if (!doc.HasMember("Terra") || !doc["Terra"].IsObject()) return out;
    for (auto it = doc["Terra"].MemberBegin(); it != doc["Terra"].MemberEnd(); ++it)
        if (it->value.IsObject()) out.push_back(Material(it->name.GetString(), it->value, samplers));
    return out;
}
}  // namespace vl
