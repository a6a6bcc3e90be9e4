#pragma once
// A race of the game started in the test's own process on a recording's settings file,
// played until the race runs; the throw-away user folder goes with the fixture.
#include "LowGraphics.h"
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "vehicle/Car.h"
#include <OgreVector3.h>
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <mutex>
#include <string>

class InProcessRace : public ::testing::Test
{
protected:
    static constexpr double dt = 1.0 / 30.0;

    // Low: the graphics turned down (LowGraphics.h), for a test whose checks do not
    // depend on the picture.
    enum class Looks { Shipped, Low };

    // Call with ASSERT_NO_FATAL_FAILURE.
    void Start(const std::string& settings, Looks looks = Looks::Shipped)
    {
        std::filesystem::remove_all(home.folder);
        ASSERT_TRUE(e2e::PrepareRaceHome(home.folder, settings));
        if (looks == Looks::Low) ASSERT_TRUE(lowgfx::ApplyToFile(home.folder / "vellora3" / "game.cfg"));
        ASSERT_TRUE(game.Start(home.folder));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the race did not start";
    }
    App& app() { return game.app(); }
    bool RaceRuns() { return !app().loading && app().RaceStarted() && app().gameSim && !app().gameSim->cars.empty(); }
    bool PlayUntilRaceRuns()
    {
        for (int f = 0; f < 900 && !RaceRuns(); ++f) game.Frame(dt);
        return RaceRuns();
    }

    // Puts car i standing at a point of the scene (y up), as it is turned, 0.8 m up.
    void StandCarAt(size_t i, const Ogre::Vector3& at)
    {
        std::lock_guard<std::mutex> lock(app().physicsMutex);
        CAR& car = *app().cars[i]->car;
        const Quat q = car.dynamics.GetOrientation();
        const float pos[3] = {at.x, -at.z, at.y + 0.8f}, rot[4] = {float(q.x), float(q.y), float(q.z), float(q.w)};
        const float still[3] = {};
        car.SetPoseAndVelocity(pos, rot, still, still);
    }

    e2e::RemovedAtEnd home{std::filesystem::temp_directory_path() / ("vl_inprocess_" + std::to_string(::getpid()))};
    e2e::InProcessGame game; // goes before the folder it runs in
};
