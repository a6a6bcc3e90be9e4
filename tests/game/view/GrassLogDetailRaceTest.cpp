// The game writes its renderer log at the most detailed level; the island's grass,
// built again by the vegetation page's Apply in a race, is made with the log at normal
// detail, and the log is at its own detail again once the squares are made.
#include "GrassMeshLogDetail.h"
#include "e2e/InProcessRace.h"
#include "common/gui/CGuiCom.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "scene/Grass.h"
#include <OgreLogManager.h>
#include <gtest/gtest.h>

TEST_F(InProcessRace, GrassIsBuiltWithTheRenderersLogAtNormalDetail)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_isl6_grass.cfg"));
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    Ogre::Log* log = Ogre::LogManager::getSingleton().getDefaultLog();
    ASSERT_EQ(log->getLogDetail(), Ogre::LL_BOREME);
    ASSERT_TRUE(app().guiCom);
    GrassMeshLogDetail made;
    app().guiCom->ApplyVegetation();
    for (int f = 0; f < 2; ++f) game.Frame(dt);
    ASSERT_FALSE(app().sc->grass->pages.empty()) << "the island has grass round the start";
    EXPECT_EQ(made.details, std::set<Ogre::LoggingLevel>{Ogre::LL_NORMAL});
    EXPECT_EQ(log->getLogDetail(), Ogre::LL_BOREME);
}
