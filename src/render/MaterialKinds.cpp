/*
 * Works out what kind of lit material is drawn, from its description, its name and the parameters
 * or keys it was made with. ApplyCreationParams and ApplyExtraKeys set the kind and flags in a
 * MaterialDesc, and ExtraKeysText turns them back into keys for saving. PbsProperties then
 * combines that description with name prefixes and the fluids table into a property map, which
 * ShaderDefines flattens to text. The kind must therefore be set before the properties are asked
 * for. The name hash is separate and serves the log text.
 */
#include "MaterialKinds.h"
#include <cstdio>
#include <cstring>
#include <sstream>

namespace vl::render
{
Properties PbsProperties(const std::string& name, const MaterialDesc& d, const FluidTest& isFluidTable, bool refract,
                         std::vector<std::string>* log)
{
    Properties p;
    bool fluid = false;
    // An unset std::function tests false, so without the table just the material type and the name
    // can make a fluid.
    if (isFluidTable) fluid = isFluidTable(name);
    else if (log) log->push_back("HlmsPbs2 pFluidsXml not set!");

    if (d.treeWind) p["tree_wind"] = 1;
    switch (d.type)
    {
    case MaterialDesc::PAINT: p["paint"] = 1; break;
    // A fluid type counts as water even when the table does not list the name. If the name also
    // starts with "River", both "water" and "river" end up set.
    case MaterialDesc::FLUID:
        p["water"] = 1;
        fluid = true;
        break;
    case MaterialDesc::GRASS: p["grass"] = 1; break;
    case MaterialDesc::PARTICLE:
        p["hlms_normal"] = 1, p["hlms_qtangent"] = 1, p["particle"] = 1;
        break;
    default: break;
    }
    // These are case-sensitive prefix tests, and a name shorter than the prefix does not match.
    // River or fluid is tested first, so a fluid named "grass_pool" does not get "grass" from its
    // name.
    const bool river = name.compare(0, 5, "River") == 0;
    if (river || fluid)
    {
        p[river ? "river" : "water"] = 1;
        if (refract) p["refract"] = 1;
    }
    else if (name.compare(0, 5, "grass") == 0) p["grass"] = 1;
    else if (name.compare(0, 4, "sky/") == 0) p["sky"] = 1;

    // Stands outside the chain above, so it can add to any kind. It needs both parts: "road1_ter"
    // matches, "road1" does not.
    if (name.compare(0, 4, "road") == 0 && name.find("_ter") != std::string::npos) p["road"] = 1;
    // Has to come after all the kind and name tests, since it looks at the properties they set.
    // Water, rivers and particles do not get "normal_map" even with a normal texture.
    if (!d.normalMap.texture.empty() && !p.count("water") && !p.count("river") && !p.count("particle"))
        p["normal_map"] = 1;
    return p;
}

Properties PbsCasterProperties(const MaterialDesc& d)
{
    Properties p;
    if (d.treeWind) p["tree_wind"] = 1;
    return p;
}

Properties UnlitProperties(const std::string& name)
{
    Properties p;
    if (name == "ed_RoadDens") p["ed_RoadDens"] = 1;
    if (name == "ed_RoadPreview") p["ed_RoadPreview"] = 1;
    // The physics debug lines carry their colours per vertex.
    if (name == "DebugLinesGenerated") p["unlit_vertex_colour"] = 1;
    return p;
}

// The map iterates in sorted order, so equal property sets give equal text whatever order they
// were filled in. An empty map gives an empty string.
std::string ShaderDefines(const Properties& p)
{
    std::string s;
    for (const auto& [k, v] : p) s += (s.empty() ? "" : ",") + k + "=" + std::to_string(v);
    return s;
}

// Flags only switch things on; a false one leaves the description as it was. The kinds share one
// field, so the order of these lines is the priority: paint and grass together give GRASS. Reflect
// and tree wind are separate and combine with any kind.
void ApplyExtraKeys(const ExtraKeys& k, MaterialDesc& d)
{
    if (k.reflect) d.reflect = true;
    if (k.paint) d.type = MaterialDesc::PAINT;
    if (k.fluid) d.type = MaterialDesc::FLUID;
    if (k.treeWind) d.treeWind = true;
    if (k.grass) d.type = MaterialDesc::GRASS;
    if (k.particle) d.type = MaterialDesc::PARTICLE;
}

// At most one kind key is written, because the type holds one value. "reflect" follows
// holdsCubemap and not d.reflect.
std::string ExtraKeysText(const MaterialDesc& d, bool holdsCubemap)
{
    std::string s;
    auto key = [&s](const char* k) { s += std::string(",\n\t\t\t\"") + k + "\" : true"; };
    if (d.type == MaterialDesc::FLUID) key("fluid");
    if (d.type == MaterialDesc::PAINT) key("paint");
    if (d.type == MaterialDesc::GRASS) key("grass");
    if (d.treeWind) key("tree_wind");
    if (d.type == MaterialDesc::PARTICLE) key("particle");
    if (holdsCubemap) key("reflect");
    return s;
}

uint32_t NameHash(const std::string& name) { return Murmur3(name, 0x3A8EFA67u); }

// Mixes whole four-byte blocks first, then the up to three bytes left over, then the length. A
// seven-byte name has one block and three tail bytes. The arithmetic relies on unsigned
// wrap-around.
uint32_t Murmur3(const std::string& name, uint32_t seed)
{
    const uint32_t c1 = 0xcc9e2d51u, c2 = 0x1b873593u;
    const auto* data = reinterpret_cast<const uint8_t*>(name.data());
    const size_t len = name.size(), blocks = len / 4;
    uint32_t h = seed;
    auto rotl = [](uint32_t x, int r) { return (x << r) | (x >> (32 - r)); };
    for (size_t i = 0; i < blocks; ++i)
    {
        uint32_t k;
        // Copying avoids an unaligned read from the string's bytes. The block takes the machine's
        // byte order, which matches the standard hash on little-endian machines.
        std::memcpy(&k, data + i * 4, 4);
        k *= c1, k = rotl(k, 15), k *= c2;
        h ^= k, h = rotl(h, 13), h = h * 5 + 0xe6546b64u;
    }
    const uint8_t* tail = data + blocks * 4;
    uint32_t k = 0;
    // The cases fall through to gather the tail: with two bytes left, the second is shifted by 8
    // and the first goes in the low byte. With none left, the switch does nothing.
    switch (len & 3)
    {
    case 3: k ^= uint32_t(tail[2]) << 16; [[fallthrough]];
    case 2: k ^= uint32_t(tail[1]) << 8; [[fallthrough]];
    case 1:
        k ^= tail[0];
        k *= c1, k = rotl(k, 15), k *= c2, h ^= k;
    }
    h ^= uint32_t(len);
    h ^= h >> 16, h *= 0x85ebca6bu, h ^= h >> 13, h *= 0xc2b2ae35u, h ^= h >> 16;
    return h;
}

std::string NameHashText(const std::string& name)
{
    // The text is always 17 characters, as the hash is padded to eight digits, so it fits with its
    // terminator.
    char buf[32];
    std::snprintf(buf, sizeof buf, "[Hash 0x%.8x]", unsigned(NameHash(name)));
    return buf;
}

namespace
{
// n numbers of a parameter: absent gives zeros, unparseable the default.
MaterialDesc::Colour Vec(const ParamList& params, const char* key, int n, MaterialDesc::Colour def)
{
    // Components from n on stay 0 after a good read: "0.5 0.2" with n of 2 gives {0.5, 0.2, 0, 0}.
    MaterialDesc::Colour v{0, 0, 0, 0};
    auto it = params.find(key);
    if (it == params.end()) return v;
    std::istringstream in(it->second);
    for (int i = 0; i < n; ++i)
        if (!(in >> v[size_t(i)])) return def;
    return v;
}
}  // namespace

// Paint wins over fluid, and fluid over grass and tree wind. The reflect request is only returned
// and logged, not stored in d, and normalWeight changes only when "bump_scale" is present.
bool ApplyCreationParams(const ParamList& params, const std::string& hashText, MaterialDesc& d, float& normalWeight,
                         std::vector<std::string>& log)
{
    auto has = [&params](const char* k) { return params.count(k) > 0; };
    bool reflective = false;
    if (has("bump_scale"))
    {
        std::istringstream in(params.at("bump_scale"));
        // Needed because a failed read does not always leave 0: empty text leaves the old value
        // and an overflow gives the largest float.
        if (!(in >> normalWeight)) normalWeight = 0.f;
    }
    if (has("reflect"))
    {
        reflective = true;
        log.push_back("db2 .mat reflect " + hashText);
    }
    if (has("paint"))
    {
        d.type = MaterialDesc::PAINT;
        log.push_back("db2 .mat paint " + hashText);
        return reflective;
    }
    // "choppyness_scale" alone is enough to make a fluid; the wave parameters that are absent then
    // read as zeros, not as the defaults below.
    if (has("fluid") || has("choppyness_scale"))
    {
        d.type = MaterialDesc::FLUID;
        log.push_back("db2 .mat fluid " + hashText);
        const auto small = Vec(params, "smallWaves_midWaves", 4, {0.15f, 0.1f, 0.3f, 0.15f});
        const auto big = Vec(params, "bigWaves", 2, {0.3f, 0.3f});
        const auto speed = Vec(params, "speed", 2, {1, 1});
        const auto chop = Vec(params, "choppyness_scale", 2, {0.15f, 1});
        const auto bump = Vec(params, "bump", 3, {1.5f, 0.08f, 0.12f});
        const auto b2s = Vec(params, "bump2SpecPowerMul", 3, {6, 16, 0.8f});
        const auto colour = Vec(params, "colour", 4, {0.49f, 0.69f, 0.78f, 0});
        const auto refl = Vec(params, "reflectColour", 4, {0.91f, 0.93f, 0.94f, 0.9f});
        const auto refr = Vec(params, "refractColour", 4, {0.76f, 0.89f, 0.99f, 0.76f});
        const auto spec = Vec(params, "specColourAndPower", 4, {0.98f, 1, 1, 0.15f});
        d.detailOffsetScale[0] = small;
        d.detailOffsetScale[1] = {big[0], big[1], 1, 1};
        // The wave values travel in the detail vectors. Speed "1 1", choppiness "0.15 1" and bump
        // "1.5 0.08 0.12" give {1, 0.15, 1, 1.5} here, and the last bump number becomes the
        // refraction strength.
        d.detailOffsetScale[2] = {speed[0], chop[0], chop[1], bump[0]};
        d.detailOffsetScale[3] = {b2s[0], b2s[2], 1, 1};
        d.refractionStrength = bump[2];
        d.fresnelColour = {refl[0] * 0.3f, refl[1] * 0.3f, refl[2] * 0.3f, 1};
        // A non-zero fourth "colour" number makes the alpha 1; otherwise the fourth
        // "refractColour" number is used, such as 0.76.
        const float alpha = colour[3] != 0.f ? 1.f : refr[3];
        d.diffuse = {refr[0] * 0.6f, refr[1] * 0.6f, refr[2] * 0.6f, alpha};
        d.specular = {spec[0] * 0.4f, spec[1] * 0.4f, spec[2] * 0.4f, 1};
        d.blend = BlendDesc{"src_alpha", "one_minus_src_alpha"};
    }
    else
    {
        if (has("grass")) d.type = MaterialDesc::GRASS;
        if (has("tree_wind")) d.treeWind = true;
    }
    return reflective;
}
}  // namespace vl::render
