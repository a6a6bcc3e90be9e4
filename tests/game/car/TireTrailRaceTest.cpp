// A car sliding sideways over the forest hills' grass in a race of the shipped track,
// the game running in this process: its skid marks lie just over the terrain under each
// wheel, not at the wheel's height.
#include "e2e/InProcessRace.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

TEST_F(InProcessRace, TireMarksLieJustOverTheTerrainUnderEachWheel)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg", Looks::Low));
    App& app = game.app();
    ASSERT_FALSE(app.cars.empty());
    CarModel& m = *app.cars.front();
    ASSERT_EQ(m.ndTrail.size(), 4u);
    for (Ogre::SceneNode* n : m.ndTrail) ASSERT_TRUE(n) << "the car has tire marks";

    {
        // off the road, on the slope beside the start, sliding sideways
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        const Ogre::Vector3 st = app.scene->startPos[0];
        const float x = st.x + 25.f, y = st.y + 25.f; // simulation axes: z up
        const float ground = app.sc->TerrainHeight(x, -y);
        const float pos[3] = {x, y, ground + 0.8f}, rot[4] = {0, 0, 0, 1}, vel[3] = {3, 9, 0}, spin[3] = {};
        ASSERT_TRUE(m.car);
        m.car->SetPoseAndVelocity(pos, rot, vel, spin);
    }
    int onTerrain = 0, checked = 0;
    for (int f = 0; f < 60; ++f)
    {
        game.Frame(dt);
        if (f < 15) continue; // landed
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        for (size_t w = 0; w < 4; ++w)
        {
            ++checked;
            if (m.car->dynamics.wheelTerrainLayer[w] <= 0) continue;
            ++onTerrain;
            const Ogre::Vector3 at = m.ndTrail[w]->getPosition();
            EXPECT_NEAR(at.y, app.sc->TerrainHeight(at.x, at.z) + 0.02f, 2e-3f) << "frame " << f << " wheel " << w;
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(onTerrain, checked * 3 / 4) << "the wheels were on the terrain";
}
