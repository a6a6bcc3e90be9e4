// Races one after another on the shipped forest hills: the views made for each new track
// find the cameras of the views before by name ("---: got cam:") instead of making them
// anew, one or two players on one screen alike.
#include "e2e/InProcessRace.h"
#include "common/settings/Settings.h"
#include "GameRun.h"
#include "game/app/App.h"
#include <MyGUI_OgrePlatform.h>
#include <OgreCamera.h>
#include <gtest/gtest.h>

namespace
{
std::vector<Ogre::Camera*> ViewCams(App& app)
{
    std::vector<Ogre::Camera*> cams;
    for (int i = 0; i < app.raceView.ViewCount(); ++i)
        if (const vl::render::CameraRec* c = app.raceView.Camera(i)) cams.push_back(c->cam);
    return cams;
}

int Lines(App& app, const std::string& start)
{
    int n = 0;
    if (const vl::render::Views* v = app.raceView.GetViews())
        for (const std::string& l : v->LogLines()) n += l.rfind(start, 0) == 0;
    return n;
}
} // namespace

TEST_F(InProcessRace, ViewsOfTheNextTrackReuseTheCamerasOfTheViewsBefore)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& app = game.app();
    for (int players : {1, 2})
    {
        SCOPED_TRACE(std::to_string(players) + " players");
        app.pSet->gui.local_players = players;
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the race did not start";
        const std::vector<Ogre::Camera*> first = ViewCams(app);
        ASSERT_EQ(first.size(), size_t(players));
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the race again did not start";
        EXPECT_EQ(ViewCams(app), first) << "the track's views made their cameras anew";
        EXPECT_EQ(Lines(app, "---: got cam: Player"), players);
        EXPECT_EQ(Lines(app, "c--: new cam: Player"), 0);
    }
}

// The load draws the new scene from far above with every detail to make its shaders;
// the race then sees only as far and as finely as set, one or two players alike.
TEST_F(InProcessRace, TheRaceSeesAsFarAndAsFinelyAsSetAfterTheLoadsPreviews)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& app = game.app();
    for (int players : {1, 2})
    {
        SCOPED_TRACE(std::to_string(players) + " players");
        app.pSet->gui.local_players = players;
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_TRUE(PlayUntilRaceRuns()) << "the race did not start";
        const std::vector<Ogre::Camera*> cams = ViewCams(app);
        ASSERT_EQ(cams.size(), size_t(players));
        for (const Ogre::Camera* c : cams)
        {
            EXPECT_FLOAT_EQ(c->getFarClipDistance(), app.pSet->view_distance) << c->getName();
            EXPECT_FLOAT_EQ(c->getLodBias(), app.pSet->lod_bias) << c->getName();
        }
    }
}

// The views are made with the scene, before any track: the menu's ground shows through
// the first of them and the GUI draws in the viewport on top; the first race's views then
// find the camera of those ("---: got cam: Player") instead of making one.
TEST_F(InProcessRace, TheViewsMadeWithTheSceneLendTheirCameraToTheFirstRace)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    const std::string log = gamerun::ReadText(home.folder / "vellora3" / "Ogre.log");
    const size_t made = log.find(">>>>>>>> Init VL done");
    ASSERT_NE(made, std::string::npos);
    const std::string creation = log.substr(0, made), races = log.substr(made);
    EXPECT_NE(creation.find("D### destroy Compositor, workspaces: 0"), std::string::npos);
    EXPECT_NE(creation.find("c--: new cam: Player"), std::string::npos);
    EXPECT_NE(creation.find("--++ WS add:  Main, all: 1"), std::string::npos) << "after the cube's workspace";
    EXPECT_NE(races.find("---: got cam: Player"), std::string::npos);
    EXPECT_EQ(races.find("c--: new cam: Player"), std::string::npos) << "the first race made its camera anew";
    vl::render::Views* views = app().raceView.GetViews();
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(app().mPlatform->getRenderManagerPtr()->getActiveViewport(), views->GuiViewportIndex());
}

// A restart on the same track (F5) after the menu's player count changed: the track stays,
// its views are made again for the players now set, and a second restart finds each
// player's camera again.
TEST_F(InProcessRace, ARestartOnTheSameTrackMakesTheViewsForThePlayersNowSet)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trail.cfg"));
    App& app = game.app();
    app.pSet->gui.local_players = 2;
    ASSERT_TRUE(app.NewGame(false, false));
    ASSERT_TRUE(PlayUntilRaceRuns()) << "the restart did not start";
    const std::vector<Ogre::Camera*> cams = ViewCams(app);
    EXPECT_EQ(cams.size(), 2u) << "two players, one view";
    ASSERT_TRUE(app.NewGame(false, false));
    ASSERT_TRUE(PlayUntilRaceRuns()) << "the second restart did not start";
    EXPECT_EQ(ViewCams(app), cams);
    EXPECT_EQ(Lines(app, "---: got cam: Player"), 2);
}
