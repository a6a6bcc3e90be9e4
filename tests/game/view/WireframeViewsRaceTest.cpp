// Wireframe (F10) on the shipped forest hills: the race's view draws as lines, and so do
// the views made afterwards, for the next track and for two players on one screen; F10
// again brings every view back to solid.
#include "e2e/InProcessRace.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include <OgreCamera.h>
#include <gtest/gtest.h>

namespace
{
// The polygon mode of every player view's camera, as drawn in the last frame.
std::vector<Ogre::PolygonMode> ViewModes(App& app)
{
    std::vector<Ogre::PolygonMode> modes;
    for (int i = 0; i < app.raceView.ViewCount(); ++i)
        if (const vl::render::CameraRec* c = app.raceView.Camera(i)) modes.push_back(c->cam->getPolygonMode());
    return modes;
}
} // namespace

TEST_F(InProcessRace, WireframeReachesTheViewsOfTheNextTrackAndOfSplitScreen)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& app = game.app();
    auto f10 = [&]
    {
        game.HoldKey(SDLK_F10, SDL_SCANCODE_F10, 1, dt);
        game.Frame(dt);
    };
    using Modes = std::vector<Ogre::PolygonMode>;
    f10();
    EXPECT_EQ(ViewModes(app), Modes{Ogre::PM_WIREFRAME}) << "F10 draws the race as lines";

    // The next race on the same track, made anew, then two players on one screen.
    const struct
    {
        int players;
    } races[] = {{1}, {2}};
    for (const auto& r : races)
    {
        SCOPED_TRACE(std::to_string(r.players) + " players");
        app.pSet->gui.local_players = r.players;
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the race did not start";
        for (int f = 0; f < 3; ++f) game.Frame(dt);
        EXPECT_EQ(ViewModes(app), Modes(size_t(r.players), Ogre::PM_WIREFRAME)) << "a new view draws solid";
    }
    f10();
    EXPECT_EQ(ViewModes(app), Modes(2, Ogre::PM_SOLID)) << "F10 again leaves lines";
    app.pSet->gui.local_players = 1;
    ASSERT_TRUE(app.NewGame(true, false));
    ASSERT_TRUE(PlayUntilRaceRuns()) << "the last race did not start";
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    EXPECT_EQ(ViewModes(app), Modes{Ogre::PM_SOLID}) << "a view of a race after wireframe went off";
}
