// The texture filter of the options, seen on the forest hills' ground in the next race:
// the terrain's layer textures sample as chosen and repeat over the ground; on the
// software rasterizer no texture anywhere samples anisotropically.
#include "e2e/InProcessRace.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "render/TexFilter.h"
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRoot.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <gtest/gtest.h>
#include <sstream>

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

// The units of every loaded material (and the default sampler) that sample with more
// anisotropy than `cap`. llvmpipe's anisotropic filter can loop hundreds of millions of
// times for one pixel where a blade or the ground is seen edge-on (an infinite texture
// footprint): one thread then shades one screen tile for minutes while the frame waits.
std::string OverAnisotropic(unsigned cap)
{
    std::ostringstream over;
    if (Ogre::TextureManager::getSingleton().getDefaultSampler()->getAnisotropy() > cap) over << "default sampler; ";
    if (Ogre::MaterialManager::getSingleton().getDefaultAnisotropy() > cap) over << "default material anisotropy; ";
    auto it = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        const Ogre::MaterialPtr m = Ogre::static_pointer_cast<Ogre::Material>(it.getNext());
        for (const Ogre::Technique* t : m->getTechniques())
            for (const Ogre::Pass* p : t->getPasses())
                for (const Ogre::TextureUnitState* tu : p->getTextureUnitStates())
                    if (tu->getTextureAnisotropy() > cap)
                        over << m->getName() << " " << tu->getTextureName() << " " << tu->getTextureAnisotropy() << "; ";
    }
    return over.str();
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
        // The track's materials, the cars, roads, grass and GUI: none past the cap, and
        // on software GL (as under Xvfb) none anisotropic at all.
        const std::string device = Ogre::Root::getSingleton().getRenderSystem()->getCapabilities()->getDeviceName();
        const bool software = device.find("llvmpipe") != std::string::npos;
        EXPECT_EQ(OverAnisotropic(software ? 1u : vl::render::AnisotropyCap()), "") << device;
    }
}
