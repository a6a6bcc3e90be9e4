#include "TerraScene.h"
#include "render/HlmsPbs.h"
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <gtest/gtest.h>

namespace
{
std::string OutDir(const std::string& test)
{
    const std::string d = std::string(VL_BIN_DIR) + "/../tests/terra_shots/" + test;
    std::filesystem::create_directories(d);
    return d;
}

std::string TerrainUnitTexture(const std::string& material)
{
    const Ogre::Pass* p = Ogre::MaterialManager::getSingleton().getByName(material)->getTechnique(0)->getPass(0);
    const Ogre::TextureUnitState* tu = p->getTextureUnitState(vl::render::HlmsPbs::TerrainShadowUnitName);
    return tu ? tu->getTextureName() : "(none)";
}
}  // namespace

// The terrain set-up hands its shadow map to the lit materials and takes it
// back before the terrain goes, so no material points at a freed terrain.
TEST(TerraPbsShadows, TerrainInstallsAndRemovesTheListener)
{
    TerraScene s(OutDir("pbsshadows"), 320, 180);
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    rgm.addResourceLocation(std::string(VL_SOURCE_DIR) + "/data/materials/Pbs/GLSL", "FileSystem", "General");
    vl::render::HlmsPbs pbs;
    pbs.CreatePrograms("General");
    vl::render::CreateFallbackTextures();
    pbs.CreateDatablock("rock_obj", vl::render::MaterialDesc{}, "General");
    EXPECT_EQ(TerrainUnitTexture("rock_obj"), vl::render::WhiteTexture);

    s.setup->DestroyTerrains();
    s.setup->SetPbs(&pbs);
    s.setup->CreateTerrains(true);
    ASSERT_TRUE(s.setup->PbsShadows());
    EXPECT_EQ(pbs.GetListener(), s.setup->PbsShadows());
    EXPECT_EQ(TerrainUnitTexture("rock_obj"), "ShadowMap0");
    EXPECT_EQ(pbs.ListenerProperties(), (vl::render::Properties{{"terra_enabled", 1}, {"z_up", 0}}));

    // An object over the terrain draws with the map bound.
    Ogre::Entity* e = s.sm->createEntity(Ogre::SceneManager::PT_SPHERE);
    e->setMaterialName("rock_obj");
    s.sm->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 80, 0))->attachObject(e);
    s.LookFrom({0, 160, 300}, {0, 60, 0});
    s.Frame();
    s.window->writeContentsToFile(s.dir + "/pbs_over_terrain.png");

    s.setup->DestroyTerrains();
    EXPECT_EQ(pbs.GetListener(), nullptr);
    EXPECT_EQ(TerrainUnitTexture("rock_obj"), vl::render::WhiteTexture);
    s.setup->SetPbs(nullptr);  // the material system goes first here
}
