// The reflection cubemap reaches the materials that show it: the reflective ones and
// their copies, a copy made while the race runs, and all of them again after the cube
// is made anew at another size (a new texture under the old name).
#include "RenderScene.h"
#include "render/CubeReflect.h"
#include "render/HlmsPbs.h"
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <gtest/gtest.h>
#include <cstdlib>

using namespace vl::render;

namespace
{
Ogre::TextureUnitState* EnvUnit(const std::string& material)
{
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_DEFAULT);
    return m ? m->getTechnique(0)->getPass(0)->getTextureUnitState("vl/fixed/env") : nullptr;
}
const Ogre::Texture* Shown(const std::string& material)
{
    const Ogre::TextureUnitState* tu = EnvUnit(material);
    return tu ? tu->_getTexturePtr().get() : nullptr;
}
const Ogre::Texture* Cube()
{
    return Ogre::TextureManager::getSingleton().getByName(CubeReflect::TextureName, Ogre::RGN_DEFAULT).get();
}
void RenderOnce(RenderScene& s, CubeReflect& cube)
{
    const int before = cube.Renders();
    for (int i = 0; i < 6 && cube.Renders() == before; ++i)
    {
        cube.Update();
        s.Frame();
    }
    ASSERT_EQ(cube.Renders(), before + 1);
}
}  // namespace

TEST(CubeReflectRender, ReflectiveMaterialsAndTheirCopiesShowTheCubeAlsoAfterASizeChange)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    RenderScene s(RenderScene::OutDir("cubebind"), 64, 64);
    auto& pbs = *static_cast<HlmsPbs*>(s.hlms->GetHlms(HLMS_PBS));
    auto& mm = Ogre::MaterialManager::getSingleton();
    pbs.CreateDatablock("Shiny", ParamList{{"paint", ""}, {"reflect", ""}}, Ogre::RGN_DEFAULT);
    mm.getByName("Shiny", Ogre::RGN_DEFAULT)->clone("ShinyEarly");  // a copy made before the cube
    ASSERT_TRUE(EnvUnit("Shiny") && EnvUnit("ShinyEarly"));

    CubeReflect cube(s.sm, &pbs);
    CubeSettings set;
    set.sizeIndex = 0;
    set.facesOnce = 6;
    cube.Create(set, nullptr);
    EXPECT_EQ(Shown("Shiny"), Cube());
    EXPECT_EQ(Shown("ShinyEarly"), Cube());

    // A copy made during the race from a material holding another cube gets this one
    // with the next render.
    Ogre::TextureManager::getSingleton().createManual("OtherCube", Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_CUBE_MAP, 4, 4, 0,
                                                      Ogre::PF_BYTE_RGBA);
    mm.getByName("Shiny", Ogre::RGN_DEFAULT)->clone("ShinyLate");
    EnvUnit("ShinyLate")->setCubicTextureName("OtherCube", true);
    ASSERT_NE(Shown("ShinyLate"), Cube());
    ASSERT_NO_FATAL_FAILURE(RenderOnce(s, cube));
    EXPECT_EQ(Shown("ShinyLate"), Cube());

    // Made anew at another size: a new texture, shown by every one of them.
    const Ogre::Texture* small = Cube();
    set.sizeIndex = 1;
    cube.Create(set, nullptr);
    ASSERT_NE(Cube(), small);
    for (const char* m : {"Shiny", "ShinyEarly", "ShinyLate"}) EXPECT_EQ(Shown(m), Cube()) << m;

    // A copy removed during the race leaves the others showing it.
    mm.remove("ShinyLate", Ogre::RGN_DEFAULT);
    EnvUnit("ShinyEarly")->setCubicTextureName("OtherCube", true);
    ASSERT_NO_FATAL_FAILURE(RenderOnce(s, cube));
    EXPECT_EQ(Shown("ShinyEarly"), Cube());
    EXPECT_EQ(Shown("Shiny"), Cube());
}
