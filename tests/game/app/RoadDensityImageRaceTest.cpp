// The road density image in a race of the shipped island, the game running in this
// process: trees and grass keep their own copies of it, so the race holds no image,
// and the options' vegetation button plants the grass again from the file.
#include "e2e/InProcessRace.h"
#include "common/gui/CGuiCom.h"
#include "common/scene/SceneContainer.h"
#include "scene/Grass.h"
#include <OgreEntity.h>
#include <OgreImage.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>
#include <gtest/gtest.h>
#include <map>

namespace
{
// Vertices of each built square's mesh, by layer and square.
std::map<std::pair<int, int>, size_t> Squares(const Grass& grass)
{
    std::map<std::pair<int, int>, size_t> v;
    for (const GrassPage& p : grass.pages)
        v[{p.layer, p.square}] = p.item ? p.item->getMesh()->getSubMesh(0)->vertexData->vertexCount : 0;
    return v;
}
}  // namespace

TEST_F(InProcessRace, TheRaceHoldsNoRoadDensityImageAndTheVegetationButtonPlantsAgain)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_isl6_grass.cfg"));
    App& a = app();
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    ASSERT_TRUE(a.sc && a.sc->grass);
    EXPECT_FALSE(a.sc->imgRoad) << "the image stayed after the trees and grass took it";
    const auto before = Squares(*a.sc->grass);
    ASSERT_FALSE(before.empty()) << "the island has grass round the start";

    ASSERT_TRUE(a.guiCom);
    a.guiCom->ApplyVegetation();
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    // The same squares again with the same tufts; the car settling may bring one more
    // square at the edge of the grass distance.
    const auto after = Squares(*a.sc->grass);
    for (const auto& [key, vertices] : before)
    {
        const auto it = after.find(key);
        ASSERT_NE(it, after.end()) << "square " << key.second << " of layer " << key.first << " not planted again";
        EXPECT_EQ(it->second, vertices) << "the rebuild planted other grass in square " << key.second;
    }
    EXPECT_LE(after.size(), before.size() + 8u) << "the rebuild planted grass far from the camera";
    EXPECT_GT(a.sc->vegetCount, 0) << "no trees after the rebuild";
}
