// The road density image in a race of the shipped island, the game running in this
// process: trees and grass keep their own copies of it, so the race holds no image,
// and the options' vegetation button plants the grass again from the file.
#include "e2e/InProcessRace.h"
#include "common/gui/CGuiCom.h"
#include "common/scene/SceneContainer.h"
#include "scene/Grass.h"
#include <OgreImage.h>
#include <gtest/gtest.h>

TEST_F(InProcessRace, TheRaceHoldsNoRoadDensityImageAndTheVegetationButtonPlantsAgain)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_isl6_grass.cfg"));
    App& a = app();
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    ASSERT_TRUE(a.sc && a.sc->grass);
    EXPECT_FALSE(a.sc->imgRoad) << "the image stayed after the trees and grass took it";
    const size_t pages = a.sc->grass->pages.size();
    ASSERT_GT(pages, 0u) << "the island has grass round the start";

    ASSERT_TRUE(a.guiCom);
    a.guiCom->ApplyVegetation();
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    EXPECT_EQ(a.sc->grass->pages.size(), pages) << "the rebuild planted other grass";
    EXPECT_GT(a.sc->vegetCount, 0) << "no trees after the rebuild";
}
