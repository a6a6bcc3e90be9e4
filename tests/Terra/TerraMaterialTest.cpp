/*
 * Checks the path of a terrain material from JSON text to shader settings. Parsing fills a
 * TerraDatablockDesc, and that description alone then decides the texture indices, the source of
 * each layer's metalness, the defines for layers that share a sample, and the property map that is
 * turned into a define string. The parser tests build their description from text; the others fill
 * its fields by hand. Tests share no state, and each table row starts from a fresh default
 * description, so rows can be added or reordered freely.
 */
#include "LogCapture.h"
#include "Terra/Hlms/TerraJson.h"
#include "Terra/Hlms/TerraMaterial.h"
#include "Terra/Hlms/TerraProperties.h"
#include "render/MaterialKinds.h"
#include <gtest/gtest.h>

using vl::TerraDatablockDesc;
using D = vl::TerraDatablockDesc;

namespace
{
// Wraps one material body as material "m", beside a single declared sampler "Wrap", so a test can
// name both a sampler that exists and one that does not. If parsing yields nothing, the check
// fails but a default description is returned, so the caller's own checks still run instead of
// indexing an empty vector.
D ParseOne(const std::string& material)
{
    const auto v = vl::ParseTerraJson(R"({"samplers": {"Wrap": {}}, "Terra": {"m": )" + material + "}}");
    EXPECT_EQ(v.size(), 1u);
    return v.empty() ? D{} : v[0].desc;
}
// Gives -1 for a missing key, which keeps "not set" apart from a stored 0; several checks below
// depend on that difference.
int Get(const vl::TerraPropertyMap& p, const std::string& k) { return p.count(k) ? p.at(k) : -1; }
}  // namespace

TEST(TerraJson, KeysOfAMaterial)
{
    const D d = ParseOne(R"({
        "brdf": "blinn_phong_separate_diffuse_fresnel",
        "diffuse": {"value": [2, 1, "x"], "texture": "base.png", "sampler": "Wrap"},
        "detail_weight": {"texture": "BlendMapTex_0"},
        "detail0": {"diffuse_map": "grass_d.png", "normal_map": "grass_n.png", "offset": [0.5, 0.25], "scale": [8, 9],
                    "roughness": 0.7, "metalness": 0.1},
        "detail2": {"metalness_map": "rock_s.png", "texture": "ignored.png"},
        "reflection": {"texture": "cube", "sampler": "Missing"},
        "detail_triplanar_diffuse": true, "detail_triplanar_normal": "yes", "detail_triplanar_metalness": true})");
    // The name combines two parts: blinn_phong is 2 and the separate diffuse fresnel suffix adds
    // the flag 0x40000000.
    EXPECT_EQ(d.brdf, 0x40000002u);
    // The colour is stored already divided by pi, so code that reads kD must not divide again.
    EXPECT_FLOAT_EQ(d.kD[0], 2.f * D::kInvPi);
    EXPECT_FLOAT_EQ(d.kD[2], 0.f) << "a non-number entry is 0";
    EXPECT_EQ(d.textures[D::DIFFUSE].name, "base.png");
    EXPECT_EQ(d.textures[D::DIFFUSE].sampler, "Wrap");
    EXPECT_EQ(d.textures[D::DETAIL_WEIGHT].name, "BlendMapTex_0");
    EXPECT_EQ(d.textures[D::DETAIL0].name, "grass_d.png");
    EXPECT_EQ(d.textures[D::DETAIL0_NM].name, "grass_n.png");
    // A layer's maps sit at the first slot of their kind plus the layer number, so detail2 fills
    // METALNESS0 + 2.
    EXPECT_EQ(d.textures[D::METALNESS0 + 2].name, "rock_s.png");
    EXPECT_FALSE(d.hasTexture(D::DETAIL0 + 2)) << "texture keys inside a detail have no effect";
    EXPECT_EQ(d.textures[D::REFLECTION].name, "cube");
    EXPECT_EQ(d.textures[D::REFLECTION].sampler, "") << "unknown sampler: the default";
    EXPECT_FLOAT_EQ(d.roughness[0], 0.7f);
    EXPECT_FLOAT_EQ(d.metalness[0], 0.1f);
    // Offset comes first and scale second; a layer that gives neither keeps offset 0 and scale 1,
    // as detail2 does in the next check.
    EXPECT_EQ(d.offsetScale[0], (std::array<float, 4>{0.5f, 0.25f, 8, 9}));
    EXPECT_EQ(d.offsetScale[2], (std::array<float, 4>{0, 0, 1, 1}));
    EXPECT_EQ(d.triplanar, (std::array<bool, 4>{true, false, false, true})) << "a string is no bool";
}

TEST(TerraJson, BrdfNames)
{
    // The low bits choose the model and the high bits are flags, so 0x40000001 is cook_torrance
    // (1) with the 0x40000000 flag. An unknown name falls back to 0, the same value as "default".
    const std::pair<const char*, uint32_t> cases[] = {{"default", 0},
                                                      {"cook_torrance", 1},
                                                      {"blinn_phong", 2},
                                                      {"default_uncorrelated", 0x80000000u},
                                                      {"default_separate_diffuse_fresnel", 0x40000000u},
                                                      {"cook_torrance_separate_diffuse_fresnel", 0x40000001u},
                                                      {"unknown", 0}};
    for (auto [name, value] : cases)
        EXPECT_EQ(ParseOne(std::string(R"({"brdf": ")") + name + "\"}").brdf, value) << name;
    // 2 is the value of blinn_phong, so a result of 0 shows that a raw number is not taken over as
    // the brdf.
    EXPECT_EQ(ParseOne(R"({"brdf": 2})").brdf, 0u) << "wrong type skipped";
}

TEST(TerraJson, DetailWithOnlyRoughness)
{
    const D d = ParseOne(R"({"detail1": {"roughness": 0.5}})");
    EXPECT_FLOAT_EQ(d.roughness[1], 0.5f);
    EXPECT_EQ(d.offsetScale[1], (std::array<float, 4>{0, 0, 1, 1}));
    // A detail block that names no map must leave these slots without a texture and with wrapping
    // still on.
    for (int s : {3, 7, 11, 15})
    {
        EXPECT_FALSE(d.hasTexture(s));
        EXPECT_TRUE(d.textures[size_t(s)].wrap);
    }
}

TEST(TerraJson, BadTextAndLowRoughness)
{
    std::string err;
    EXPECT_TRUE(vl::ParseTerraJson("[1, 2]", &err).empty());
    EXPECT_FALSE(err.empty());
    // Valid JSON without a "Terra" section yields no materials; the error argument may be left
    // out.
    EXPECT_TRUE(vl::ParseTerraJson(R"({"pbs": {"a": {}}})").empty());
    // The capture has to exist before the parse, because the warning is logged while parsing.
    LogCapture log;
    const D d = ParseOne(R"({"detail3": {"roughness": 0}})");
    EXPECT_EQ(d.roughness[3], 0.f) << "kept";
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("Very low roughness"), std::string::npos);
    const std::string line = "WARNING: TERRA Datablock '" + vl::render::NameHashText("m") +
                             "' Very low roughness values can cause NaNs in the pixel shader!";
    EXPECT_NE(log.lines.back().find(line), std::string::npos) << "the material named by its hash";
    // Compares the place of the first quote with that of the quote before the hash. They agree
    // only if the name is printed as a hash; a plain name would make the first search return npos.
    EXPECT_EQ(line.find("'[Hash 0x"), line.find('\''));
}

TEST(TerraMaterial, DefaultsAndSetters)
{
    D d;
    // A default diffuse of 1, stored divided by pi like a parsed one.
    EXPECT_FLOAT_EQ(d.kD[1], 0.31830987f);
    EXPECT_FLOAT_EQ(d.fourth, 0.01f);
    // The result does not say whether the value changed. It is true when the layer moves between
    // the identity (0, 0, 1, 1) and something else: 1 to 2 is true, 2 to 3 is false although the
    // value differs, and 3 back to 1 is true.
    EXPECT_TRUE(d.setDetailMapOffsetScale(0, {0, 0, 2, 2}));
    EXPECT_FALSE(d.setDetailMapOffsetScale(0, {0, 0, 3, 3}));
    EXPECT_TRUE(d.setDetailMapOffsetScale(0, {0, 0, 1, 1}));
}

TEST(TerraMaterial, SameTextureAndSamplerShareAnIndex)
{
    D d;
    d.textures[2].name = d.textures[5].name = "rock.png";
    d.textures[3].name = "rock.png";
    d.textures[3].sampler = "Clamp";
    // Indices belong to pairs of texture and sampler, not to slots: slots 2 and 5 share index 0,
    // while slot 3 has the same texture with another sampler and gets 1. An empty slot such as 0
    // reads 24.
    const auto idx = vl::BakeTextureIndices(d);
    EXPECT_EQ(idx[2], 0);
    EXPECT_EQ(idx[5], 0);
    EXPECT_EQ(idx[3], 1);
    EXPECT_EQ(idx[0], 24);
}

// The shader is told how many textures it binds: a texture two layers share, with the
// same sampler, is one; with another sampler it is one more.
TEST(TerraProperties, SharedTexturesCountOnce)
{
    struct Case
    {
        const char *d0, *d1, *d2;
        const char* sampler2;
        int textures;
    } cases[] = {
        {"grass.png", "grass.png", "", "", 1},
        {"grass.png", "grass.png", "rock.png", "", 2},
        {"grass.png", "rock.png", "grass.png", "Clamp", 3},
        {"grass.png", "rock.png", "sand.png", "", 3},
    };
    for (const Case& c : cases)
    {
        D d;
        d.textures[D::DETAIL0].name = c.d0, d.textures[D::DETAIL0 + 1].name = c.d1;
        d.textures[D::DETAIL0 + 2].name = c.d2, d.textures[D::DETAIL0 + 2].sampler = c.sampler2;
        // Set in every row but left out of the expected counts: the first row has one shared layer
        // texture and a reflection, and still expects 1.
        d.textures[D::REFLECTION].name = "cubemap";
        const auto p = vl::TerraCellProperties(d, false, false);
        EXPECT_EQ(Get(p, "num_textures"), c.textures) << c.d0 << " " << c.d1 << " " << c.d2 << " " << c.sampler2;
    }
}

TEST(TerraProperties, MaterialWithoutTextures)
{
    const auto p = vl::TerraCellProperties(D{}, true, false);
    // Layers run from 0 to 3, so 4 means that no layer has a normal map.
    EXPECT_EQ(Get(p, "first_valid_detail_map_nm"), 4);
    EXPECT_EQ(Get(p, "num_textures"), -1);
    EXPECT_EQ(Get(p, "detail_map0"), -1);
    EXPECT_EQ(Get(p, "use_skirts"), 1);
    EXPECT_EQ(Get(p, "skip_normal_offset_bias_vs"), 1);
    EXPECT_EQ(Get(p, "receive_shadows"), 1);
    // Stored as 0, whereas num_textures above is left out altogether; a reader of the map has to
    // handle both forms.
    EXPECT_EQ(Get(p, "normal_map"), 0);
    EXPECT_EQ(Get(p, "BRDF_Default"), 1);
    EXPECT_EQ(Get(p, "GGX_height_correlated"), 1);
}

TEST(TerraProperties, DetailNormalOnlyInDetailTwo)
{
    D d;
    d.textures[D::DETAIL0_NM + 2].name = "rock_n.png";
    const auto p = vl::TerraCellProperties(d, false, false);
    // Not a count of maps: it is 4 although a single layer has a normal map.
    EXPECT_EQ(Get(p, "detail_maps_normal"), 4);
    EXPECT_EQ(Get(p, "detail_maps_diffuse"), -1);
    EXPECT_EQ(Get(p, "first_valid_detail_map_nm"), 2);
    EXPECT_EQ(Get(p, "normal_map"), 1);
    EXPECT_EQ(Get(p, "detail_map_nm2"), 1);
    // The index is the texture's place among the bound ones, not its layer number; as the only
    // texture, layer 2's map gets 0.
    EXPECT_EQ(Get(p, "detail_map_nm2_idx"), 0);
    EXPECT_EQ(Get(p, "num_textures"), 1);
}

TEST(TerraProperties, OffsetsReflectionBrdfAndTriplanar)
{
    D d;
    d.setDetailMapOffsetScale(1, {0.499f, 0.499f, 0.1f, 0.1f});
    d.textures[D::DETAIL0].name = "grass_d.png";
    d.textures[D::REFLECTION].name = "cubemap";
    // Low bits 2 select BRDF_BlinnPhong, and the flag 0x20000000 adds legacy_math_brdf.
    d.brdf = 0x20000002u;
    // Two of the projections are enough to set the general detail_triplanar; the normal one stays
    // off and its key must be missing.
    d.triplanar[D::TRI_DIFFUSE] = d.triplanar[D::TRI_METALNESS] = true;
    d.emissiveTerrain = true;
    const auto p = vl::TerraCellProperties(d, false, true);
    EXPECT_EQ(Get(p, "detail_offsets1"), 1);
    EXPECT_EQ(Get(p, "detail_offsets0"), -1);
    EXPECT_EQ(Get(p, "num_textures"), 1) << "the reflection is not counted";
    // Requires only a positive value, since a missing key would read -1.
    EXPECT_GT(Get(p, "envprobe_map"), 0);
    EXPECT_EQ(Get(p, "BRDF_BlinnPhong"), 1);
    EXPECT_EQ(Get(p, "legacy_math_brdf"), 1);
    EXPECT_EQ(Get(p, "BRDF_Default"), -1);
    EXPECT_EQ(Get(p, "detail_triplanar"), 1);
    EXPECT_EQ(Get(p, "detail_triplanar_diffuse"), 1);
    EXPECT_EQ(Get(p, "detail_triplanar_metalness"), 1);
    EXPECT_EQ(Get(p, "detail_triplanar_normal"), -1);
    EXPECT_EQ(Get(p, "z_up"), 1);
    EXPECT_EQ(Get(p, "emissive_terrain"), 1);

    const auto c = vl::TerraCasterProperties(false);
    EXPECT_EQ(c.size(), 2u);
    EXPECT_EQ(Get(c, "hlms_no_shadowConstantBias_decl"), 1);
    const std::string defs = vl::TerraShaderDefines(p);
    // The equals sign matters: without it the search would also match detail_triplanar_diffuse.
    EXPECT_NE(defs.find("detail_triplanar=1"), std::string::npos);
    EXPECT_EQ(defs.find("metallic_workflow"), std::string::npos) << "zero values are no defines";
}

// A layer's "_s" map is read from its diffuse sample when it is the diffuse itself, from a
// unit of its own otherwise, while the program has samplers left (a reflection takes one).
TEST(TerraMaterial, MetalnessMapSources)
{
    using S = vl::MetalSource;
    struct Case
    {
        const char* what;
        // Compared layer by layer. In the second row a_d.png with a_s.png needs its own unit,
        // b.jpg with b.jpg reuses the diffuse sample, and the empty fourth layer has no source.
        std::array<const char*, 4> diffuse, metal;
        bool reflection;
        std::array<S, 4> want;
    } cases[] = {
        {"shipped layers: the diffuse itself", {"a.jpg", "b.jpg", "", ""}, {"a.jpg", "b.jpg", "", ""}, false,
         {S::Diffuse, S::Diffuse, S::None, S::None}},
        {"own maps", {"a_d.png", "b.jpg", "c.jpg", ""}, {"a_s.png", "b.jpg", "c_s.png", ""}, false,
         {S::Unit, S::Diffuse, S::Unit, S::None}},
        {"four own maps and a reflection fit", {"a", "b", "c", "d"}, {"as", "bs", "cs", "ds"}, true,
         {S::Unit, S::Unit, S::Unit, S::Unit}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        D d;
        for (size_t i = 0; i < 4; ++i)
            d.textures[D::DETAIL0 + i].name = c.diffuse[i], d.textures[D::METALNESS0 + i].name = c.metal[i];
        if (c.reflection) d.textures[D::REFLECTION].name = "cube";
        EXPECT_EQ(vl::MetalSources(d), c.want);
    }
}

// Layers that need no sample of their own: none past a terrain's last layer, and one of
// an earlier layer's texture, offset, scale and projection takes that one's.
TEST(TerraMaterial, LayerShareDefines)
{
    // In the expected text, layer3_as2 means that layer 3 reuses layer 2's sample. The earliest
    // match is named: with textures a, a, b, a, layer 3 points to 0 and not to 1. The whole string
    // is compared, so the order of the defines counts too.
    struct Case
    {
        const char* what;
        std::array<const char*, 4> diffuse;
        std::array<float, 4> scale;  // of each layer's coordinates
        // In the last row 8 alone keeps layer 3 from sharing with layer 2, though texture and
        // scale agree.
        uint8_t triplanar;
        const char* want;
    } cases[] = {
        {"four layers of their own", {"a", "b", "c", "d"}, {1, 1, 1, 1}, 0, ""},
        {"three layers", {"a", "b", "c", ""}, {1, 1, 1, 1}, 0, ";layer3_off"},
        {"one layer", {"a", "", "", ""}, {1, 1, 1, 1}, 0, ";layer1_off;layer2_off;layer3_off"},
        {"a texture twice", {"a", "b", "c", "c"}, {2, 3, 4, 4}, 0, ";layer3_as2"},
        {"the first texture again", {"a", "a", "b", "a"}, {5, 5, 6, 5}, 0, ";layer1_as0;layer3_as0"},
        {"the same texture repeating otherwise", {"a", "b", "c", "c"}, {2, 3, 4, 8}, 0, ""},
        {"the same texture, one projected from the sides", {"a", "b", "c", "c"}, {2, 3, 4, 4}, 8, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        D d;
        for (size_t i = 0; i < 4; ++i)
        {
            d.textures[D::DETAIL0 + i].name = c.diffuse[i];
            // Offsets are all 0, so among these values only the scale can tell two layers apart.
            d.setDetailMapOffsetScale(int(i), {0.f, 0.f, c.scale[i], c.scale[i]});
        }
        d.triplanarLayers = c.triplanar;
        EXPECT_EQ(vl::LayerShareDefines(d), c.want);
    }
}
