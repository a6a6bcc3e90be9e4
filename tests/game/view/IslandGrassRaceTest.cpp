// The island's grass in a race of the shipped track, the game running in this process:
// tufts stand on the land, none of them in the lagoon or the sea, whose water would hide
// their feet (the track's grass channel starts above the beach).
#include "e2e/InProcessRace.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "scene/Grass.h"
#include <OgreEntity.h>
#include <gtest/gtest.h>

TEST_F(InProcessRace, NoGrassStandsInTheIslandsWater)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_isl6_grass.cfg"));
    App& app = game.app();
    for (int f = 0; f < 5; ++f) game.Frame(dt);
    ASSERT_FALSE(app.scene->fluids.empty()) << "the island has its water";
    const Grass& grass = *app.sc->grass;
    ASSERT_FALSE(grass.pages.empty()) << "the island has grass round the start";
    int wet = 0;
    for (const GrassPage& p : grass.pages)
    {
        // the squares' boxes reach half a metre below their lowest blade, room for the sway
        const Ogre::AxisAlignedBox box = p.item->getWorldBoundingBox(true);
        const Ogre::Vector3 c = box.getCenter();
        const Ogre::Vector3 feet(c.x, box.getMinimum().y + 0.5f, c.z);
        if (app.scene->GetDepthInFluids(feet) > 0.f)
            if (++wet <= 5)
                ADD_FAILURE() << p.meshName << " has tufts " << app.scene->GetDepthInFluids(feet) << " m under water";
    }
    EXPECT_EQ(wet, 0) << "of " << grass.pages.size() << " squares";
}
