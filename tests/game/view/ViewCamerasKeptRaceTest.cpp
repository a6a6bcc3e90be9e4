// Races one after another on the shipped forest hills: the views made for each new track
// find the cameras of the views before by name ("---: got cam:") instead of making them
// anew, one or two players on one screen alike.
#include "e2e/InProcessRace.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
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
