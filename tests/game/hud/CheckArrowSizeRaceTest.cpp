// The checkpoint arrow's size slider moved during a race resizes the arrow and keeps
// its shape: long and narrow, as the race made it and as the next race makes it
// with the new size (not a squashed cube).
#include "GameRun.h"
#include "RaceHome.h"
#include "e2e/InProcessGame.h"
#include "common/gui/SliderValue.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/hud/HudArrowMath.h"
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Scale of the first player's checkpoint arrow, as the scene holds it; zero when there is none.
Ogre::Vector3 ArrowScale(Ogre::SceneManager* mgr)
{
    for (const auto& [name, o] : mgr->getMovableObjects("Entity"))
    {
        auto* e = static_cast<Ogre::Entity*>(o);
        if (e->getMesh() && e->getMesh()->getName() == "arrow.mesh" && e->getVisibilityFlags() == 0x1000 &&
            e->getParentSceneNode())
            return e->getParentSceneNode()->getScale();
    }
    return Ogre::Vector3::ZERO;
}

void ExpectScale(const Ogre::Vector3& got, const Ogre::Vector3& want, const char* what)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[size_t(k)], want[size_t(k)], 1e-5f) << what << " axis " << k;
}
} // namespace

TEST(CheckArrowSizeRace, TheSliderResizesTheArrowAndKeepsItsShape)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_arrowsize_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "challenge_aids.cfg")); // the arrow on, a plain race's track
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    const auto tail = [&] { return gamerun::Tail(gamerun::ReadText(home / "vellora3" / "Ogre.log"), 3000); };
    for (int i = 0; i < 10; ++i) game.Frame(1.0 / 30.0);
    app.gui->ClearCareerEvent();
    ASSERT_TRUE(app.NewGame(false, false));
    bool loaded = false;
    for (int i = 0; i < 900 && !loaded; ++i) game.Frame(1.0 / 30.0), loaded = !app.loading && app.RaceStarted();
    ASSERT_TRUE(loaded) << tail();

    const float size = app.pSet->size_arrow;
    ExpectScale(ArrowScale(app.mSceneMgr), HudArrowMath::CheckArrowScale(size), "as the race made it");
    const Ogre::Vector3 made = ArrowScale(app.mSceneMgr);
    ASSERT_GT(made.z, made.x * 2.f) << "a long arrow";

    app.gui->Sv("SizeArrow").SetValueF(size * 1.5f);
    game.Frame(1.0 / 30.0);
    EXPECT_FLOAT_EQ(app.pSet->size_arrow, size * 1.5f);
    const Ogre::Vector3 moved = ArrowScale(app.mSceneMgr);
    ExpectScale(moved, made * 1.5f, "after the slider");
    ExpectScale(moved, HudArrowMath::CheckArrowScale(size * 1.5f), "as the next race makes it");
    if (!::testing::Test::HasFailure()) fs::remove_all(home);
}
