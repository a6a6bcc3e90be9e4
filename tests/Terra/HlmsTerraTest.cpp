/*
 * Checks what the terrain gives the material system: its shader folders, the list of linked
 * terrains with their stored indices, and the descriptions it reads from material JSON. The later
 * tests cover PbsTerraShadows, which adds properties, a texture register and buffer floats to a
 * pass so that other objects can receive the terrain's shadow. It adds something only once
 * setTerra has been given a terrain and the pass is not a caster pass, the bool argument being
 * true for caster passes. Each test builds its own objects, so the order of the tests does not
 * matter.
 */
#include "Terra/Hlms/HlmsTerra.h"
#include "Terra/Hlms/PbsTerraShadows.h"
#include "Terra/Terra.h"
#include "render/HlmsManager.h"
#include "TerraFixture.h"
#include <OgreException.h>
#include <gtest/gtest.h>
#include <filesystem>

TEST(HlmsTerra, TypeNameAndShaderPaths)
{
    vl::HlmsTerra h;
    EXPECT_EQ(h.GetType(), vl::render::HLMS_TERRA);
    EXPECT_EQ(h.GetTypeName(), "Terra");
    const std::pair<const char*, const char*> cases[] = {
        {"Direct3D11 Rendering Subsystem", "HLSL"},
        {"Metal Rendering Subsystem", "Metal"},
        {"OpenGL 3+ Rendering Subsystem", "GLSL"},
        {"", "GLSL"},
    };
    // The last case has an empty renderer name and expects the GLSL folders, so an unknown name
    // ends in a usable choice, not an empty path.
    for (const auto& [rs, syntax] : cases)
    {
        std::string data;
        // The stale entry makes the comparison below fail if the call appends to the list instead
        // of replacing it.
        std::vector<std::string> libs{"old"};
        vl::HlmsTerra::defaultShaderPaths(rs, data, libs);
        EXPECT_EQ(data, std::string("materials/Terra/") + syntax);
        EXPECT_EQ(libs, std::vector<std::string>{std::string("materials/Common/") + syntax})
            << "the shared pieces in the same syntax, nothing left from before";
    }
    // the game's folders are there for the renderer it runs on
    std::string data;
    std::vector<std::string> libs;
    vl::HlmsTerra::defaultShaderPaths("OpenGL 3+ Rendering Subsystem", data, libs);
    EXPECT_TRUE(std::filesystem::exists(std::string(VL_SOURCE_DIR) + "/data/" + data + "/vl_terra.vert"));
    EXPECT_TRUE(std::filesystem::exists(std::string(VL_SOURCE_DIR) + "/data/" + libs[0] + "/vl_atmosphere.glsl"));
}

TEST(HlmsTerra, LinkAndUnlinkKeepIndicesTrue)
{
    vl::HlmsTerra h;
    auto a = MakeTerra(16, [](uint32_t, uint32_t) { return 0.f; });
    auto b = MakeTerra(16, [](uint32_t, uint32_t) { return 0.f; });
    auto c = MakeTerra(16, [](uint32_t, uint32_t) { return 0.f; });
    // Links get indices in call order, so a, b and c hold 0, 1 and 2.
    for (Ogre::Terra* t : {a.get(), b.get(), c.get()}) h._linkTerra(t);
    EXPECT_EQ(c->mHlmsTerraIndex, 2u);

    // The list goes from [a, b, c] to [c, b]: c's stored index must change from 2 to 0, or its own
    // unlink later would hit the wrong entry.
    h._unlinkTerra(a.get());  // the last one moves into its place
    ASSERT_EQ(h.GetLinkedTerras().size(), 2u);
    EXPECT_EQ(h.GetLinkedTerras()[0], c.get());
    EXPECT_EQ(c->mHlmsTerraIndex, 0u);
    EXPECT_EQ(a->mHlmsTerraIndex, Ogre::Terra::kNotLinked);

    // The index of a is kNotLinked by now, so a second unlink has to throw before it touches the
    // list.
    EXPECT_THROW(h._unlinkTerra(a.get()), Ogre::InternalErrorException);
    EXPECT_EQ(h.GetLinkedTerras().size(), 2u) << "a failed unlink changes nothing";
    // With [c, b] left, b is itself the last entry, so this covers a removal where no other
    // terrain has to move.
    h._unlinkTerra(b.get());
    h._unlinkTerra(c.get());
    EXPECT_TRUE(h.GetLinkedTerras().empty());
}

TEST(HlmsTerra, MaterialFilesFillItsTerraSection)
{
    vl::render::HlmsManager mgr;
    // The manager takes over the unique_ptr, so h is only a borrowed pointer. The cast holds
    // because the registered object was made as an HlmsTerra on this same line.
    auto* h = static_cast<vl::HlmsTerra*>(mgr.RegisterHlms(std::make_unique<vl::HlmsTerra>()));
    const char* text = R"({"Terra": {"ground": {"detail0": {"diffuse_map": "grass.jpg", "roughness": 0.5},
                                                  "detail_triplanar_diffuse": true}}})";
    EXPECT_EQ(mgr.LoadMaterialJson(text, "t.material.json", "General"), 1);
    const vl::TerraDatablockDesc* d = h->GetDesc("ground");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->textures[vl::TerraDatablockDesc::DETAIL0].name, "grass.jpg");
    EXPECT_FLOAT_EQ(d->roughness[0], 0.5f);
    EXPECT_TRUE(d->triplanar[vl::TerraDatablockDesc::TRI_DIFFUSE]);
    // Text that does not parse is reported by a result of 0, not by an exception leaving the call.
    EXPECT_EQ(mgr.LoadMaterialJson("not json", "bad.material.json", "General"), 0);
}

TEST(PbsTerraShadows, NothingBeforeATerrainOrInCasterPasses)
{
    vl::PbsTerraShadows s;
    vl::TerraPropertyMap props;
    // Without a terrain even a normal pass must leave the map untouched and ask for no buffer
    // space.
    s.preparePassHash(false, props);
    EXPECT_TRUE(props.empty());
    EXPECT_EQ(s.passBufferBytes(false), 0u);

    auto t = MakeTerra(16, [](uint32_t, uint32_t) { return 0.f; });
    s.setTerra(t.get());
    s.preparePassHash(true, props);
    EXPECT_TRUE(props.empty());
    EXPECT_EQ(s.passBufferBytes(true), 0u);
    float buf[8];
    // The call returns the position after the last float written, so getting buf back means
    // nothing was written, in line with the 0 bytes above.
    EXPECT_EQ(s.writePassBuffer(true, buf), buf);
    // The count stays 0 in a caster pass even when the properties claim that a terrain is enabled.
    EXPECT_EQ(s.passTextureCount(true, {{"terra_enabled", 1}}), 0);
}

TEST(PbsTerraShadows, PassPropertiesRegisterAndData)
{
    std::vector<float> flat(size_t(1024) * 1024, 0.f);
    Ogre::Terra t(0, nullptr, nullptr, 11, nullptr, false);
    // The terrain is centred on (0, 100, 0) and measures 1000 by 200 by 1000, so it spans -500 to
    // 500 on x and z and 0 to 200 in height. The expected floats below come from these numbers.
    t.load(1024, 1024, flat, 1024, Ogre::Vector3(0, 100, 0), Ogre::Vector3(1000, 200, 1000), false, false);
    vl::PbsTerraShadows s;
    s.setTerra(&t);

    vl::TerraPropertyMap props{{"hlms_lights_directional_non_caster", 2}, {"set0_texture_slot_end", 9}};
    s.preparePassHash(false, props);
    EXPECT_EQ(props["terra_enabled"], 1);
    EXPECT_EQ(props["z_up"], 0);
    EXPECT_EQ(props["hlms_lights_directional"], 1) << "lights that cast no shadow still get the terrain's";
    // The register is counted back from the end of the texture slots: 9 - 1 = 8, and with planar
    // reflections one more slot is left free, 9 - 2 = 7.
    EXPECT_EQ(s.shadowRegister(false, props), 8);
    props["has_planar_reflections"] = 1;
    EXPECT_EQ(s.shadowRegister(false, props), 7);
    EXPECT_EQ(s.passTextureCount(false, props), 1);

    ASSERT_EQ(s.passBufferBytes(false), 32u);
    float buf[9] = {};
    EXPECT_EQ(s.writePassBuffer(false, buf), buf + 8);
    // The fifth to seventh floats are 1 / size: 1/1000, 1/200 and 1/1000. The first three are the
    // matching offsets: x = -500 gives -500 * 0.001 + 0.5 = 0 and x = 500 gives 1, while height
    // needs no offset because it starts at 0.
    const float want[8] = {0.5f, 0.f, 0.5f, 1.f, 0.001f, 0.005f, 0.001f, 1.f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(buf[i], want[i], 1e-6f) << i;
}
