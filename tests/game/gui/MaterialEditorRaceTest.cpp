// The material editor on the island's water in a race of the shipped track, the game
// running in this process: its description tells what the renderer made of the material
// (the parts drawn with it, the texture unit's own filtering), and a slider changes the
// water on the pass it has, which keeps the reflection the game bound into it; the
// car's opaque paint made see-through by the transparency slider is opaque again at 1.
#include "e2e/InProcessRace.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/Slider.h"
#include "common/settings/Settings.h"
#include "render/HlmsPbs.h"
#include "render/LitMaterialHost.h"
#include <MyGUI.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <gtest/gtest.h>

namespace
{
float FragmentFloat(Ogre::Pass& p, const std::string& name, size_t component = 0)
{
    auto params = p.getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition& def = params->getConstantDefinition(name);
    return *(params->getFloatPointer(def.physicalIndex) + component);
}
} // namespace

TEST_F(InProcessRace, MaterialEditorChangesTheWaterOnItsOwnPass)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_isl6_grass.cfg"));
    App& a = app();
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    vl::render::HlmsPbs* pbs = a.LitMaterials();
    ASSERT_TRUE(pbs && a.guiCom);

    //  the track's water: a fluid material drawn in the race
    std::string water;
    size_t parts = 0;
    for (const std::string& n : pbs->GetDatablocks())
        if (pbs->GetDesc(n)->type == vl::render::MaterialDesc::FLUID)
            if (Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(n))
                if ((parts = vl::render::RenderablesWith(*m)) > 0)
                {
                    water = n;
                    break;
                }
    ASSERT_FALSE(water.empty()) << "the island's sea";
    Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().getByName(water);
    Ogre::Pass* pass = mat->getTechnique(0)->getPass(0);
    // a reflection, as the game's planar reflections bind it: here the water's own first texture
    const std::string reflection = pass->getTextureUnitState(0)->getTextureName();
    vl::render::HlmsPbs::BindPlanarReflection(water, reflection);

    //  the editor's description of it
    a.pSet->tweak_mtr = water;
    a.guiCom->UpdateMaterialInfo();
    auto* info = MyGUI::Gui::getInstance().findWidget<MyGUI::EditBox>("MtrInfo");
    ASSERT_TRUE(info);
    const std::string text = info->getOnlyText().asUTF8();
    EXPECT_NE(text.find("Renderables:  " + std::to_string(parts) + "  Hash:  " + water), std::string::npos) << text;
    if (!pbs->GetDesc(water)->diffuseMap.texture.empty())
    {
        const Ogre::TextureUnitState* u = pass->getTextureUnitState(0);
        static const char* const names[] = {"none", "point", "lin", "anis"};
        const std::string sampler = std::string("Sampler:  min: ") + names[u->getTextureFiltering(Ogre::FT_MIN)] +
                                    "  mag: " + names[u->getTextureFiltering(Ogre::FT_MAG)] +
                                    "  mip: " + names[u->getTextureFiltering(Ogre::FT_MIP)];
        EXPECT_NE(text.find(sampler), std::string::npos) << text;
    }

    //  the roughness slider at its end: the water's pass gets it and keeps its reflection
    const float before = pbs->GetDesc(water)->roughness;
    auto* rough = MyGUI::Gui::getInstance().findWidget<MyGUI::Slider>("Rough");
    ASSERT_TRUE(rough);
    rough->eventValueChanged(rough, 1.f);
    const float after = pbs->GetDesc(water)->roughness;
    EXPECT_NE(after, before);
    EXPECT_FLOAT_EQ(after, 1.5f) << "the slider's end";
    ASSERT_EQ(mat->getTechnique(0)->getPass(0), pass);
    EXPECT_FLOAT_EQ(FragmentFloat(*pass, "matParams"), after);
    EXPECT_EQ(pass->getTextureUnitState(vl::render::HlmsPbs::PlanarUnit)->getTextureName(), reflection);
    EXPECT_FLOAT_EQ(FragmentFloat(*pass, "planarOn"), 1.f) << "the reflection stays on";
    game.Frame(dt);

    //  an opaque material of the race, the car's paint where there is one: see-through
    //  below 1 and opaque again back at 1
    std::string paint;
    for (const std::string& n : pbs->GetDatablocks())
    {
        const vl::render::MaterialDesc* d = pbs->GetDesc(n);
        Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(n);
        if (d->blend.IsOpaque() && m && vl::render::RenderablesWith(*m) &&
            (paint.empty() || d->type == vl::render::MaterialDesc::PAINT))
            paint = n;
    }
    ASSERT_FALSE(paint.empty()) << "an opaque material drawn";
    a.pSet->tweak_mtr = paint;
    a.guiCom->UpdateMaterialInfo();
    auto* transp = MyGUI::Gui::getInstance().findWidget<MyGUI::Slider>("Transp");
    ASSERT_TRUE(transp);
    const auto blend = [&] {
        const Ogre::Pass* p = Ogre::MaterialManager::getSingleton().getByName(paint)->getTechnique(0)->getPass(0);
        return std::make_pair(p->getSourceBlendFactor(), p->getDestBlendFactor());
    };
    transp->eventValueChanged(transp, 0.5f);
    EXPECT_LT(pbs->GetDesc(paint)->diffuse[3], 1.f);
    EXPECT_EQ(blend(), std::make_pair(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA));
    game.Frame(dt);
    transp->eventValueChanged(transp, 1.f);
    EXPECT_FLOAT_EQ(pbs->GetDesc(paint)->diffuse[3], 1.f);
    EXPECT_EQ(blend(), std::make_pair(Ogre::SBF_ONE, Ogre::SBF_ZERO)) << "opaque again";
    game.Frame(dt);
}
