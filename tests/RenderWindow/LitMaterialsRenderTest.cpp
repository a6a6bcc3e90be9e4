#include "RenderScene.h"
#include "Shot.h"
#include "common/settings/CarPaint.h"
#include "render/CarPaintLook.h"
#include "render/HlmsPbs.h"
#include "render/PbsListener.h"
#include "render/Views.h"
#include <OgreHardwarePixelBuffer.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace vl::render;

namespace
{
// A terrain shadow map of one texel colour over the whole test ground
// (3000 x 3000 around the origin), heights as shares of 1000 units.
class MapListener : public PbsListener
{
public:
    explicit MapListener(std::array<uint8_t, 4> texel)
    {
        auto& tm = Ogre::TextureManager::getSingleton();
        name = "TestTerraShadow" + std::to_string(++count);
        auto tex = tm.createManual(name, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, 4, 4, 0, Ogre::PF_BYTE_RGBA);
        std::vector<uint8_t> px(4 * 4 * 4);
        for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], texel.data(), 4);
        tex->getBuffer()->blitFromMemory(Ogre::PixelBox(4, 4, 1, Ogre::PF_BYTE_RGBA, px.data()));
    }
    void preparePassHash(bool caster, Properties& p) const override
    {
        if (!caster) p["terra_enabled"] = 1, p["z_up"] = 0;
    }
    int passTextureCount(bool caster, const Properties& p) const override
    {
        return !caster && p.count("terra_enabled") ? 1 : 0;
    }
    size_t passBufferBytes(bool caster) const override { return caster ? 0 : 8 * sizeof(float); }
    float* writePassBuffer(bool caster, float* out) const override
    {
        if (caster) return out;
        const float inv = 1.f / 3000.f, invH = 1.f / 1000.f;
        const float d[8] = {1500.f * inv, 0.f, 1500.f * inv, 1.f, inv, invH, inv, 1.f};
        return std::copy(d, d + 8, out);
    }
    std::string passTextureName(bool caster) const override { return caster ? "" : name; }

private:
    std::string name;
    static inline int count = 0;
};

struct Fixture
{
    RenderScene s;
    Views views{s.sm, s.window};
    HlmsPbs* pbs;
    explicit Fixture(const std::string& name) : s(RenderScene::OutDir(name), 480, 270)
    {
        pbs = static_cast<HlmsPbs*>(s.hlms->GetHlms(HLMS_PBS));
        ViewOptions o;
        o.viewDist = 5000.f;
        views.CreateWorkspaces(o);
        const CameraRec& c = views.ViewCameras()[0];
        c.node->setPosition(120, 220, 420);
        c.node->lookAt(Ogre::Vector3(40, 20, 60), Ogre::Node::TS_WORLD);
    }
    Shot Render(const std::string& file)
    {
        s.Frame();
        s.Save(file);
        return Shot::Grab(s.window);
    }
};

int Sum(const Shot& s)
{
    long long t = 0;
    for (size_t i = 0; i < s.rgba.size(); i += 4) t += s.rgba[i] + s.rgba[i + 1] + s.rgba[i + 2];
    return int(t / (s.w * s.h));
}
}  // namespace

// Look at terra_none.png, terra_fill.png and terra_shadow.png: the terrain's
// constant map changes nothing; a map that marks the ground as shaded by the
// terrain darkens the sunlit objects and ground, and copies made before.
TEST(LitMaterialsRender, TerrainShadowMapReachesEveryLitMaterial)
{
    Fixture f("terrashadow");
    // A copy made before the listener, as cars copy their paint.
    Ogre::MaterialPtr copy = Ogre::MaterialManager::getSingleton().getByName("vl/TestPaint")->clone("vl/TestPaintCopy");
    f.s.Add(Ogre::SceneManager::PT_CUBE, "vl/TestPaintCopy", {0.f, 30.f, 220.f}, 0.6f);
    const Shot none = f.Render("terra_none.png");

    MapListener fill({100, 47, 104, 89});  // the terrain's constant fill
    f.pbs->SetListener(&fill);
    const Shot filled = f.Render("terra_fill.png");
    EXPECT_EQ(filled.rgba, none.rgba) << "the constant fill leaves the sun";

    MapListener shade({64, 255, 0, 255});  // a quarter of the sun below 1000 units
    f.pbs->SetListener(&shade);
    const Shot shaded = f.Render("terra_shadow.png");
    EXPECT_LT(Sum(shaded), Sum(none) - 20);
    // The copy, in the lower middle of the view, is darker too.
    EXPECT_LT(shaded.MeanLuma(0.4f, 0.75f, 0.6f, 0.95f), none.MeanLuma(0.4f, 0.75f, 0.6f, 0.95f) - 0.05f);
    for (const char* m : {"vl/TestPaint", "vl/TestPaintCopy", "vl/TestGround"})
    {
        const Ogre::Pass* p = Ogre::MaterialManager::getSingleton().getByName(m)->getTechnique(0)->getPass(0);
        const Ogre::TextureUnitState* tu = p->getTextureUnitState(HlmsPbs::TerrainShadowUnitName);
        ASSERT_TRUE(tu) << m;
        EXPECT_EQ(tu->getTextureName(), shade.passTextureName(false)) << m;
    }
    // Materials made after the listener get it as well.
    f.pbs->CreateDatablock("vl/Later", MaterialDesc{}, Ogre::RGN_DEFAULT);
    const Ogre::Pass* later = Ogre::MaterialManager::getSingleton().getByName("vl/Later")->getTechnique(0)->getPass(0);
    EXPECT_EQ(later->getTextureUnitState(HlmsPbs::TerrainShadowUnitName)->getTextureName(), shade.passTextureName(false));
    EXPECT_EQ(f.pbs->ListenerProperties(), (Properties{{"terra_enabled", 1}, {"z_up", 0}}));

    f.pbs->SetListener(nullptr);  // the terrain goes
    EXPECT_EQ(f.Render("terra_gone.png").rgba, none.rgba);
    EXPECT_TRUE(f.pbs->ListenerProperties().empty());
}

// Look at grass_lit.png and grass_shaded.png: grass is lit in its vertex program as
// the ground under it, whatever its mesh's normals, and the terrain's shadow map
// reaches it there: the sphere's top and bottom are alike, and darker in the shade.
TEST(LitMaterialsRender, GrassIsLitAsTheGroundAndTakesTheTerrainShadow)
{
    Fixture f("grasslight");
    MaterialDesc d;
    d.type = MaterialDesc::GRASS;
    d.diffuse = {0.3f, 0.5f, 0.2f, 1.f}, d.roughness = 0.9f;
    f.pbs->CreateDatablock("kind_grass_lit", d, Ogre::RGN_DEFAULT);
    f.s.Add(Ogre::SceneManager::PT_SPHERE, "kind_grass_lit", {0.f, 30.f, 220.f}, 0.6f);
    const Shot lit = f.Render("grass_lit.png");
    // the sphere stands in the lower left, about 0.26 .. 0.38 across, 0.63 .. 0.89 down
    const float top = lit.MeanLuma(0.29f, 0.67f, 0.35f, 0.71f), bottom = lit.MeanLuma(0.29f, 0.81f, 0.35f, 0.85f);
    EXPECT_GT(top, 0.15f);
    EXPECT_LT(top, 0.9f);
    EXPECT_NEAR(top, bottom, 0.03f) << "no shading by the sphere's normals";

    MapListener shade({64, 255, 0, 255});  // a quarter of the sun below 1000 units
    f.pbs->SetListener(&shade);
    const Shot shaded = f.Render("grass_shaded.png");
    EXPECT_LT(shaded.MeanLuma(0.29f, 0.67f, 0.35f, 0.71f), top - 0.05f);
    f.pbs->SetListener(nullptr);
}

TEST(LitMaterialsRender, FluidsTableMakesListedMaterialsWater)
{
    Fixture f("fluidstable");
    MaterialDesc plain;
    f.pbs->CreateDatablock("Lake", plain, Ogre::RGN_DEFAULT);
    f.pbs->CreateDatablock("River_x", plain, Ogre::RGN_DEFAULT);
    // no shadow maps here: every program is made without their lookups
    EXPECT_EQ(f.pbs->DefinesOf("Lake"), "no_shadow_maps=1");
    f.pbs->SetFluids([](const std::string& n) { return n == "Lake" || n == "River_x"; }, true);
    EXPECT_EQ(f.pbs->DefinesOf("Lake"), "no_shadow_maps=1,refract=1,water=1");
    EXPECT_EQ(f.pbs->DefinesOf("River_x"), "no_shadow_maps=1,refract=1,river=1");
    const Ogre::Pass* p = Ogre::MaterialManager::getSingleton().getByName("Lake")->getTechnique(0)->getPass(0);
    EXPECT_EQ(p->getFragmentProgramName(), f.pbs->FragmentProgram("no_shadow_maps=1,refract=1,water=1"));
    f.s.Add(Ogre::SceneManager::PT_PLANE, "Lake", {0.f, 5.f, 150.f}, 2.f)->getParentSceneNode()->pitch(Ogre::Degree(-90));
    f.Render("fluids.png");  // the water programs compile and draw
    EXPECT_GT(Shot::Grab(f.s.window).MeanLuma(0, 0, 1, 1), 0.1f);
}

TEST(LitMaterialsRender, CreationParamsCopiesAndReflectiveSet)
{
    Fixture f("matparams");
    HlmsPbs& pbs = *f.pbs;
    pbs.CreateDatablock("Sea", ParamList{{"fluid", ""}, {"reflect", ""}, {"bigWaves", "0.5 0.25"}}, Ogre::RGN_DEFAULT);
    ASSERT_TRUE(pbs.GetDesc("Sea"));
    EXPECT_EQ(pbs.GetDesc("Sea")->type, MaterialDesc::FLUID);
    EXPECT_EQ(pbs.GetDesc("Sea")->detailOffsetScale[1], (MaterialDesc::Colour{0.5f, 0.25f, 1, 1}));
    EXPECT_TRUE(pbs.Reflective().count("Sea"));
    EXPECT_NE(pbs.DefinesOf("Sea").find("env_reflect=1"), std::string::npos);

    // A copy keeps the base material only.
    pbs.CreateDatablock("Paint", ParamList{{"paint", ""}, {"reflect", ""}}, Ogre::RGN_DEFAULT);
    ASSERT_TRUE(pbs.CloneDatablock("Paint", "Paint2"));
    EXPECT_EQ(pbs.GetDesc("Paint2")->type, MaterialDesc::PLAIN);
    EXPECT_FALSE(pbs.Reflective().count("Paint2"));
    EXPECT_FALSE(pbs.CloneDatablock("NoSuch", "X"));

    // Saving while the cubemap is bound writes "reflect", the material keeps the cubemap.
    EXPECT_EQ(pbs.SaveJson("Paint").find("reflect"), std::string::npos) << "no cubemap yet";
    Ogre::TextureManager::getSingleton().createManual("TestCube", Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_CUBE_MAP, 4, 4, 0,
                                                      Ogre::PF_BYTE_RGBA);
    pbs.BindReflectionCube("TestCube");
    const std::string text = pbs.SaveJson("Paint");
    EXPECT_NE(text.find("\"paint\" : true,\n\t\t\t\"reflect\" : true"), std::string::npos) << text;
    const Ogre::Pass* p = Ogre::MaterialManager::getSingleton().getByName("Paint")->getTechnique(0)->getPass(0);
    EXPECT_EQ(p->getTextureUnitState("vl/fixed/env")->getTextureName(), "TestCube");
    EXPECT_EQ(pbs.SaveJson("Paint2").find("reflect"), std::string::npos);

    pbs.DestroyDatablock("Sea");
    EXPECT_FALSE(pbs.Reflective().count("Sea"));
    EXPECT_FALSE(pbs.HasDatablock("Sea"));
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().getByName("Sea"));
}

// Every kind's programs compile and draw (a shader fault shows as a compile error).
TEST(LitMaterialsRender, EveryKindCompilesAndDraws)
{
    Fixture f("kinds");
    struct
    {
        const char* name;
        int type;
        bool wind;
    } cases[] = {
        {"kind_paint", MaterialDesc::PAINT, false}, {"kind_grass", MaterialDesc::GRASS, true},
        {"kind_particle", MaterialDesc::PARTICLE, false}, {"sky/kind", MaterialDesc::PLAIN, false},
        {"road_ter_kind", MaterialDesc::PLAIN, false}, {"River_kind", MaterialDesc::FLUID, false},
        {"kind_tree", MaterialDesc::PLAIN, true},
    };
    f.pbs->SetFluids([](const std::string&) { return false; }, true);
    float x = -300.f;
    for (const auto& c : cases)
    {
        MaterialDesc d;
        d.type = c.type, d.treeWind = c.wind;
        f.pbs->CreateDatablock(c.name, d, Ogre::RGN_DEFAULT);
        f.s.Add(Ogre::SceneManager::PT_SPHERE, c.name, {x, 40.f, 200.f}, 0.4f);
        x += 100.f;
    }
    f.Render("kinds.png");
    auto& hm = Ogre::HighLevelGpuProgramManager::getSingleton();
    for (const auto& c : cases)
    {
        const Ogre::Pass* p = Ogre::MaterialManager::getSingleton().getByName(c.name)->getTechnique(0)->getPass(0);
        for (const std::string& prog : {p->getVertexProgramName(), p->getFragmentProgramName()})
        {
            auto g = hm.getByName(prog, Ogre::RGN_DEFAULT);
            ASSERT_TRUE(g) << prog;
            EXPECT_FALSE(g->hasCompileError()) << c.name << ": " << prog;
            EXPECT_TRUE(g->isLoaded()) << c.name << ": " << prog;
        }
    }
}

// Look at bump_flat.png and bump_on.png: a material's normal map bends its lit surface
// by the map's weight (none at 0), and the programs with the map compile.
TEST(LitMaterialsRender, ANormalMapBendsTheSurfaceByItsWeight)
{
    Fixture f("bump");
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(std::string(VL_SOURCE_DIR) + "/data/textures/terrain",
                                                                   "FileSystem", Ogre::RGN_DEFAULT);
    MaterialDesc d;
    d.normalMap.texture = "rock_n.tga";
    d.normalWeight = 0.f;
    f.pbs->CreateDatablock("bumped", d, Ogre::RGN_DEFAULT);
    f.s.Add(Ogre::SceneManager::PT_CUBE, "bumped", {40.f, 40.f, 60.f}, 1.5f);
    const Shot flat = f.Render("bump_flat.png");
    d.normalWeight = 3.f;
    f.pbs->UpdateDatablock("bumped", d);
    const Shot bumped = f.Render("bump_on.png");

    const Ogre::Pass* p = Ogre::MaterialManager::getSingleton().getByName("bumped")->getTechnique(0)->getPass(0);
    EXPECT_NE(p->getFragmentProgramName().find("normal_map"), std::string::npos);
    auto g = Ogre::HighLevelGpuProgramManager::getSingleton().getByName(p->getFragmentProgramName(), Ogre::RGN_DEFAULT);
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->hasCompileError());
    int changed = 0;
    for (int y = 0; y < flat.h; ++y)
        for (int x = 0; x < flat.w; ++x) changed += std::abs(flat.Luma(x, y) - bumped.Luma(x, y)) > 0.03f;
    EXPECT_GT(changed, flat.w * flat.h / 100) << "the weight moves the light on the box";
}

namespace
{
// A material system whose fragment program has an error, as an edit in progress leaves a
// shipped one: its materials are drawn plain by the shader generator.
class BrokenHlms : public Hlms
{
public:
    explicit BrokenHlms(const std::string& folder) : Hlms(HlmsType(5), "Broken", "BrokenTest")
    {
        const std::string shipped = std::string(VL_SOURCE_DIR) + "/data/materials/Unlit/GLSL/";
        std::filesystem::copy_file(shipped + "vl_unlit.vert", folder + "/vl_brokentest.vert",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder + "/vl_brokentest.frag") << "#version 330\nout vec4 c;\nvoid main() { c = vec4(1.0) }\n";
        auto& rgm = Ogre::ResourceGroupManager::getSingleton();
        rgm.addResourceLocation(folder, "FileSystem", Ogre::RGN_DEFAULT);
        // the shader generator's own library, as the game's resource list names it
        for (const char* lib : {"/RTShaderLib/GLSL", "/RTShaderLib/materials"})
            rgm.addResourceLocation(std::string(VL_OGRE_MEDIA_DIR) + lib, "FileSystem", Ogre::RGN_DEFAULT);
        rgm.addResourceLocation(std::string(VL_OGRE_MEDIA_DIR) + "/ShadowVolume", "FileSystem", Ogre::RGN_INTERNAL);
        CreatePrograms(Ogre::RGN_DEFAULT);
    }

protected:
    void ApplyParams(Ogre::Pass&, const MaterialDesc&) const override {}
    void SetDefaultParams(Ogre::GpuProgramParametersSharedPtr, Ogre::GpuProgramParametersSharedPtr) const override {}
};

// The mean colour of the window's middle ninth.
Ogre::ColourValue Middle(const Shot& s)
{
    Ogre::ColourValue sum(0.f, 0.f, 0.f, 0.f);
    int n = 0;
    for (int y = s.h / 3; y < s.h * 2 / 3; ++y)
        for (int x = s.w / 3; x < s.w * 2 / 3; ++x, ++n)
            sum += Ogre::ColourValue(s.At(x, y)[0] / 255.f, s.At(x, y)[1] / 255.f, s.At(x, y)[2] / 255.f);
    return n ? sum / float(n) : sum;
}
}  // namespace

// Look at plain_red.png and plain_blue.png: a paint on a material whose programs did not
// compile reaches the plain technique that draws it, also once the shader generator has
// made its copy of it (a car's paint chosen during a race), in the paint's colour and not
// the fixed lighting's flat grey.
TEST(LitMaterialsRender, APaintReachesThePlainTechniqueOfAMaterialWhoseProgramsFailed)
{
    Fixture f("plain");
    BrokenHlms broken(f.s.dir);
    MaterialDesc d = *f.pbs->GetDesc("vl/TestPaint");
    d.type = MaterialDesc::PAINT;
    CarPaint red;
    red.type = 0, red.gloss = 0.5f, red.clr[0] = {0.f, 1.f, 0.9f};
    ApplyCarPaint(red, d);
    const Ogre::MaterialPtr mat = broken.CreateDatablock("plainPaint", d, Ogre::RGN_DEFAULT);
    ASSERT_EQ(mat->getNumTechniques(), 2u) << "the failed one and the plain one";
    // A box that fills the middle of the view.
    const CameraRec& c = f.views.ViewCameras()[0];
    const Ogre::Vector3 eye = c.node->getPosition(), dir = (Ogre::Vector3(40, 20, 60) - eye).normalisedCopy();
    f.s.Add(Ogre::SceneManager::PT_CUBE, "plainPaint", eye + dir * 150.f, 0.6f);

    const Ogre::ColourValue first = Middle(f.Render("plain_red.png"));
    EXPECT_GT(first.r, 0.15f);
    EXPECT_GT(first.r, 2.f * first.g);
    EXPECT_GT(first.r, 2.f * first.b);

    CarPaint blue = red;
    blue.clr[0] = {1.f / 3.f, 1.f, 0.9f};
    ApplyCarPaint(blue, d);
    EXPECT_EQ(broken.UpdateDatablock("plainPaint", d), mat) << "kept, programs and all";
    const Ogre::ColourValue second = Middle(f.Render("plain_blue.png"));
    EXPECT_GT(second.b, 0.15f);
    EXPECT_GT(second.b, 2.f * second.r);
    EXPECT_GT(second.b, 2.f * second.g);
    // Every technique that draws it without our programs carries the paint's colour.
    const MaterialDesc::Colour want = PlainColour(d);
    int plain = 0;
    for (const Ogre::Technique* t : mat->getTechniques())
    {
        const Ogre::Pass* p = t->getPass(0);
        if (t == mat->getTechnique(0)) continue;
        ++plain;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(p->getDiffuse()[i], want[size_t(i)]) << t->getSchemeName() << " " << i;
            EXPECT_FLOAT_EQ(p->getAmbient()[i], want[size_t(i)]) << t->getSchemeName() << " " << i;
        }
    }
    EXPECT_EQ(plain, 2) << "the plain technique and the shader generator's copy of it";
}
