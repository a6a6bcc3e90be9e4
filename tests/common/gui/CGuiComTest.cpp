#include "FakeGuiHost.h"
#include "common/PathManager.h"
#include "common/gui/CGuiCom.h"
#include <gtest/gtest.h>

namespace
{
class CGuiComTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldData = PathManager::DataDir, oldUser = PathManager::UserDataDir;
        PathManager::DataDir = "/data", PathManager::UserDataDir = "/home/u/.config/vellora3";
    }
    void TearDown() override { PathManager::DataDir = oldData, PathManager::UserDataDir = oldUser; }
    std::string oldData, oldUser;
    FakeGuiHost host;
};
} // namespace

TEST_F(CGuiComTest, ConstructorTakesTheProgramsDataAndFillsTheTables)
{
    CGuiCom com(&host);
    EXPECT_EQ(com.settings, &host.set);
    EXPECT_EQ(com.scene, &host.sc);
    EXPECT_EQ(com.gui, nullptr);
    EXPECT_FALSE(com.guiReinit);
    EXPECT_EQ(com.pathTrk[0], "/data/tracks/");
    EXPECT_EQ(com.pathTrk[1], "/home/u/.config/vellora3/tracks/");
    EXPECT_EQ(com.sceneryIds.size(), 40u);
    EXPECT_EQ(com.sceneryColors.at("Jungle"), "#50FF50");
    EXPECT_TRUE(com.languages.empty());
}

TEST_F(CGuiComTest, TrackPathsFollowTheUserFlag)
{
    CGuiCom com(&host);
    com.listTrackName = "Jng12-Tropic";
    com.listTrackIsUser = true;
    EXPECT_EQ(com.PathListTrk(), "/home/u/.config/vellora3/tracks/Jng12-Tropic");
    EXPECT_EQ(com.PathListTrk(0), "/data/tracks/Jng12-Tropic");
    EXPECT_EQ(com.PathListTrkPrv(0, "For2-Hills"), "/data/tracks/For2-Hills/preview/");
    EXPECT_EQ(com.PathListTrkPrv(-1, "For2-Hills"), "/home/u/.config/vellora3/tracks/For2-Hills/preview/");

    // The loaded track is the played setup's, not the one chosen in the menus.
    host.set.game.track = "Des4-Canyon";
    host.set.gui.track = "Isl6-Flooded";
    EXPECT_EQ(com.TrkDir(), "/data/tracks/Des4-Canyon/");
    host.set.game.track_user = true;
    EXPECT_EQ(com.TrkDir(), "/home/u/.config/vellora3/tracks/Des4-Canyon/");
}

TEST_F(CGuiComTest, SceneryColourWithoutDataTablesUsesTheNamePrefix)
{
    CGuiCom com(&host);
    std::string scenery;
    EXPECT_EQ(com.GetSceneryColor("*Jng12-Tropic*", &scenery), "#50FF50");
    EXPECT_EQ(scenery, "Jungle");
    EXPECT_EQ(com.GetSceneryColor("Test1-Flat"), "#A0A0A0");
}
