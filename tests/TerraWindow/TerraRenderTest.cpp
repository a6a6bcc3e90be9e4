#include "TerraScene.h"
#include "render/Atmosphere.h"
#include <OgreHardwarePixelBuffer.h>
#include <OgrePixelFormat.h>
#include <OgreTextureManager.h>
#include <algorithm>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <tuple>

namespace
{
// One folder per test: ctest runs them at once and each writes a heightmap.
std::string OutDir(const std::string& test)
{
    const std::string d = std::string(VL_BIN_DIR) + "/../tests/terra_shots/" + test;
    std::filesystem::create_directories(d);
    return d;
}

struct Shot
{
    int w, h;
    std::vector<uint8_t> rgba;
    Ogre::ColourValue At(int x, int y) const
    {
        const uint8_t* p = &rgba[size_t(y * w + x) * 4];
        return Ogre::ColourValue(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f);
    }
};

Shot Grab(Ogre::RenderWindow* win)
{
    Shot s{int(win->getWidth()), int(win->getHeight()), {}};
    s.rgba.resize(size_t(s.w * s.h * 4));
    Ogre::PixelBox box(uint32_t(s.w), uint32_t(s.h), 1, Ogre::PF_BYTE_RGBA, s.rgba.data());
    win->copyContentsToMemory(box, box);
    return s;
}

// Samples that pass the depth test between Begin and End, counted by the window's GL
// (OGRE's occlusion query only tells whether any did).
class SamplesPassed
{
    using Gen = void (*)(int, unsigned*);
    using Use = void (*)(unsigned, unsigned);
    using Stop = void (*)(unsigned);
    using Get = void (*)(unsigned, unsigned, unsigned*);
    Gen gen = nullptr;
    Use begin = nullptr;
    Stop end = nullptr;
    Get get = nullptr;
    unsigned id = 0;
    static constexpr unsigned kSamplesPassed = 0x8914, kResult = 0x8866;

public:
    SamplesPassed()
    {
        using Proc = void* (*)(const unsigned char*);
        void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
        if (!gl) return;
        auto proc = reinterpret_cast<Proc>(dlsym(gl, "glXGetProcAddressARB"));
        if (!proc) return;
        auto fn = [&](const char* n) { return proc(reinterpret_cast<const unsigned char*>(n)); };
        gen = reinterpret_cast<Gen>(fn("glGenQueries"));
        begin = reinterpret_cast<Use>(fn("glBeginQuery"));
        end = reinterpret_cast<Stop>(fn("glEndQuery"));
        get = reinterpret_cast<Get>(fn("glGetQueryObjectuiv"));
        if (gen) gen(1, &id);
    }
    bool ok() const { return gen && begin && end && get && id; }
    void Begin() { begin(kSamplesPassed, id); }
    unsigned End()
    {
        end(kSamplesPassed);
        unsigned n = 0;
        get(id, kResult, &n);
        return n;
    }
};
}  // namespace

// Look at the saved terra.png: grass on the flats, rock on the ridge, sand
// in the hollows, dirt up high, lit from one side.
TEST(TerraRender, LitBlendedTerrainWithTriplanarRock)
{
    if (!TerraScene::HaveTextures()) GTEST_SKIP() << "run the terrain_textures generator first";
    const std::string out = OutDir("lit");
    TerraScene s(out, 640, 360);
    s.LookFrom(Ogre::Vector3(-150, 220, -520), Ogre::Vector3(120, -20, 0));
    s.Frame();
    s.Frame();
    s.window->writeContentsToFile(out + "/terra.png");
    const Shot shot = Grab(s.window);

    int terrain = 0, greenish = 0, greyish = 0, bright = 0, dark = 0;
    std::set<std::tuple<int, int, int>> hues;
    for (int y = 0; y < shot.h; y += 2)
        for (int x = 0; x < shot.w; x += 2)
        {
            const Ogre::ColourValue c = shot.At(x, y);
            const bool sky = std::abs(c.r - 0.5f) < 0.02f && std::abs(c.b - 0.85f) < 0.02f;
            if (sky) continue;
            ++terrain;
            if (c.g > c.r * 1.05f && c.g > c.b) ++greenish;
            if (std::abs(c.r - c.g) < 0.04f && std::abs(c.g - c.b) < 0.05f) ++greyish;
            const float l = (c.r + c.g + c.b) / 3.f;
            bright += l > 0.45f;
            dark += l < 0.2f;
            hues.insert({int(c.r * 8), int(c.g * 8), int(c.b * 8)});
        }
    const int all = (shot.w / 2) * (shot.h / 2);
    EXPECT_GT(terrain, all / 3) << "the terrain fills much of the view";
    EXPECT_GT(greenish, terrain / 50) << "grass";
    EXPECT_GT(greyish, terrain / 100) << "rock";
    EXPECT_GT(bright, 0) << "lit slopes";
    EXPECT_GT(dark, 0) << "slopes away from the sun";
    EXPECT_GT(hues.size(), 20u) << "layers and lighting vary";
}

// The same view drawn by the shipped programs and by a copy whose vl_terra.frag has an
// error, as an edit in progress leaves it: the ground keeps its shape (as many pixels of
// it) and its colours near the lit ones, grass and rock apart by the blend map, and the
// log names the program and the plain look. Look at the saved plain.png beside terra.png.
TEST(TerraRender, BrokenFragmentProgramDrawsTheGroundPlainInItsLayersColours)
{
    if (!TerraScene::HaveTextures()) GTEST_SKIP() << "run the terrain_textures generator first";
    struct Look
    {
        int terrain = 0, greenish = 0, greyish = 0;
        Ogre::ColourValue mean{0.f, 0.f, 0.f, 0.f};
        std::string log;
    };
    const auto draw = [](Look& l, const std::string& out, const std::string& shaders)
    {
        {  // the scene's log is whole once it is gone
            TerraScene s(out, 320, 180, 1, shaders);
            s.LookFrom(Ogre::Vector3(-150, 220, -520), Ogre::Vector3(120, -20, 0));
            s.Frame();
            s.Frame();
            s.window->writeContentsToFile(out + (shaders.empty() ? "/terra.png" : "/plain.png"));
            const Shot shot = Grab(s.window);
            for (int y = 0; y < shot.h; ++y)
                for (int x = 0; x < shot.w; ++x)
                {
                    const Ogre::ColourValue c = shot.At(x, y);
                    if (std::abs(c.r - 0.5f) < 0.02f && std::abs(c.b - 0.85f) < 0.02f) continue;  // the sky
                    ++l.terrain;
                    l.mean += c;
                    l.greenish += c.g > c.r * 1.05f && c.g > c.b;
                    l.greyish += std::abs(c.r - c.g) < 0.04f && std::abs(c.g - c.b) < 0.05f;
                }
            if (l.terrain) l.mean /= float(l.terrain);
        }
        std::ifstream f(out + "/ogre.log");
        l.log.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    };
    const std::string out = OutDir("plain");
    const std::string broken = out + "/glsl", shipped = std::string(VL_SOURCE_DIR) + "/data/materials/Terra/GLSL";
    std::filesystem::create_directories(broken);
    for (const char* f : {"/vl_terra.vert", "/vl_terra.frag", "/vl_terra_plain.frag"})
        std::filesystem::copy_file(shipped + f, broken + f, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(broken + "/vl_terra.frag", std::ios::app) << "\nvoid broken( {\n";

    Look lit, plain;
    std::filesystem::create_directories(out + "/lit");
    draw(lit, out + "/lit", "");
    draw(plain, out, broken);
    const std::string& log = plain.log;
    EXPECT_EQ(lit.log.find("did not compile"), std::string::npos);
    EXPECT_NE(log.find("!Material ZA3_TerraMtr0: program vl/vl_terra.frag/"), std::string::npos);
    EXPECT_NE(log.find("(vl_terra.frag) did not compile, the ground drawn plain in its layers' mean colours"),
              std::string::npos);
    ASSERT_GT(lit.terrain, 320 * 180 / 3);
    EXPECT_NEAR(plain.terrain, lit.terrain, lit.terrain / 50) << "the same shape";
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(plain.mean[i], lit.mean[i], 0.08f) << "channel " << i;
    EXPECT_GT(plain.greenish, plain.terrain / 50) << "grass";
    EXPECT_GT(plain.greyish, plain.terrain / 100) << "rock";
}

TEST(TerraRender, MovingTheCameraChangesTheCells)
{
    if (!TerraScene::HaveTextures()) GTEST_SKIP() << "run the terrain_textures generator first";
    TerraScene s(OutDir("cells"), 320, 180);
    Ogre::Terra& t = *s.setup->MainTerrain();
    auto cells = [&] {
        std::vector<std::tuple<int, int, uint32_t>> v;
        for (const Ogre::TerrainCell* c : t.getSelectedCells()) v.push_back({c->getGridX(), c->getGridZ(), c->getLodLevel()});
        return v;
    };
    s.LookFrom(Ogre::Vector3(-400, 100, -400), Ogre::Vector3(0, 0, 0));
    s.Frame();
    const auto a = cells();
    const Shot first = Grab(s.window);
    s.LookFrom(Ogre::Vector3(300, 100, 300), Ogre::Vector3(0, 0, 0));
    s.Frame();
    EXPECT_NE(cells(), a);
    EXPECT_NE(Grab(s.window).rgba, first.rgba);

    // Looking away from the terrain's middle: cells behind the camera are not drawn.
    s.LookFrom(Ogre::Vector3(0, 60, 0), Ogre::Vector3(0, 60, -100));
    s.Frame();
    const auto& drawn = t.getDrawnCells();
    EXPECT_FALSE(drawn.empty());
    EXPECT_LT(drawn.size(), t.getSelectedCells().size());
    for (const Ogre::TerrainCell* c : drawn) EXPECT_LT(t.cellBounds(*c).getMinimum().z, 0.f) << "ahead is -z";
}

// The ground shades about the fragments it shows: looking either way along its rows,
// from its edge or from its middle, each cell's strip is drawn from the camera's side,
// so the ground behind a hill fails the depth test before it is shaded instead of being
// drawn over later (drawn the other way, a tenth to a fifth more is shaded here).
TEST(TerraRender, TheGroundBehindAHillIsNotShaded)
{
    if (!TerraScene::HaveTextures()) GTEST_SKIP() << "run the terrain_textures generator first";
    TerraScene s(OutDir("order"), 320, 180);
    SamplesPassed query;
    ASSERT_TRUE(query.ok()) << "the GL of the window counts samples";
    const struct
    {
        const char* what;
        Ogre::Vector3 from, at;
    } cases[] = {
        {"towards -z from the edge", {0, 40, 450}, {0, 0, -350}},
        {"towards +z from the edge", {0, 40, -450}, {0, 0, 350}},
        {"towards -z from the middle", {30, 50, 0}, {30, 0, -500}},
        {"towards +z from the middle", {30, 50, 0}, {30, 0, 500}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        s.LookFrom(c.from, c.at);
        s.Frame();  // the cells for this view
        query.Begin();
        s.Frame();
        const unsigned shaded = query.End();
        const Shot shot = Grab(s.window);
        int ground = 0;
        for (int y = 0; y < shot.h; ++y)
            for (int x = 0; x < shot.w; ++x)
            {
                const Ogre::ColourValue p = shot.At(x, y);
                ground += !(std::abs(p.r - 0.5f) < 0.02f && std::abs(p.b - 0.85f) < 0.02f);  // not sky
            }
        EXPECT_GT(ground, shot.w * shot.h / 3);
        EXPECT_LT(shaded, unsigned(ground) * 105 / 100) << "fragments that passed the depth test, for " << ground
                                                       << " pixels of ground";
    }
}

// The sky's fog reaches the terrain, each of its parts on its own: thick distance fog,
// height fog over ground below its height and the fluid the camera is in each turn the
// far ground their colour.
TEST(TerraRender, TerrainTakesTheAtmosphereFog)
{
    if (!TerraScene::HaveTextures()) GTEST_SKIP() << "run the terrain_textures generator first";
    TerraScene s(OutDir("fog"), 320, 180);
    s.LookFrom(Ogre::Vector3(-150, 220, -520), Ogre::Vector3(120, -20, 0));
    using F4 = vl::render::Float4;
    const struct
    {
        const char* what;
        float density;
        F4 height, fluid;
        F4 colour;
    } cases[] = {
        {"distance fog", 0.05f, {-10000.f, 0.f, 0.f, 0.f}, {-1900.f, 0.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f}},
        {"height fog", 0.f, {10000.f, 50.f, 0.f, 0.f}, {-1900.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 1.f}},
        {"fluid fog", 0.f, {-10000.f, 0.f, 0.f, 0.f}, {1000.f, 0.05f, 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        vl::render::Atmosphere atmo(s.sm);
        atmo.values.fogDensity = c.density;
        atmo.values.fogColour = atmo.values.fogColour2 = {1.f, 0.f, 0.f, 1.f};
        atmo.values.fogHeight = c.height;
        atmo.values.fogColourH = {0.f, 1.f, 0.f, 1.f};
        atmo.values.fluidFog = c.fluid;
        atmo.values.fluidColour = {0.f, 0.f, 1.f, 0.f};
        atmo.Update(s.cam);
        s.Frame();
        const Shot shot = Grab(s.window);
        int fogged = 0, ground = 0;
        for (int y = 0; y < shot.h; y += 4)
            for (int x = 0; x < shot.w; x += 4)
            {
                const Ogre::ColourValue p = shot.At(x, y);
                if (std::abs(p.r - 0.5f) < 0.02f && std::abs(p.b - 0.85f) < 0.02f) continue;  // sky
                ++ground;
                fogged += std::abs(p.r - c.colour[0]) < 0.1f && std::abs(p.g - c.colour[1]) < 0.1f &&
                          std::abs(p.b - c.colour[2]) < 0.1f;
            }
        EXPECT_GT(ground, 0);
        EXPECT_GT(fogged, ground * 3 / 4) << "hundreds of metres into thick fog";
    }
}

// The scene's sun and ambient light the ground: under a red sun with no ambient the
// lit ground turns red, under a blue one blue, and with the sun behind the ground
// only the ambient is left.
TEST(TerraRender, TerrainTakesTheScenesSunAndAmbient)
{
    if (!TerraScene::HaveTextures()) GTEST_SKIP() << "run the terrain_textures generator first";
    TerraScene s(OutDir("sun"), 320, 180);
    s.LookFrom(Ogre::Vector3(-150, 220, -520), Ogre::Vector3(120, -20, 0));
    auto ground = [&](const Ogre::ColourValue& sun, const Ogre::ColourValue& ambient, const Ogre::Vector3& dir)
    {
        s.sun->setDiffuseColour(sun);
        s.sun->getParentSceneNode()->setDirection(dir.normalisedCopy(), Ogre::Node::TS_WORLD);
        s.sm->setAmbientLight(ambient);
        s.Frame();
        const Shot shot = Grab(s.window);
        Ogre::ColourValue sum(0, 0, 0, 0);
        for (int y = shot.h / 2; y < shot.h; y += 3)
            for (int x = 0; x < shot.w; x += 3)
            {
                const Ogre::ColourValue c = shot.At(x, y);
                if (std::abs(c.r - 0.5f) > 0.02f || std::abs(c.b - 0.85f) > 0.02f) sum += c;  // not the sky
            }
        return sum;
    };
    const Ogre::Vector3 down(-0.4f, -0.6f, -0.3f), up(0.4f, 0.6f, 0.3f);
    const float k = TerraScene::GameSunScale;
    const Ogre::ColourValue black(0, 0, 0), red(k, 0, 0), blue(0, 0, k), grey(0.3f, 0.3f, 0.3f);
    const Ogre::ColourValue r = ground(red, black, down), b = ground(blue, black, down);
    EXPECT_GT(r.r, 2.5f * r.b) << "red sun"; // the far ground takes the blue haze
    EXPECT_GT(b.b, 2.5f * b.r) << "blue sun";
    const Ogre::ColourValue behind = ground(red, grey, up), lit = ground(red, grey, down);
    EXPECT_LT(behind.r, 0.7f * lit.r) << "a sun under the ground lights nothing";
    EXPECT_GT(behind.g, 0.f) << "the ambient still does";
}

// Each layer's roughness and metalness reach the ground's shading: the material's
// defaults (fully rough, metalness 1, as a layer without a preset keeps them) leave
// the plain lit colour, the same as with no metalness; a glossy layer seen against
// the sun's mirror direction shows its highlight.
TEST(TerraRender, LayerRoughnessAndMetalnessShadeTheGround)
{
    if (!TerraScene::HaveTextures()) GTEST_SKIP() << "run the terrain_textures generator first";
    TerraScene s(OutDir("gloss"), 320, 180);
    // the sun shines along (-0.4, -0.6, -0.3): its mirror off flat ground comes back here
    s.LookFrom(Ogre::Vector3(-200, 300, -150), Ogre::Vector3(0, 0, 0));
    struct Look
    {
        float mean = 0.f, brightest = 0.f;
    };
    auto ground = [&](float roughness, float metalness)
    {
        s.tweak = [=](vl::TerraDatablockDesc& d)
        {
            d.roughness = {roughness, roughness, roughness, roughness};
            d.metalness = {metalness, metalness, metalness, metalness};
        };
        s.setup.reset();
        s.BuildTerrain();
        s.Frame();
        const Shot shot = Grab(s.window);
        Look look;
        int n = 0;
        for (int y = shot.h / 4; y < shot.h; y += 2)
            for (int x = 0; x < shot.w; x += 2, ++n)
            {
                const Ogre::ColourValue c = shot.At(x, y);
                const float v = (c.r + c.g + c.b) / 3.f;
                look.mean += v;
                look.brightest = std::max(look.brightest, v);
            }
        look.mean /= float(n);
        return look;
    };
    const Look plain = ground(1.f, 1.f), noMetal = ground(1.f, 0.f), glossy = ground(0.4f, 0.5f);
    EXPECT_GT(plain.mean, 0.15f) << "the default metalness darkens the ground";
    EXPECT_NEAR(plain.mean, noMetal.mean, 0.005f) << "a fully rough layer shows its metalness";
    EXPECT_GT(glossy.brightest, plain.brightest + 0.1f) << "a glossy layer shows no highlight";
}

// A terrain given a reflection cubemap mirrors it as its layers' gloss allows: a red
// cube tints glossy ground red and leaves fully rough ground as it was.
TEST(TerraRender, GlossyGroundMirrorsTheReflectionCubemap)
{
    if (!TerraScene::HaveTextures()) GTEST_SKIP() << "run the terrain_textures generator first";
    TerraScene s(OutDir("mirror"), 320, 180);
    s.LookFrom(Ogre::Vector3(-150, 220, -520), Ogre::Vector3(120, -20, 0));
    const std::string cube = "test_red_cube";
    Ogre::TexturePtr tex = Ogre::TextureManager::getSingleton().createManual(
        cube, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_CUBE_MAP, 4, 4, 0, Ogre::PF_BYTE_RGBA);
    std::vector<uint8_t> red(4 * 4 * 4);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 1] = 0, red[i + 2] = 0, red[i + 3] = 255;
    for (size_t f = 0; f < 6; ++f)
        tex->getBuffer(f)->blitFromMemory(Ogre::PixelBox(4, 4, 1, Ogre::PF_BYTE_RGBA, red.data()));
    auto redness = [&](float roughness, bool mirror)
    {
        s.tweak = [=](vl::TerraDatablockDesc& d)
        {
            d.roughness = {roughness, roughness, roughness, roughness};
            d.metalness = {0.6f, 0.6f, 0.6f, 0.6f};
            if (mirror) d.textures[vl::TerraDatablockDesc::REFLECTION].name = cube;
        };
        s.setup.reset();
        s.BuildTerrain();
        s.Frame();
        const Shot shot = Grab(s.window);
        float r = 0.f;
        for (int y = shot.h / 2; y < shot.h; y += 3)
            for (int x = 0; x < shot.w; x += 3)
            {
                const Ogre::ColourValue c = shot.At(x, y);
                r += c.r - 0.5f * (c.g + c.b);
            }
        return r;
    };
    const float glossy = redness(0.3f, false), glossyMirror = redness(0.3f, true);
    const float rough = redness(1.f, false), roughMirror = redness(1.f, true);
    EXPECT_GT(glossyMirror, glossy + 20.f) << "glossy ground shows nothing of the cubemap";
    EXPECT_NEAR(roughMirror, rough, 1.f) << "fully rough ground mirrors the cubemap";
}
