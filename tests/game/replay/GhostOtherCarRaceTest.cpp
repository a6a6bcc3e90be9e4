// A best lap driven with one car, raced next with another that has no lap of its own,
// the game running in this process: the race shows the first car's lap with the first
// car's own model, seen once the ghost has left the standing player behind.
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "vehicle/GameSim.h"
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace
{
std::vector<std::string> Meshes(const CarModel& m)
{
    std::vector<std::string> names;
    for (const Ogre::Entity* e : m.items) names.push_back(e->getMesh()->getName());
    return names;
}
} // namespace

TEST_F(InProcessRace, TheLapGhostOfAnotherCarIsShownWithThatCarsModel)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg", Looks::Low));
    App& app = game.app();

    // the HI driven along the start's straight, its lap ghost saved as a lap end saves it
    game.HoldKey(SDLK_UP, SDL_SCANCODE_UP, 90, dt);
    {
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        ASSERT_GT(app.ghost.GetNumFrames(), 30);
        app.SaveLapGhost();
    }

    // the next race with another car, which has no lap of its own here
    app.pSet->gui.car[0] = "ES";
    ASSERT_TRUE(app.NewGame(false, false));
    ASSERT_TRUE(PlayUntilRaceRuns()) << "the second race did not start";
    EXPECT_EQ(app.pSet->game.car[0], "ES");
    EXPECT_TRUE(app.ghostOtherCar);
    const auto it = std::find_if(app.cars.begin(), app.cars.end(),
                                 [](const auto& m) { return m->type == CMT_GhostOther; });
    ASSERT_NE(it, app.cars.end()) << "no ghost of the other car";
    const CarModel& ghost = **it;
    EXPECT_EQ(ghost.carName, "HI");
    EXPECT_EQ(ghost.car, nullptr) << "a ghost drives nothing";
    const std::vector<std::string> meshes = Meshes(ghost);
    EXPECT_NE(std::find(meshes.begin(), meshes.end(), "HI_body.mesh"), meshes.end()) << meshes.size();
    EXPECT_EQ(std::count_if(meshes.begin(), meshes.end(), [](const std::string& n) { return n.rfind("ES", 0) == 0; }), 0)
        << "nothing of the player's car";
    EXPECT_EQ(std::count_if(app.cars.begin(), app.cars.end(), [](const auto& m) { return m->type == CMT_Ghost; }), 0)
        << "one ghost, of the car that drove the lap";

    // the player stands at the start; the ghost drives off and shows once it is away
    for (int f = 0; f < 75; ++f) game.Frame(dt);
    ASSERT_TRUE(ghost.ndMain && app.cars.front()->ndMain);
    EXPECT_TRUE(ghost.visible);
    const Ogre::Vector3 away = ghost.ndMain->_getDerivedPosition() - app.cars.front()->ndMain->_getDerivedPosition();
    EXPECT_GT(away.length(), app.pSet->ghoHideDist) << "farther than a ghost is hidden";
}
