#pragma once
// A race of the game started in the test's own process on a recording's settings file,
// played until the race runs; the throw-away user folder goes with the fixture.
#include "LowGraphics.h"
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "game/app/App.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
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

    e2e::RemovedAtEnd home{std::filesystem::temp_directory_path() / ("vl_inprocess_" + std::to_string(::getpid()))};
    e2e::InProcessGame game; // goes before the folder it runs in
};
