// The forest hills' mud (its preset reflects) mirrors the game's reflection cubemap: the
// terrain's material samples the cubemap the cars reflect, and when the cube turns from
// black to red, the glossy ground seen at a low angle turns redder while the rough
// layers stay as they were. Look at terrain_mirror_*.png in the build's tests folder.
#include "e2e/InProcessRace.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/TerrainData.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include <OgreEntity.h>
#include "render/CubeReflect.h"
#include <OgreCamera.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// Every face and mip level of the cubemap in one colour.
void FillCube(const Ogre::TexturePtr& cube, uint8_t r, uint8_t g, uint8_t b)
{
    for (size_t face = 0; face < 6; ++face)
        for (size_t mip = 0; mip <= cube->getNumMipmaps(); ++mip)
        {
            Ogre::HardwarePixelBufferSharedPtr buf = cube->getBuffer(face, mip);
            const uint32_t w = buf->getWidth(), h = buf->getHeight();
            std::vector<uint8_t> px(size_t(w) * h * 4);
            for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
            buf->blitFromMemory(Ogre::PixelBox(w, h, 1, Ogre::PF_BYTE_RGBA, px.data()));
        }
}

// A camera low over the ground, looking across it, into a texture of its own.
struct LowView
{
    static constexpr int W = 240, H = 160;
    Ogre::SceneManager* sm;
    Ogre::Camera* cam;
    Ogre::SceneNode* node;
    Ogre::TexturePtr tex;
    Ogre::RenderTexture* rt;
    LowView(Ogre::SceneManager* s, const Ogre::Vector3& from, const Ogre::Vector3& to) : sm(s)
    {
        cam = sm->createCamera("terrainMirrorView");
        cam->setNearClipDistance(0.5f);
        cam->setFarClipDistance(1500.f);
        cam->setFOVy(Ogre::Degree(50.f));
        cam->setAspectRatio(float(W) / float(H));
        node = sm->getRootSceneNode()->createChildSceneNode(from);
        node->attachObject(cam);
        node->lookAt(to, Ogre::Node::TS_WORLD);
        tex = Ogre::TextureManager::getSingleton().createManual("terrainMirrorView", Ogre::RGN_DEFAULT,
                                                                Ogre::TEX_TYPE_2D, W, H, 0, Ogre::PF_BYTE_RGBA,
                                                                Ogre::TU_RENDERTARGET);
        rt = tex->getBuffer()->getRenderTarget();
        rt->setAutoUpdated(false);
        rt->addViewport(cam)->setOverlaysEnabled(false);
    }
    ~LowView()
    {
        rt->removeAllViewports();
        Ogre::TextureManager::getSingleton().remove(tex);
        sm->destroySceneNode(node);
        sm->destroyCamera(cam);
    }
    Ogre::Image Shot(const std::string& file)
    {
        rt->update();
        Ogre::Image img;
        tex->convertToImage(img);
        img.save(std::string(VL_BIN_DIR) + "/../tests/" + file);
        return img;
    }
};

// The cubemap unit of a material's pass, if it has one.
const Ogre::TextureUnitState* CubeUnit(const std::string& material)
{
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(material, "General");
    if (!m || !m->getNumTechniques() || !m->getTechnique(0)->getNumPasses()) return nullptr;
    for (const Ogre::TextureUnitState* tu : m->getTechnique(0)->getPass(0)->getTextureUnitStates())
        if (tu->getTextureType() == Ogre::TEX_TYPE_CUBE_MAP) return tu;
    return nullptr;
}
} // namespace

TEST_F(InProcessRace, GlossyMudMirrorsTheGamesReflectionCubemap)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    const Ogre::TextureUnitState* unit = CubeUnit("ZA3_TerraMtr0");
    ASSERT_NE(unit, nullptr) << "the terrain with reflecting mud samples no cubemap";
    EXPECT_EQ(unit->getTextureName(), vl::render::CubeReflect::TextureName);
    Ogre::TexturePtr cube =
        Ogre::TextureManager::getSingleton().getByName(vl::render::CubeReflect::TextureName, Ogre::RGN_DEFAULT);
    ASSERT_TRUE(cube);

    // The cars reflect the cube too: out of the picture.
    for (const auto& car : app().cars)
        for (Ogre::Entity* e : car->items) e->setVisible(false);
    // Looking from the start across the ground in every direction: the mud lies somewhere.
    SceneContainer& sc = *app().sc;
    const Ogre::Vector3 s = app().scene->startPos[0];
    const Ogre::Vector3 start(s.x, 0.f, -s.y);
    int redder = 0, greener = 0;
    for (int dir = 0; dir < 4; ++dir)
    {
        const float a = float(dir) * 1.5708f;
        const Ogre::Vector3 to = start + Ogre::Vector3(std::cos(a), 0.f, std::sin(a)) * 120.f;
        const Ogre::Vector3 from = start + Ogre::Vector3(0.f, sc.TerrainHeight(start.x, start.z) + 12.f, 0.f);
        LowView view(app().SceneMgr(), from, to + Ogre::Vector3(0.f, sc.TerrainHeight(to.x, to.z), 0.f));
        FillCube(cube, 0, 0, 0);
        const Ogre::Image black = view.Shot("terrain_mirror_" + std::to_string(dir) + "_black.png");
        FillCube(cube, 255, 0, 0);
        const Ogre::Image red = view.Shot("terrain_mirror_" + std::to_string(dir) + "_red.png");
        for (int y = 0; y < LowView::H; ++y)
            for (int x = 0; x < LowView::W; ++x)
            {
                const Ogre::ColourValue p = black.getColourAt(x, y, 0), q = red.getColourAt(x, y, 0);
                redder += q.r - p.r > 0.03f;
                greener += std::abs(q.g - p.g) > 0.03f || std::abs(q.b - p.b) > 0.03f;
            }
    }
    EXPECT_GT(redder, 100) << "no ground mirrors the red cube";
    EXPECT_LT(greener * 20, redder) << "the red cube changed other colours: " << greener << " of " << redder;
}

// The forest hills' layers have no "_s" maps: each layer's metalness map is its diffuse,
// whose sample the ground's program reads for it.
TEST_F(InProcessRace, GroundLayersReadTheirMetalnessFromTheirDiffuseWithoutAnSMap)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName("ZA3_TerraMtr0", "General");
    ASSERT_TRUE(m && m->getNumTechniques() && m->getTechnique(0)->getNumPasses());
    const Ogre::Pass* p = m->getTechnique(0)->getPass(0);
    ASSERT_TRUE(p->hasFragmentProgram());
    const std::string defines = p->getFragmentProgram()->getParameter("preprocessor_defines");
    const size_t layers = app().scene->tds[0].layers.size();
    ASSERT_GE(layers, 2u);
    for (size_t i = 0; i < std::min<size_t>(layers, 4); ++i)
    {
        EXPECT_NE(defines.find("met_diffuse" + std::to_string(i)), std::string::npos) << defines;
        EXPECT_EQ(defines.find("met_unit" + std::to_string(i)), std::string::npos) << defines;
    }
}
