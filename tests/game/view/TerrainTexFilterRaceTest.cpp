// The texture filter of the options, seen on the forest hills' ground in the next race:
// the terrain's layer textures sample as chosen and repeat over the ground.
#include "e2e/InProcessRace.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "render/TexFilter.h"
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <gtest/gtest.h>

namespace
{
// The ground's layer units: the four after the height, normal, blend and shadow maps.
std::vector<const Ogre::TextureUnitState*> LayerUnits()
{
    std::vector<const Ogre::TextureUnitState*> units;
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName("ZA3_TerraMtr0", "General");
    if (!m || !m->getNumTechniques() || !m->getTechnique(0)->getNumPasses()) return units;
    const Ogre::Pass* p = m->getTechnique(0)->getPass(0);
    for (size_t i = 4; i < 8 && i < p->getNumTextureUnitStates(); ++i) units.push_back(p->getTextureUnitState(i));
    return units;
}
} // namespace

TEST_F(InProcessRace, TheOptionsTextureFilterReachesTheGroundsLayers)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& app = game.app();
    const struct
    {
        int filter, anisotropy;
        Ogre::FilterOptions min, mag, mip;
    } cases[] = {
        {0, 4, Ogre::FO_LINEAR, Ogre::FO_LINEAR, Ogre::FO_POINT},
        {1, 2, Ogre::FO_LINEAR, Ogre::FO_LINEAR, Ogre::FO_LINEAR},
        {2, 8, Ogre::FO_ANISOTROPIC, Ogre::FO_ANISOTROPIC, Ogre::FO_LINEAR},
        {3, 8, Ogre::FO_ANISOTROPIC, Ogre::FO_ANISOTROPIC, Ogre::FO_ANISOTROPIC},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("filter " + std::to_string(c.filter));
        app.pSet->tex_filter = c.filter, app.pSet->anisotropy = c.anisotropy;
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the race did not start";
        const std::vector<const Ogre::TextureUnitState*> units = LayerUnits();
        ASSERT_EQ(units.size(), 4u) << "the ground's material has its layer units";
        for (const Ogre::TextureUnitState* tu : units)
        {
            SCOPED_TRACE(tu->getTextureName());
            EXPECT_EQ(tu->getTextureFiltering(Ogre::FT_MIN), c.min);
            EXPECT_EQ(tu->getTextureFiltering(Ogre::FT_MAG), c.mag);
            EXPECT_EQ(tu->getTextureFiltering(Ogre::FT_MIP), c.mip);
            EXPECT_EQ(tu->getTextureAnisotropy(), std::min(unsigned(c.anisotropy), vl::render::AnisotropyCap()));
            EXPECT_EQ(tu->getTextureAddressingMode().u, Ogre::TAM_WRAP);
            EXPECT_EQ(tu->getTextureAddressingMode().v, Ogre::TAM_WRAP);
        }
    }
}
