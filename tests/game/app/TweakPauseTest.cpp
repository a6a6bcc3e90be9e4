// The car tweak window opened (developer keys on) in a race on Test1-Flat: on its car file tabs the race
// goes on (the car is tuned while it drives), on its other tabs the car stands still
// until the window closes.
#include "GameRun.h"
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "vehicle/Car.h"
#include "vehicle/CarDynamics.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace
{
void Key(SdlInputHandler& input, SDL_Keycode k, bool down)
{
    e2e::InjectKey(input, k, SDL_GetScancodeFromKey(k), down);
}

// Alt+Z, the tweak window's key.
void ToggleTweak(SdlInputHandler& input)
{
    Key(input, SDLK_LALT, true);
    Key(input, SDLK_z, true);
    Key(input, SDLK_z, false);
    Key(input, SDLK_LALT, false);
}
} // namespace

class TweakPause : public InProcessRace
{
};

TEST_F(TweakPause, OtherTabsStopTheCarAndTheCarFileTabsLetItDrive)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("tweak_pause.cfg", Looks::Low));
    App& app = game.app();
    SdlInputHandler& input = *game.gs->getInputHandler();
    Key(input, SDLK_UP, true); // throttle held all through
    for (int i = 0; i < 120; ++i) game.Frame(dt);

    // How far the car goes in a second with the window as it is.
    auto moved = [&]
    {
        for (int i = 0; i < 3; ++i) game.Frame(dt); // the simulation sees the change
        Vec3 from, to;
        {
            std::lock_guard<std::mutex> lock(app.physicsMutex);
            from = app.gameSim->cars[0]->dynamics.GetPosition();
        }
        for (int i = 0; i < 30; ++i) game.Frame(dt);
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        to = app.gameSim->cars[0]->dynamics.GetPosition();
        const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    EXPECT_GT(moved(), 1.0) << "the car does not drive";
    EXPECT_FALSE(app.simPaused);

    ToggleTweak(input);
    ASSERT_TRUE(app.mWndTweak && app.mWndTweak->getVisible()) << "Alt+Z opened no tweak window";
    MyGUI::TabControl* tabs = app.gui->tabTweak;
    ASSERT_TRUE(tabs && tabs->getItemCount() > 3);
    struct Case
    {
        size_t tab;
        bool paused;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true}})
    {
        SCOPED_TRACE("tweak tab " + std::to_string(c.tab));
        tabs->setIndexSelected(c.tab);
        const double m = moved();
        EXPECT_EQ(bool(app.simPaused), c.paused);
        if (c.paused)
            EXPECT_LT(m, 0.01) << "the car drove on under the window";
        else
            EXPECT_GT(m, 1.0) << "the car stopped for a car file tab";
    }
    tabs->setIndexSelected(0);
    ToggleTweak(input);
    EXPECT_FALSE(app.mWndTweak->getVisible());
    EXPECT_GT(moved(), 1.0) << "the race stays paused after the window closed";
    EXPECT_FALSE(app.simPaused);
    Key(input, SDLK_UP, false);
}
