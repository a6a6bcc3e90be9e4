// The best-lap ghost on Test1-Flat, the game running in this process: it shows while
// the lap being driven is no longer than the ghost's lap, by the lap clock, which a
// rewind does not set back; the ghost's pose follows the clock the rewind sets back.
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <mutex>

namespace
{
const CarModel* LapGhost(const App& app)
{
    for (const auto& m : app.cars)
        if (m && (m->type == CMT_Ghost || m->type == CMT_GhostOther)) return m.get();
    return nullptr;
}
} // namespace

TEST_F(InProcessRace, TheLapGhostGoesOnceTheLapOutlastsItAlsoAfterARewind)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_test1.cfg", Looks::Low));
    App& app = game.app();
    ASSERT_EQ(app.pSet->game.rewind_type, 1) << "the rewind that sets back only the ghost and rewind clocks";
    SdlInputHandler& input = *game.gs->getInputHandler();
    const auto hold = [&](SDL_Keycode key, SDL_Scancode sc, int frames) { game.HoldKey(key, sc, frames, dt); };
    const auto lapClock = [&]
    {
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        return app.gameSim->lapTimer.Entry(0).lapTime;
    };
    const auto driveUntil = [&](double t)
    {
        e2e::InjectKey(input, SDLK_UP, SDL_SCANCODE_UP, true);
        for (int f = 0; f < 600 && lapClock() < t; ++f) game.Frame(dt);
        e2e::InjectKey(input, SDLK_UP, SDL_SCANCODE_UP, false);
    };
    // A short lap kept as the best one, and the race started again to race it.
    driveUntil(3.0);
    {
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        ASSERT_GT(app.ghost.GetNumFrames(), 20);
        app.SaveLapGhost();
    }
    const float ghostLength = app.ghostPlay.GetTimeLength();
    ASSERT_GT(ghostLength, 2.5f);
    const LapGhostView::Values seen = app.ghostView.Read(); // what the frames read, not the ghost itself
    EXPECT_TRUE(seen.hasFrames);
    EXPECT_FALSE(seen.otherCar);
    EXPECT_EQ(seen.length, ghostLength);
    ASSERT_TRUE(app.NewGame(false, false));
    ASSERT_TRUE(PlayUntilRaceRuns());
    app.pSet->ghoHideDist = 0.f; // shown also where it drives over the car
    const CarModel* ghostCar = LapGhost(app);
    ASSERT_NE(ghostCar, nullptr) << "the saved lap is raced";

    driveUntil(1.0);
    EXPECT_TRUE(ghostCar->visible) << "the lap is still shorter than the ghost's";
    hold(SDLK_INSERT, SDL_SCANCODE_INSERT, 45); // back in time
    driveUntil(ghostLength + 0.6);
    {
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        const LapTimerEntry& e = app.gameSim->lapTimer.Entry(0);
        ASSERT_LT(e.lapTimeRw + 0.3, ghostLength) << "the rewound clock is within the ghost's lap";
        ASSERT_GT(e.lapTime - 0.4, ghostLength) << "the lap clock is past it";
    }
    EXPECT_FALSE(ghostCar->visible) << "the lap has outlasted the ghost's";
}
