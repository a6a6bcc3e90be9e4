#include "render/MaterialJson.h"
#include "render/MaterialTweakDesc.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>

using namespace vl::render;

namespace
{
MaterialDesc Sample()
{
    MaterialDesc d;
    d.diffuse = {0.1f, 0.2f, 0.3f, 0.6f};
    d.specular = {0.7f, 0.8f, 0.9f, 1.f};
    d.roughness = 0.35f;
    d.metalness = 0.25f;
    d.fresnelColour = {0.05f, 0.1f, 0.15f, 1.f};
    d.fresnel = 0.1f;
    d.diffuseMap.texture = "rock.png";
    d.diffuseMap.sampler.filter = SamplerDesc::LINEAR;
    d.diffuseMap.sampler.address = SamplerDesc::CLAMP;
    d.normalMap.texture = "rock_n.png";
    d.normalWeight = 2.5f;
    d.macro.cull = MacroDesc::CULL_NONE;
    d.blend = BlendDesc{"src_alpha", "one_minus_src_alpha"};
    d.alphaTest = 0.5f;
    d.type = MaterialDesc::FLUID;
    d.reflect = true;
    d.detailOffsetScale[2] = {0.3f, 1.f / 3.f, 2.f, -0.5f};
    return d;
}
std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}
} // namespace

TEST(MaterialTweakDesc, SavedMaterialsReadBackAsTheyWere)
{
    MaterialDesc plain;
    // The editor's save: "reflect" goes with a material that holds the cubemap.
    const std::string text = PbsMaterialsJson({{"Lake", Sample(), true}, {"Plain", plain, false}});
    const MaterialJsonResult r = ParseMaterialJson(text);
    ASSERT_TRUE(r.error.empty()) << r.error << "\n" << text;
    ASSERT_EQ(r.materials.size(), 2u);
    const MaterialDesc& a = r.materials[0].desc;
    const MaterialDesc s = Sample();
    EXPECT_EQ(r.materials[0].name, "Lake");
    EXPECT_EQ(r.materials[0].type, HLMS_PBS);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(a.diffuse[i], s.diffuse[i]) << i;
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(a.specular[i], s.specular[i]) << i;
    EXPECT_FLOAT_EQ(a.roughness, s.roughness);
    EXPECT_FLOAT_EQ(a.metalness, s.metalness);
    EXPECT_FLOAT_EQ(a.fresnel, s.fresnel);
    EXPECT_EQ(a.diffuseMap.texture, "rock.png");
    EXPECT_EQ(a.diffuseMap.sampler.filter, SamplerDesc::LINEAR);
    EXPECT_EQ(a.diffuseMap.sampler.address, SamplerDesc::CLAMP);
    EXPECT_EQ(a.normalMap.texture, "rock_n.png");
    EXPECT_FLOAT_EQ(a.normalWeight, 2.5f);
    EXPECT_EQ(a.macro.cull, MacroDesc::CULL_NONE);
    EXPECT_FALSE(a.blend.IsOpaque());
    EXPECT_FLOAT_EQ(a.alphaTest, 0.5f);
    EXPECT_EQ(a.type, MaterialDesc::FLUID);
    EXPECT_TRUE(a.reflect);
    // Floats are written so that they read back exactly.
    EXPECT_NE(text.find("0.33333334"), std::string::npos);
    const MaterialDesc& b = r.materials[1].desc;
    EXPECT_TRUE(b.blend.IsOpaque());
    EXPECT_EQ(b.macro.cull, plain.macro.cull);
    EXPECT_EQ(b.type, MaterialDesc::PLAIN);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
}

TEST(MaterialTweakDesc, SlidersWriteTheirChannelsAndKeepWhatTheMaterialLacks)
{
    MaterialDesc d = Sample();
    d.clearCoat = 0.7f;
    d.clearCoatRough = 0.2f;
    vl::MaterialTweak kept;
    kept.clearCoat = 0.8f;
    kept.bumpScale = 3.f;
    kept.user[1] = {1, 2, 3, 4};
    vl::MaterialTweak t = TweakOf(d, kept);
    EXPECT_FLOAT_EQ(t.diffuse[1], 0.2f);
    EXPECT_FLOAT_EQ(t.fresnel[2], 0.15f);
    EXPECT_FLOAT_EQ(t.transp, 0.6f);
    EXPECT_FLOAT_EQ(t.detail[2][1], 1.f / 3.f);
    EXPECT_FLOAT_EQ(t.clearCoat, 0.7f); // the material's lacquer, not the editor's last value
    EXPECT_FLOAT_EQ(t.clearRough, 0.2f);
    EXPECT_FLOAT_EQ(t.bumpScale, 2.5f); // the material's normal map weight, not the editor's last value
    EXPECT_FLOAT_EQ(t.user[1][3], 4.f);

    t.diffuse = {1.f, 0.5f, 0.25f};
    t.rough = 0.9f;
    t.detail[3] = {0.1f, 0.2f, 0.3f, 0.4f};
    t.clearCoat = 0.5f;
    t.clearRough = 0.3f;
    t.bumpScale = 4.f;
    MaterialDesc plain;
    t.transp = 0.5f;
    ApplyTweak(t, plain);
    EXPECT_FLOAT_EQ(plain.clearCoat, 0.5f);
    EXPECT_FLOAT_EQ(plain.clearCoatRough, 0.3f);
    EXPECT_FLOAT_EQ(plain.normalWeight, 4.f);
    EXPECT_FLOAT_EQ(plain.diffuse[0], 1.f);
    EXPECT_FLOAT_EQ(plain.diffuse[2], 0.25f);
    EXPECT_FLOAT_EQ(plain.roughness, 0.9f);
    EXPECT_FLOAT_EQ(plain.detailOffsetScale[3][3], 0.4f);
    EXPECT_FALSE(plain.blend.IsOpaque()); // see-through now blends
    EXPECT_FLOAT_EQ(plain.fresnel, (0.05f + 0.1f + 0.15f) / 3.f);
}

// A paint's user vectors are its look's three colours and mix values, both ways; other
// kinds keep the editor's vectors and give the material none.
TEST(MaterialTweakDesc, PaintsUserVectorsAreItsColours)
{
    vl::MaterialTweak kept;
    kept.user[2] = {9, 9, 9, 9};
    const struct
    {
        int type;
        float user2w;
    } cases[] = {{MaterialDesc::PAINT, 0.7f}, {MaterialDesc::PLAIN, 9.f}, {MaterialDesc::FLUID, 9.f}};
    for (const auto& c : cases)
    {
        MaterialDesc d;
        d.type = c.type;
        vl::MaterialTweak t = TweakOf(d, kept);
        EXPECT_FLOAT_EQ(t.user[2][3], c.user2w) << c.type;
        t.user[0] = {0.9f, 0.1f, 0.2f, 0.6f};
        ApplyTweak(t, d);
        const MaterialDesc::Colour set{0.9f, 0.1f, 0.2f, 0.6f}, own = MaterialDesc().paintColours[0];
        EXPECT_EQ(d.paintColours[0], c.type == MaterialDesc::PAINT ? set : own) << c.type;
    }
}

TEST(MaterialTweakDesc, InfoTextLinesByKindCullAndTextures)
{
    struct Case
    {
        int type;
        MacroDesc::Cull cull;
        const char* kind;
        const char* cullName;
    };
    const Case cases[] = {{MaterialDesc::PLAIN, MacroDesc::CULL_CLOCKWISE, "PBS", "cw"},
                          {MaterialDesc::GRASS, MacroDesc::CULL_NONE, "Tree", "none"},
                          {MaterialDesc::PARTICLE, MacroDesc::CULL_ANTICLOCKWISE, "", "ccw"}};
    for (const Case& c : cases)
    {
        MaterialDesc d;
        d.type = c.type;
        d.macro.cull = c.cull;
        const std::vector<std::string> l = Lines(MaterialInfoText(d, {}, "M", 2));
        ASSERT_GT(l.size(), 10u);
        EXPECT_EQ(l[0], std::string("#C0C0C0Reflect: #E0E0E0no#B0C0D0   Type: #D0E0F0") + c.kind);
        // no textures: the samplers' heading comes right after the textures' one
        EXPECT_EQ(l[1], "#20F020   Textures: #D0FFD0");
        EXPECT_EQ(l[2], "#40D090   Samplers: #C0FFE0");
        bool cullShown = false;
        for (const std::string& s : l)
            if (s.rfind("Depth:  check", 0) == 0)
                cullShown = s.size() >= 6 + std::string(c.cullName).size() &&
                            s.substr(s.size() - std::string(c.cullName).size()) == c.cullName &&
                            s.find("  Cull: ") != std::string::npos;
        EXPECT_TRUE(cullShown) << c.cullName;
    }
    const std::vector<std::string> t = Lines(MaterialInfoText(Sample(), {}, "Lake", 1));
    EXPECT_EQ(t[2], "Diffuse:    rock.png");
    EXPECT_EQ(t[3], "Normal:    rock_n.png");
    EXPECT_EQ(t[4], "#40D090   Samplers: #C0FFE0");
}

// The transparency slider over a material as it was made, moved one way and back: an
// opaque one blends while see-through and is opaque again at 1; a blended one keeps
// its own blending throughout.
TEST(MaterialTweakDesc, TransparencyBackAtOneGivesTheMaterialsOwnBlending)
{
    const BlendDesc opaque, alpha{"src_alpha", "one_minus_src_alpha"}, added{"one", "one"};
    const struct
    {
        BlendDesc own;
        BlendDesc seeThrough; // at 0.4
    } cases[] = {{opaque, alpha}, {alpha, alpha}, {added, added}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.own.src + " " + c.own.dst);
        MaterialDesc d;
        d.blend = c.own;
        vl::MaterialTweak t = TweakOf(d);
        for (const float transp : {0.4f, 0.7f, 1.f, 0.4f, 1.f})
        {
            t.transp = transp;
            MaterialDesc edited = d; // the material as the last edit left it
            ApplyTweak(t, edited, c.own);
            const BlendDesc& want = transp < 1.f ? c.seeThrough : c.own;
            EXPECT_EQ(edited.blend.src, want.src) << transp;
            EXPECT_EQ(edited.blend.dst, want.dst) << transp;
            EXPECT_FLOAT_EQ(edited.diffuse[3], transp);
            d = edited;
        }
    }
}

// What the renderer made of a material is shown as it holds it: the unit's three filters
// and three address modes each, the depth bias, the shadows and the reflection's cube map;
// the alpha test compares at least the threshold. A material without a diffuse texture
// has no sampler lines.
TEST(MaterialTweakDesc, InfoTextShowsWhatTheRendererMade)
{
    MaterialMade made;
    made.minFilter = 3, made.magFilter = 2, made.mipFilter = 1, made.anisotropy = 8.f;
    made.address = {0, 2, 3};
    made.depthBias = 1.5f, made.depthSlope = -2.f;
    made.receiveShadows = false;
    made.reflection = "ReflectCube";
    made.renderables = 7;
    const std::vector<std::string> l = Lines(MaterialInfoText(Sample(), {}, "Lake", made));
    const auto has = [&](const std::string& line) { return std::find(l.begin(), l.end(), line) != l.end(); };
    for (const char* line : {"Reflect:    ReflectCube", "Sampler:  min: anis  mag: lin  mip: point  Aniso: 8",
                             "Texture wrap uvw:  wrap, clamp, border", "#90D0F0Renderables:  7  Hash:  Lake",
                             "Depth:  check 1  write 1  bias 1.5  slope -2  Cull: none",
                             "Two sided:  1  receive shadows:  0", "Alpha test:  6  threshold: 0.5  from tex:  1"})
        EXPECT_TRUE(has(line)) << line;
    // made from the description alone: its own filter, mipmaps linear as the unit sets them
    const std::vector<std::string> own = Lines(MaterialInfoText(Sample(), {}, "Lake", 3));
    EXPECT_NE(std::find(own.begin(), own.end(), "Sampler:  min: lin  mag: lin  mip: lin  Aniso: 4"), own.end());
    MaterialDesc plain;
    plain.alphaTest = 0.f;
    for (const std::string& s : Lines(MaterialInfoText(plain, {}, "P", 0)))
    {
        EXPECT_NE(s.rfind("Sampler:", 0), 0u) << "no texture, no sampler";
        if (s.rfind("Alpha test:", 0) == 0) EXPECT_EQ(s, "Alpha test:  1  threshold: 0  from tex:  1");
    }
}
