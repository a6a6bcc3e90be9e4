/*
 * Writes materials with PbsMaterialJson or PbsMaterialsJson and reads the text back with
 * ParseMaterialJson, so writer and loader are held to the same keys and number format. Some tests
 * also look at the text itself, for the order of keys and the form of a value. The hash that goes
 * into material name texts is checked against known Murmur3 results.
 */
#include "render/MaterialJson.h"
#include "render/MaterialKinds.h"
#include <gtest/gtest.h>

using namespace vl::render;

namespace
{
// Fills the fields with distinct values, so that one lost on the way does not pass as a default.
// The quotes inside the texture name make the writer escape them.
MaterialDesc Textured()
{
    MaterialDesc d;
    d.diffuse = {0.1f, 0.55f, 0.12f, 0.8f};
    d.roughness = 0.25f, d.metalness = 0.3f, d.fresnel = 0.9f, d.alphaTest = 0.5f;
    d.diffuseMap.texture = "bark \"old\".png";
    d.diffuseMap.sampler.filter = SamplerDesc::POINT;
    d.diffuseMap.sampler.address = SamplerDesc::CLAMP;
    d.diffuseMap.sampler.maxAnisotropy = 2;
    d.normalMap.texture = "bark_n.png";
    d.macro.depthWrite = false, d.macro.cull = MacroDesc::CULL_NONE;
    d.blend = BlendDesc{"src_alpha", "one_minus_src_alpha"};
    return d;
}
}  // namespace

// What the material editor saves, the loader reads back the same.
TEST(MaterialJsonWrite, RoundTripOfKindsAndBaseKeys)
{
    // Covers the material types with different pairs of wind and cubemap, as these are written as
    // separate keys and must not affect each other.
    struct
    {
        int type;
        bool wind, cube;
    } cases[] = {
        {MaterialDesc::PLAIN, false, false}, {MaterialDesc::PAINT, false, true}, {MaterialDesc::FLUID, false, false},
        {MaterialDesc::GRASS, true, false},  {MaterialDesc::PARTICLE, true, true},
    };
    for (const auto& c : cases)
    {
        MaterialDesc d = Textured();
        d.type = c.type, d.treeWind = c.wind;
        d.reflect = true;  // only a held cubemap writes "reflect"
        // The last argument decides about "reflect". d.reflect is true in each round, yet with
        // c.cube false the material must read back without reflection.
        const std::string text = PbsMaterialJson("tree/bark", d, c.cube);
        const MaterialJsonResult r = ParseMaterialJson(text);
        ASSERT_TRUE(r.error.empty()) << r.error << "\n" << text;
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        ASSERT_EQ(r.materials.size(), 1u);
        const MaterialEntry& m = r.materials[0];
        EXPECT_EQ(m.name, "tree/bark");
        EXPECT_EQ(m.type, HLMS_PBS);
        const MaterialDesc& b = m.desc;
        EXPECT_EQ(b.type, c.type) << text;
        EXPECT_EQ(b.treeWind, c.wind);
        EXPECT_EQ(b.reflect, c.cube);
        // Compared exactly: the text must hold enough digits for 0.1f or 0.55f to read back as the
        // same float.
        EXPECT_EQ(b.diffuse, d.diffuse);
        EXPECT_EQ(b.roughness, d.roughness);
        EXPECT_EQ(b.metalness, d.metalness);
        EXPECT_EQ(b.fresnel, d.fresnel);
        EXPECT_EQ(b.alphaTest, d.alphaTest);
        EXPECT_EQ(b.diffuseMap.texture, d.diffuseMap.texture);
        EXPECT_EQ(b.diffuseMap.sampler.filter, SamplerDesc::POINT);
        EXPECT_EQ(b.diffuseMap.sampler.address, SamplerDesc::CLAMP);
        EXPECT_EQ(b.diffuseMap.sampler.maxAnisotropy, 2);
        EXPECT_EQ(b.normalMap.texture, "bark_n.png");
        EXPECT_FALSE(b.macro.depthWrite);
        EXPECT_EQ(b.macro.cull, MacroDesc::CULL_NONE);
        EXPECT_EQ(b.blend.src, "src_alpha");
        EXPECT_EQ(b.blend.dst, "one_minus_src_alpha");
    }
}

TEST(MaterialJsonWrite, GameKeysFollowTheFirstKeyInTheirOrder)
{
    MaterialDesc d;
    d.type = MaterialDesc::FLUID, d.treeWind = true;
    const std::string text = PbsMaterialJson("Water", d, true);
    // The three keys stand together right after the macroblock key, in this order and with three
    // tabs before each. A change of layout in the writer breaks this match.
    const std::string keys = ",\n\t\t\t\"fluid\" : true,\n\t\t\t\"tree_wind\" : true,\n\t\t\t\"reflect\" : true";
    EXPECT_NE(text.find("\"macroblock\" : \"Water\"" + keys + ",\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("cube"), std::string::npos) << "the cubemap itself is never saved";
}

TEST(MaterialKinds, NameHashIsMurmur3)
{
    // The hash works on four bytes at a time and treats the rest apart. The texts of 4, 13 and 43
    // bytes leave 0, 1 and 3 over, so different endings are covered.
    const struct
    {
        const char* text;
        uint32_t seed, hash;
    } cases[] = {
        {"", 0, 0}, {"", 1, 0x514E28B7u}, {"", 0xffffffffu, 0x81F16F39u}, {"test", 0x9747b28cu, 0x704b81dcu},
        {"Hello, world!", 0x9747b28cu, 0x24884CBAu},
        {"The quick brown fox jumps over the lazy dog", 0x9747b28cu, 0x2FA826CDu},
    };
    for (const auto& c : cases) EXPECT_EQ(Murmur3(c.text, c.seed), c.hash) << c.text;
    const std::string t = NameHashText("Water");
    // The text has a fixed length of 17 characters, so a hash with leading zeros must still be
    // written with eight digits.
    EXPECT_EQ(t.size(), std::string("[Hash 0x12345678]").size());
    EXPECT_EQ(t.rfind("[Hash 0x", 0), 0u);
    EXPECT_EQ(t, NameHashText("Water"));
    EXPECT_NE(t, NameHashText("Water_lq"));
}

// A car's body as the material editor saves it: alpha test, paint, reflection
// and the values only some kinds use all come back.
TEST(MaterialJsonWrite, RoundTripOfAPaintWithAlphaTestAndReflection)
{
    MaterialDesc d = Textured();
    d.type = MaterialDesc::PAINT;
    d.alphaTest = 0.35f;
    d.specular = {0.9f, 0.2f, 0.1f, 1.f};
    d.emissive = {0.01f, 0.02f, 0.03f, 1.f};
    d.fresnelColour = {0.7f, 0.8f, 0.9f, 1.f};
    // 1/3 has no finite decimal form, so this one shows whether enough digits are written to get
    // the same float back.
    d.detailOffsetScale[1] = {0.3f, 1.f / 3.f, 1.f, 1.f};
    d.refractionStrength = 0.12f;
    d.clearCoat = 0.6f, d.clearCoatRough = 0.02f;
    // The second material is left at its defaults, to show that nothing of the first carries over
    // into it.
    const std::string text = PbsMaterialsJson({{"car/body", d, true}, {"car/trim", MaterialDesc{}, false}});
    // 0.35f is really about 0.34999999, but the text must say 0.35 and still read back as the same
    // float, as checked below.
    EXPECT_NE(text.find("\"alpha_test\" : [\"greater_equal\", 0.35]"), std::string::npos) << text;
    const MaterialJsonResult r = ParseMaterialJson(text);
    ASSERT_TRUE(r.error.empty()) << r.error << "\n" << text;
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    ASSERT_EQ(r.materials.size(), 2u);
    const MaterialDesc& b = r.materials[0].desc;
    EXPECT_EQ(r.materials[0].name, "car/body");
    EXPECT_EQ(b.type, MaterialDesc::PAINT);
    EXPECT_TRUE(b.reflect);
    EXPECT_EQ(b.alphaTest, d.alphaTest);
    EXPECT_EQ(b.diffuse, d.diffuse);
    // Only red, green and blue are compared for these two colours; their fourth value is left out.
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(b.specular[i], d.specular[i]) << i;
        EXPECT_EQ(b.emissive[i], d.emissive[i]) << i;
    }
    EXPECT_EQ(b.fresnelColour, d.fresnelColour);
    EXPECT_EQ(b.detailOffsetScale, d.detailOffsetScale);
    EXPECT_EQ(b.refractionStrength, d.refractionStrength);
    EXPECT_EQ(b.clearCoat, d.clearCoat);
    EXPECT_EQ(b.clearCoatRough, d.clearCoatRough);
    EXPECT_EQ(b.roughness, d.roughness);
    EXPECT_EQ(b.metalness, d.metalness);
    EXPECT_EQ(b.fresnel, d.fresnel);
    EXPECT_EQ(b.macro.cull, d.macro.cull);
    EXPECT_EQ(b.macro.depthWrite, d.macro.depthWrite);
    EXPECT_EQ(b.blend.src, d.blend.src);
    EXPECT_EQ(b.diffuseMap.texture, d.diffuseMap.texture);
    EXPECT_EQ(b.normalMap.texture, d.normalMap.texture);
    // The second keeps its own blocks and plain defaults.
    const MaterialDesc& t = r.materials[1].desc;
    // The first material is a blended paint with reflection. This one must still come out plain,
    // opaque and with the default culling.
    EXPECT_EQ(t.type, MaterialDesc::PLAIN);
    EXPECT_FALSE(t.reflect);
    EXPECT_TRUE(t.blend.IsOpaque());
    EXPECT_EQ(t.macro.cull, MacroDesc{}.cull);
}
