// The menu opened with Esc over a race on Test1-Flat: the race stands as it was left, its
// car and camera where they were and no new pose shown, until Esc closes the menu again;
// then the car drives on. The pointer shows with the menu and the mouse is captured without.
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "render/Views.h"
#include <MyGUI.h>
#include <OgreSceneNode.h>
#include <OgreCamera.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace menurace
{
void Key(SdlInputHandler& input, SDL_Keycode k, bool down)
{
    e2e::InjectKey(input, k, SDL_GetScancodeFromKey(k), down);
}

void Esc(SdlInputHandler& input)
{
    Key(input, SDLK_ESCAPE, true);
    Key(input, SDLK_ESCAPE, false);
}

struct Seen
{
    uint64_t poses = 0;     // published for car 0
    Ogre::Vector3 car, cam; // drawn
};

class MenuOverRace : public InProcessRace
{
};

TEST_F(MenuOverRace, TheRaceStandsUnderTheMenuAndGoesOnAfterIt)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("menu_over_race.cfg"));
    App& app = game.app();
    SdlInputHandler& input = *game.gs->getInputHandler();
    ASSERT_TRUE(!app.cars.empty() && app.cars[0]->ndMain) << "the car is not drawn";
    CarModel& car = *app.cars[0];
    ASSERT_TRUE(car.cameraRec && car.cameraRec->cam);
    const auto seen = [&]
    {
        return Seen{app.poses.Published(0), car.ndMain->_getDerivedPosition(),
                    car.cameraRec->cam->getDerivedPosition()};
    };
    const auto pointerShown = [] { return MyGUI::PointerManager::getInstance().isVisible(); };
    Key(input, SDLK_UP, true); // throttle held all through
    for (int i = 0; i < 120; ++i) game.Frame(dt); // past the countdown
    const Seen driving = seen();
    for (int i = 0; i < 15; ++i) game.Frame(dt);
    const Seen on = seen();
    ASSERT_GT(on.poses, driving.poses);
    ASSERT_GT(on.car.distance(driving.car), 0.5f) << "the car does not drive";
    EXPECT_FALSE(pointerShown());
    // The game's request: the suite's programs share one X server, so the focus, and with
    // it the capture in force, may be another test's window.
    EXPECT_TRUE(input.WantsRelative()) << "the mouse is captured in the race";

    Esc(input);
    game.Frame(dt); // the simulation sees the menu
    ASSERT_TRUE(app.guiShown) << "Esc opened no menu";
    const Seen under = seen();
    for (int i = 0; i < 45; ++i) game.Frame(dt);
    const Seen later = seen();
    EXPECT_EQ(later.poses, under.poses) << "poses are shown under the menu";
    EXPECT_LT(later.car.distance(under.car), 0.001f) << "the car moved under the menu";
    EXPECT_LT(later.cam.distance(under.cam), 0.001f) << "the camera moved under the menu";
    EXPECT_TRUE(pointerShown()) << "the menu has its pointer";
    EXPECT_FALSE(input.WantsRelative()) << "the menu's mouse is free";

    Esc(input);
    for (int i = 0; i < 30; ++i) game.Frame(dt);
    EXPECT_FALSE(app.guiShown);
    const Seen after = seen();
    EXPECT_GT(after.poses, later.poses) << "the race stays frozen after the menu closed";
    EXPECT_GT(after.car.distance(later.car), 0.5f) << "the car does not drive on";
    EXPECT_FALSE(pointerShown());
    EXPECT_TRUE(input.WantsRelative());
    Key(input, SDLK_UP, false);
}
} // namespace menurace
