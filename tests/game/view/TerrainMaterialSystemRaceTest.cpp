// The ground of a shipped track is drawn by the terrain material system the game
// registered at start: its materials are made there from their descriptions, with that
// system's programs, and it lists exactly the terrains drawn, also after the track
// changes and a horizon terrain comes or goes. With the default settings' shadows off,
// the ground and the lit materials draw with the programs made without shadow lookups.
#include "ShadowPrograms.h"
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "Terra/Hlms/HlmsTerra.h"
#include "Terra/Terra.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreSubEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <set>

namespace
{
// The ground draws after the opaque road on it, so the depth test rejects the covered
// ground before it is shaded, and before the road's blended edges that lie over it; a
// horizon after the main ground.
void ExpectTheGroundBetweenTheRoadAndItsEdges(App& app)
{
    const std::vector<Ogre::Terra*>& terrains = app.sc->terrains;
    ASSERT_FALSE(terrains.empty());
    ASSERT_NE(terrains[0], nullptr);
    const int ground = terrains[0]->getRenderQueueGroup();
    int lastGround = ground;
    for (size_t k = 1; k < terrains.size(); ++k)
        if (terrains[k])
        {
            EXPECT_GT(int(terrains[k]->getRenderQueueGroup()), ground) << "horizon " << k;
            lastGround = std::max(lastGround, int(terrains[k]->getRenderQueueGroup()));
        }
    // The shipped tracks keep one material along each road: the first changes to a
    // second (the same surface) from its fourth point on, which blends one edge.
    ASSERT_FALSE(app.sc->roads.empty());
    SplineRoad& first = *app.sc->roads[0];
    ASSERT_GT(first.getNumPoints(), 4);
    first.sMtrRoad[1] = first.sMtrRoad[0];
    for (int i = 3; i < first.getNumPoints(); ++i) first.mP[size_t(i)].idMtr = 1;
    first.RebuildRoad(false, true);
    int solid = 0, edges = 0;
    for (const SplineRoad* r : app.sc->roads)
        for (const RoadSeg& seg : r->vSegs)
            for (int l = 0; l < RoadSeg::LODs; ++l)
            {
                const Ogre::Entity* e = seg.road[l].it;
                if (e && !e->getSubEntity(0)->getMaterial()->isTransparent())
                {
                    ++solid;
                    EXPECT_LT(int(e->getRenderQueueGroup()), ground) << e->getName();
                }
                if (const Ogre::Entity* b = seg.blend[l].it)
                {
                    ++edges;
                    EXPECT_GT(int(b->getRenderQueueGroup()), lastGround) << b->getName();
                }
            }
    EXPECT_GT(solid, 0) << "opaque road meshes";
    EXPECT_GT(edges, 0) << "blended road edges";
}
}  // namespace

TEST_F(InProcessRace, TheGroundIsMadeAndListedByTheGamesTerrainMaterialSystem)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& app = game.app();
    vl::HlmsTerra* hlms = app.TerrainMaterials();
    ASSERT_NE(hlms, nullptr) << "the game registers a terrain material system";
    ASSERT_EQ(hlms, dynamic_cast<vl::HlmsTerra*>(game.gs->getHlmsTerra()));

    const struct
    {
        const char* track;
        int horizons;
        size_t drawn, mirrorless;  // grounds without a reflecting layer: only For2-Hills has mud
    } cases[] = {{"For2-Hills", 0, 1, 0}, {"For2-Hills", 1, 2, 1}, {"Test1-Flat", 1, 1, 1}, {"Isl6-Flooded", 1, 2, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.track) + " horizons " + std::to_string(c.horizons));
        app.pSet->gui.track = c.track;
        app.pSet->horizons = c.horizons;
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the race did not start";

        std::set<Ogre::Terra*> drawn;
        size_t mirrorless = 0;
        for (Ogre::Terra* t : app.sc->terrains)
            if (t) drawn.insert(t);
        const std::vector<Ogre::Terra*>& linked = hlms->GetLinkedTerras();
        EXPECT_EQ(drawn.size(), c.drawn);
        EXPECT_EQ(std::set<Ogre::Terra*>(linked.begin(), linked.end()), drawn) << "no terrain of an older track";
        EXPECT_EQ(linked.size(), drawn.size());
        for (Ogre::Terra* t : drawn)
        {
            SCOPED_TRACE(t->mMaterialName);
            const vl::TerraDatablockDesc* d = hlms->GetDesc(t->mMaterialName);
            ASSERT_NE(d, nullptr) << "made from a description the system keeps";
            EXPECT_FALSE(d->textures[vl::TerraDatablockDesc::DETAIL0].name.empty());
            Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(t->mMaterialName, "General");
            ASSERT_TRUE(m && m->getNumTechniques() > 0);
            const Ogre::Pass* p = m->getTechnique(0)->getPass(0);
            EXPECT_EQ(p->getVertexProgramName().rfind(hlms->VertexProgram() + "/", 0), 0u) << p->getVertexProgramName();
            EXPECT_EQ(p->getFragmentProgramName().rfind(hlms->FragmentProgram() + "/", 0), 0u)
                << p->getFragmentProgramName();
            // the horizon's ground has three layers: its fourth is never sampled
            const std::string defines = p->getFragmentProgram()->getParameter("preprocessor_defines");
            EXPECT_EQ(defines.find("layer3_off") != std::string::npos, d->textures[vl::TerraDatablockDesc::DETAIL0 + 3].name.empty())
                << defines;
            // a ground none of whose layers reflects reads no reflection cube
            bool cube = false;
            for (const Ogre::TextureUnitState* tu : p->getTextureUnitStates()) cube |= tu->isCubic();
            const bool reflects = d->hasTexture(vl::TerraDatablockDesc::REFLECTION);
            EXPECT_EQ(cube, reflects);
            EXPECT_EQ(defines.find("envprobe_map") != std::string::npos, reflects) << defines;
            mirrorless += !reflects;
        }
        EXPECT_EQ(mirrorless, c.mirrorless) << "grounds without a reflecting layer";
        const shadowprograms::Seen shadows = shadowprograms::InRace(app, false);
        EXPECT_GT(shadows.lit, 10);
        EXPECT_EQ(size_t(shadows.ground), c.drawn);
        EXPECT_TRUE(shadows.wrong.empty()) << "with shadow taps: " << shadowprograms::Joined(shadows.wrong);
        EXPECT_EQ(hlms->GetDesc("ZA3_TerraMtr" + std::to_string(c.drawn)), nullptr)
            << "a terrain gone takes its description along";
        ExpectTheGroundBetweenTheRoadAndItsEdges(app);  // last: it rebuilds a road
    }
}
