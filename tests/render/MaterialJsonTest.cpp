/*
 * Feeds JSON texts to ParseMaterialJson and checks the materials, warnings and error it returns.
 * Text that cannot be used as a whole sets the error and gives no materials. A bad value inside a
 * good text is skipped or brought into range with a warning, and the material is kept with its
 * other values.
 */
#include "render/MaterialJson.h"
#include <gtest/gtest.h>

using namespace vl::render;

TEST(MaterialJson, ReadsPbsAndUnlitWithTheirBlocks)
{
    // Blocks are declared once by name and materials refer to them by that name. Roughness is
    // given as an object with a value and metalness as a bare number, and both forms must be read.
    const char* text = R"({
        "samplers": { "Clamp": { "min": "linear", "u": "clamp", "max_anisotropic": 2 } },
        "macroblocks": { "NoCull": { "cull_mode": "none", "depth_write": false } },
        "blendblocks": { "Alpha": { "src_blend_factor": "src_alpha", "dst_blend_factor": "one_minus_src_alpha" } },
        "pbs": {
            "Road": {
                "macroblock": "NoCull", "blendblock": "Alpha",
                "diffuse": { "value": [0.5, 0.25, 1.0], "texture": "road.png", "sampler": "Clamp" },
                "normal": { "texture": "road_n.png" },
                "roughness": { "value": 0.7 }, "metalness": 0.2, "alpha_test": ["greater", 0.5]
            }
        },
        "unlit": { "Glow": { "diffuse": [1, 0, 0, 0.5], "diffuse_map0": { "texture": "glow.png" } } }
    })";
    MaterialJsonResult r = ParseMaterialJson(text);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    // Checked with ASSERT because the entries are then taken by index: the pbs material first, the
    // unlit one after it.
    ASSERT_EQ(r.materials.size(), 2u);

    const MaterialEntry& road = r.materials[0];
    EXPECT_EQ(road.type, HLMS_PBS);
    EXPECT_EQ(road.name, "Road");
    EXPECT_FLOAT_EQ(road.desc.diffuse[1], 0.25f);
    EXPECT_EQ(road.desc.diffuseMap.texture, "road.png");
    // The texture names its sampler "Clamp", and the settings of that block are copied into the
    // map's own sampler.
    EXPECT_EQ(road.desc.diffuseMap.sampler.address, SamplerDesc::CLAMP);
    EXPECT_EQ(road.desc.diffuseMap.sampler.filter, SamplerDesc::LINEAR);
    EXPECT_EQ(road.desc.diffuseMap.sampler.maxAnisotropy, 2);
    EXPECT_EQ(road.desc.normalMap.texture, "road_n.png");
    EXPECT_FLOAT_EQ(road.desc.roughness, 0.7f);
    EXPECT_FLOAT_EQ(road.desc.metalness, 0.2f);
    // The JSON gives a comparison and a limit; the limit is what alphaTest holds.
    EXPECT_FLOAT_EQ(road.desc.alphaTest, 0.5f);
    EXPECT_EQ(road.desc.macro.cull, MacroDesc::CULL_NONE);
    EXPECT_FALSE(road.desc.macro.depthWrite);
    EXPECT_EQ(road.desc.blend.src, "src_alpha");

    const MaterialEntry& glow = r.materials[1];
    EXPECT_EQ(glow.type, HLMS_UNLIT);
    EXPECT_FLOAT_EQ(glow.desc.diffuse[3], 0.5f);
    // For an unlit material, diffuse_map0 fills the same diffuseMap that the diffuse texture of a
    // pbs material does.
    EXPECT_EQ(glow.desc.diffuseMap.texture, "glow.png");
    // Glow names no blendblock, so it stays opaque although its colour has an alpha of 0.5.
    EXPECT_TRUE(glow.desc.blend.IsOpaque());
}

TEST(MaterialJson, BadValuesAreSkippedWithAWarning)
{
    const char* text = R"({
        "pbs": {
            "A": { "diffuse": { "value": "red" }, "macroblock": "Missing", "roughness": [1] },
            "B": 5
        },
        "Terra": { "T": {} }
    })";
    MaterialJsonResult r = ParseMaterialJson(text);
    ASSERT_TRUE(r.error.empty());
    ASSERT_EQ(r.materials.size(), 1u);  // "B" is no object, "Terra" is the terrain's own
    EXPECT_FLOAT_EQ(r.materials[0].desc.diffuse[0], 1.f);  // defaults kept
    EXPECT_FLOAT_EQ(r.materials[0].desc.roughness, 0.5f);
    // The count is exact, so a new or dropped warning in the parser has to be matched here.
    EXPECT_EQ(r.warnings.size(), 5u);
    bool namesMaterial = false;
    // rfind with position 0 looks only at the start of the text, so this asks whether the warning
    // begins with the material's name.
    for (const auto& w : r.warnings) namesMaterial |= w.rfind("A: ", 0) == 0;
    EXPECT_TRUE(namesMaterial);
}

TEST(MaterialJson, NoJsonIsAnErrorAndNoMaterial)
{
    // In turn: no text, a text that breaks off, valid JSON whose root is an array instead of an
    // object, and plain words.
    for (const char* text : {"", "{ \"pbs\": ", "[1, 2]", "not json"})
    {
        MaterialJsonResult r = ParseMaterialJson(text);
        EXPECT_FALSE(r.error.empty()) << text;
        EXPECT_TRUE(r.materials.empty()) << text;
    }
}

TEST(MaterialJson, AnisotropyIsBroughtIntoWhatGlTakes)
{
    struct Case { const char* value; int expected; bool warned; };
    // The accepted range is 1 to 16. 4.55e68 fits no int, so it has to be limited while still a
    // floating-point number. A value already in range, like 8, gives no warning.
    const Case cases[] = {{"8", 8, false}, {"4.55e68", 16, true}, {"-3", 1, true}, {"0", 1, true}};
    for (const Case& c : cases)
    {
        // The value is put in as text, so a number too large for an int can be written.
        const std::string text = std::string(R"({ "samplers": { "S": { "max_anisotropic": )") + c.value +
                                 R"( } }, "pbs": { "M": { "diffuse": { "texture": "a.png", "sampler": "S" } } } })";
        MaterialJsonResult r = ParseMaterialJson(text);
        ASSERT_EQ(r.materials.size(), 1u) << c.value;
        EXPECT_EQ(r.materials[0].desc.diffuseMap.sampler.maxAnisotropy, c.expected) << c.value;
        EXPECT_EQ(!r.warnings.empty(), c.warned) << c.value;
    }
}
