/*
 * Tests how a terrain's layer settings, the material presets and the user's options become one
 * terrain material description. The Layers fixture holds all the inputs, and its Make builds a new
 * description from their current state, so a test changes an input and calls Make again to see the
 * effect. Which texture files exist is decided by a set of names, so no real images are needed.
 * Covered are the choice of specular map, tiling, the triplanar switches, preset values and the
 * reflection cubemap.
 */
#include "LogCapture.h"
#include "Terra/TerraLayerMaterial.h"
#include "common/data/PresetsXml.h"
#include "common/scene/TerrainData.h"
#include <gtest/gtest.h>
#include <set>

using D = vl::TerraDatablockDesc;

namespace
{
// Two layers: grass, which is not in the presets, and rock, which is triplanar and has a
// reflective preset. Tests rely on this difference to see both the preset values and the defaults.
struct Layers
{
    vl::TerrainData td;
    vl::PresetsXml presets;
    std::set<std::string> files;  // in the texture folder
    vl::TerraLayerInputs in;

    Layers()
    {
        td.fTerWorldSize = 1024.f;
        for (int i = 0; i < 2; ++i) td.layersAll[i].on = true;
        td.layersAll[0].texFile = "grass_d.png", td.layersAll[0].texNorm = "grass_n.png";
        td.layersAll[0].tiling = 8.f;
        td.layersAll[1].texFile = "rock.jpg", td.layersAll[1].texNorm = "rock_n.jpg";
        td.layersAll[1].tiling = 4.f, td.layersAll[1].triplanar = true;
        td.clrDiff = Ogre::Vector3(0.5f, 1.f, 1.f);
        td.UpdateLayers();
        vl::PTer rock;
        rock.texFile = "rock.jpg", rock.rough = 0.7f, rock.metal = 0.1f, rock.reflect = true;
        presets.ter.Add(rock, rock.texFile);
        in.texDir = "/t/";
        in.presets = &presets;
        // The lambda holds this, so it sees later changes to files. A copy of the object would
        // still look into the original's set.
        in.exists = [this](const std::string& p) { return files.count(p) > 0; };
    }
    D Make(int k = 0) { return vl::MakeTerraLayerDesc(td, k, in); }
};
}  // namespace

TEST(TerraLayerMaterial, SpecularMapSource)
{
    struct Case
    {
        std::set<std::string> files;
        const char* want;
    } cases[] = {
        {{"grass_s.png", "grass_d.png"}, "grass_s.png"},  // from the diffuse name
        {{"grass_d.png"}, "grass_d.png"},                 // none: the diffuse itself
        {{}, "grass_d.png"},
    };
    // The specular name is grass_d with _d turned into _s, and it is used only if that file
    // exists. Otherwise the diffuse name comes back, even when that is not among the files either.
    for (const Case& c : cases)
    {
        auto exists = [&](const std::string& f) { return c.files.count(f) > 0; };
        EXPECT_EQ(vl::LayerSpecularName("grass_d.png", "grass_n.png", exists), c.want);
    }
    // mud.jpg has no _d to replace, so the name has to come from the normal map: mud_n.jpg gives
    // mud_s.jpg.
    auto fromNormal = [](const std::string& f) { return f == "mud_s.jpg"; };
    EXPECT_EQ(vl::LayerSpecularName("mud.jpg", "mud_n.jpg", fromNormal), "mud_s.jpg");
}

TEST(TerraLayerMaterial, DetailsTilingAndSpecularSlots)
{
    Layers l;
    // The names carry the /t/ prefix because the lookup is made with texDir in front, while the
    // description keeps the bare names. rock_s.jpg is there for layer 1, grass_s.png is missing
    // for layer 0.
    l.files = {"/t/grass_d.png", "/t/rock_s.jpg"};
    const D d = l.Make();
    EXPECT_EQ(d.textures[D::DETAIL0].name, "grass_d.png");
    // A layer's slot is the first slot of its kind plus the layer number, so + 1 is the rock layer
    // here and + 2 below has to stay empty.
    EXPECT_EQ(d.textures[D::DETAIL0_NM + 1].name, "rock_n.jpg");
    EXPECT_EQ(d.textures[D::METALNESS0].name, "grass_d.png") << "no grass_s: the diffuse itself";
    EXPECT_EQ(d.textures[D::METALNESS0 + 1].name, "rock_s.jpg");
    EXPECT_FALSE(d.hasTexture(D::DETAIL0 + 2));
    EXPECT_EQ(d.brdf, 0x20000002u);
    // One bit per layer: bit 1 is set for layer 1 and bit 0 is clear for the grass.
    EXPECT_EQ(d.triplanarLayers, 0b10) << "only the rock layer is triplanar";
    EXPECT_EQ(d.detailFilter, 1);
    l.in.opt.texFilter = 0;
    EXPECT_EQ(l.Make().detailFilter, 0) << "the user's bilinear";
}

TEST(TerraLayerMaterial, TriplanarSwitchesFromTheSettings)
{
    // Each step of terTripl adds a map to those before it: 1 is diffuse, 2 adds metalness and 3
    // adds normals. With triplHoriz at 0, only terrain 0 may use them, so k = 1 gets none even at
    // 3.
    struct Case
    {
        int terTripl, k;
        bool diffuse, metal, normal;
    } cases[] = {
        {0, 0, false, false, false}, {1, 0, true, false, false}, {2, 0, true, true, false},
        {3, 0, true, true, true},    {3, 1, false, false, false},  // beyond tripl_horiz
    };
    for (const Case& c : cases)
    {
        Layers l;
        l.in.opt.terTripl = c.terTripl, l.in.opt.triplHoriz = 0;
        const D d = l.Make(c.k);
        EXPECT_EQ(d.triplanar[D::TRI_DIFFUSE], c.diffuse) << c.terTripl << " " << c.k;
        EXPECT_EQ(d.triplanar[D::TRI_METALNESS], c.metal) << c.terTripl << " " << c.k;
        EXPECT_EQ(d.triplanar[D::TRI_NORMAL], c.normal) << c.terTripl << " " << c.k;
        // Tiling is 8 units. Plain mapping runs over the whole terrain, so it repeats 1024 / 8 =
        // 128 times; triplanar mapping scales by 1 / 8 per unit. Layer 0 is not the triplanar
        // layer, yet its scale changes too, so the scale follows the material's diffuse switch and
        // not the layer's own flag.
        const std::array<float, 4> want =
            c.diffuse ? std::array<float, 4>{0.499f, 0.499f, 1.f / 8, 1.f / 8}
                      : std::array<float, 4>{0, 0, 1024.f / 8, 1024.f / 8};
        EXPECT_EQ(d.offsetScale[0], want) << c.terTripl << " " << c.k;
    }
}

TEST(TerraLayerMaterial, PresetValuesAndReflection)
{
    // Has to exist before Make runs, as the lines checked below are logged during that call.
    LogCapture log;
    Layers l;
    l.in.reflection = "ReflectionCube";
    const D d = l.Make();
    EXPECT_FLOAT_EQ(d.roughness[1], 0.7f);
    EXPECT_FLOAT_EQ(d.metalness[1], 0.1f);
    // A layer without a preset falls back to roughness 1 and is only logged as missing; the
    // description is still made.
    EXPECT_FLOAT_EQ(d.roughness[0], 1.f) << "grass is not in the presets";
    EXPECT_FLOAT_EQ(d.kD[0], 0.5f * D::kInvPi);
    EXPECT_EQ(d.textures[D::REFLECTION].name, "ReflectionCube") << "reflect 0 with a reflective preset";
    bool missing = false, line = false;
    for (const auto& s : log.lines)
    {
        missing |= s == "Ter mtr error! not in presets: grass_d.png";
        // No files exist in this test, so the specular source in the line is the rock's diffuse
        // texture itself.
        line |= s == "* Ter lay: rock.jpg  _s from: rock.jpg  met:0.10  ro: 0.70  refl";
    }
    EXPECT_TRUE(missing);
    EXPECT_TRUE(line);

    // -1 turns the reflection off even with a reflective preset. 0 leaves it to the presets, but
    // an empty cubemap name still gives no texture.
    l.td.reflect = -1;
    EXPECT_FALSE(l.Make().hasTexture(D::REFLECTION));
    l.td.reflect = 0, l.in.reflection.clear();
    EXPECT_FALSE(l.Make().hasTexture(D::REFLECTION)) << "no cubemap";
}
