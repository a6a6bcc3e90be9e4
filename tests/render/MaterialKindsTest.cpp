/*
 * Checks how a material gets its kind, and what follows from it. The kind comes either from JSON
 * keys or from a list of creation parameters. Together with the material's name and a
 * caller-supplied test for fluid names, it decides the shader properties, which are then turned
 * into a define string. The last tests cover the extra keys written on saving and the fluid values
 * that ApplyCreationParams fills in, defaults included.
 */
#include "render/MaterialJson.h"
#include "render/MaterialKinds.h"
#include <gtest/gtest.h>

using namespace vl::render;

namespace
{
// The names are captured by value, so the returned test stays usable after the argument is gone.
// Matching is exact and respects case.
FluidTest Lists(std::vector<std::string> names)
{
    return [names](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
}
MaterialDesc Kind(int type)
{
    MaterialDesc d;
    d.type = type;
    return d;
}
}  // namespace

TEST(MaterialKinds, LaterKindKeysWin)
{
    // In "water" the paint key stands after fluid in the text, yet fluid wins. Precedence is
    // therefore the reader's own order of kinds, not the order of the keys in the file.
    auto r = ParseMaterialJson(R"({"pbs": {
        "car_body": {"paint": true, "particle": false, "reflect": 0},
        "water": {"fluid": 1, "paint": true},
        "tree": {"tree_wind": "yes"}
    }})");
    ASSERT_EQ(r.materials.size(), 3u);
    EXPECT_EQ(r.materials[0].desc.type, MaterialDesc::PARTICLE);  // presence counts, not the value
    EXPECT_TRUE(r.materials[0].desc.reflect);
    EXPECT_EQ(r.materials[1].desc.type, MaterialDesc::FLUID);
    // Wind is a flag beside the kind, so a tree with this key alone stays PLAIN.
    EXPECT_TRUE(r.materials[2].desc.treeWind);
    EXPECT_EQ(r.materials[2].desc.type, MaterialDesc::PLAIN);
}

TEST(MaterialKinds, PropertiesFromKindAndName)
{
    const FluidTest fluids = Lists({"River_a", "Water", "sky/clouds"});
    struct
    {
        const char* name;
        // Plain numbers that must agree with the MaterialDesc kinds: 1 yields paint, 2 water and 4
        // particle in the rows below. Renumbering the kinds would change what these rows test.
        int type;
        bool refract;
        Properties want;
    } cases[] = {
        {"River_a", 0, true, {{"river", 1}, {"refract", 1}}},  // listed, but a river
        {"River_a", 2, false, {{"river", 1}, {"water", 1}}},   // fluid kind adds water
        {"Water", 0, false, {{"water", 1}}},
        {"sky/clouds", 0, false, {{"water", 1}}},  // counts as fluid, so no sky
        {"sky/day", 0, false, {{"sky", 1}}},
        {"grassA", 0, false, {{"grass", 1}}},
        {"road_ter1", 0, false, {{"road", 1}}},
        {"road1", 0, false, {}},
        {"asphalt_ter", 0, false, {}},
        {"car", 1, false, {{"paint", 1}}},
        {"spark", 4, false, {{"hlms_normal", 1}, {"hlms_qtangent", 1}, {"particle", 1}}},
    };
    // The two road rows that expect nothing show that neither a "road" start nor a "_ter" ending
    // is enough alone; "road_ter1" has both parts and gets the property.
    for (auto& c : cases) EXPECT_EQ(PbsProperties(c.name, Kind(c.type), fluids, c.refract), c.want) << c.name;
    // A normal map bends the lit surface; water makes its own normals from its waves.
    MaterialDesc rock;
    rock.normalMap.texture = "rock_n.tga";
    EXPECT_EQ(PbsProperties("rock", rock, fluids, false), (Properties{{"normal_map", 1}}));
    EXPECT_EQ(PbsProperties("Water", rock, fluids, false), (Properties{{"water", 1}}));

    std::vector<std::string> log;
    // With no fluid test set, even "Water" gets no properties at all, and one line is logged. The
    // log argument may be left out, as the calls above do.
    EXPECT_TRUE(PbsProperties("Water", Kind(0), nullptr, false, &log).empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "HlmsPbs2 pFluidsXml not set!");

    MaterialDesc tree;
    tree.treeWind = true;
    EXPECT_EQ(PbsCasterProperties(tree), (Properties{{"tree_wind", 1}}));
    EXPECT_EQ(UnlitProperties("ed_RoadDens"), (Properties{{"ed_RoadDens", 1}}));
    // The name must match in full: one more character and the property is gone.
    EXPECT_TRUE(UnlitProperties("ed_RoadDens2").empty());
    EXPECT_EQ(UnlitProperties("DebugLinesGenerated"), (Properties{{"unlit_vertex_colour", 1}}));
    // The defines come out sorted by name, whatever order they were given in: water goes in first
    // here and refract is written first.
    EXPECT_EQ(ShaderDefines({{"water", 1}, {"refract", 1}}), "refract=1,water=1");
}

TEST(MaterialKinds, ExtraKeysAreWrittenInOrder)
{
    MaterialDesc d = Kind(MaterialDesc::FLUID);
    d.treeWind = true;
    // The text starts with a comma because it continues a JSON object that already has a key.
    // "reflect" is written because of the second argument; d.reflect has not been set at this
    // point.
    EXPECT_EQ(ExtraKeysText(d, true), ",\n\t\t\t\"fluid\" : true,\n\t\t\t\"tree_wind\" : true,\n\t\t\t\"reflect\" : true");
    d.reflect = true;  // a material that does not hold the cubemap now does not save it
    EXPECT_EQ(ExtraKeysText(Kind(MaterialDesc::PAINT), false), ",\n\t\t\t\"paint\" : true");
}

TEST(MaterialKinds, FluidWithoutWaveValuesIsAllZero)
{
    MaterialDesc d;
    float bump = 1.f;
    std::vector<std::string> log;
    // The kind is set although the call returns false, so false does not mean that d was left
    // untouched.
    EXPECT_FALSE(ApplyCreationParams({{"fluid", ""}}, "[Hash 0x0000002a]", d, bump, log));
    EXPECT_EQ(d.type, MaterialDesc::FLUID);
    EXPECT_EQ(d.detailOffsetScale[0], (MaterialDesc::Colour{0, 0, 0, 0}));
    // The last two components are 1 even without wave values, the same as in the default vector of
    // the next test.
    EXPECT_EQ(d.detailOffsetScale[1], (MaterialDesc::Colour{0, 0, 1, 1}));
    EXPECT_EQ(d.diffuse[0], 0.f);
    EXPECT_EQ(d.diffuse[3], 0.f);  // transparency from the absent refract colour
    EXPECT_EQ(d.fresnelColour[0], 0.f);
    EXPECT_EQ(d.refractionStrength, 0.f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "db2 .mat fluid [Hash 0x0000002a]");
}

TEST(MaterialKinds, FluidWaveValuesAndDefaults)
{
    MaterialDesc d;
    // Starts at a value other than 0, so the 0 checked below proves that the call wrote it.
    float bump = 1.f;
    std::vector<std::string> log;
    const ParamList p{{"choppyness_scale", "0.2 2"}, {"bigWaves", "bad"}, {"bump", "2 0 0.5"},
                      {"colour", "1 1 1 1"},     {"reflectColour", "1 0.5 0 1"}, {"bump_scale", "x"},
                      {"reflect", ""}};
    // No parameter in p names a kind. The call returns true here, unlike the calls with just a
    // fluid key or with paint.
    EXPECT_TRUE(ApplyCreationParams(p, "h", d, bump, log));
    EXPECT_EQ(bump, 0.f);  // unparseable bump_scale
    EXPECT_EQ(d.detailOffsetScale[1], (MaterialDesc::Colour{0.3f, 0.3f, 1, 1}));  // default of the bad vector
    // From "0.2 2": the 0.2 lands in the second component and the 2 fills both the third and the
    // fourth.
    EXPECT_EQ(d.detailOffsetScale[2], (MaterialDesc::Colour{0, 0.2f, 2, 2}));
    EXPECT_EQ(d.refractionStrength, 0.5f);
    EXPECT_EQ(d.diffuse[3], 1.f);  // colour w set: opaque
    EXPECT_FLOAT_EQ(d.fresnelColour[1], 0.15f);
    EXPECT_EQ(log.front(), "db2 .mat reflect h");

    MaterialDesc paint;
    EXPECT_FALSE(ApplyCreationParams({{"paint", ""}, {"grass", ""}}, "h", paint, bump, log));
    EXPECT_EQ(paint.type, MaterialDesc::PAINT);  // nothing further is read
}
