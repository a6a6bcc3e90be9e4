// The collection's end: gems counted once each by the simulation thread after its
// tick, the prize from the lap time of the tick that took the last one, shown by
// the main thread.
#include "common/settings/Settings.h"
#include "common/career/CareerDefs.h"
#include "common/career/CareerLists.h"
#include "common/career/CollectionScore.h"
#include "common/data/DataSets.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>

namespace
{
class CollectionEndTest : public ::testing::Test
{
protected:
    App app;
    void SetUp() override
    {
        app.pSet = new Settings;
        app.sc = std::make_unique<SceneContainer>(&app, TerrainSwitches{});
        app.scene = app.sc->scn.get();
        app.gameSim = std::make_unique<GameSim>(app.pSet);
        app.gameSim->lapTimer.AddCar("HI");
        app.sc->data->colls = std::make_unique<vl::CollectionList>();
        vl::Collection c;
        c.time = 60.f, c.prizes = 2, c.next = 5.f, c.groups = 0b10;
        app.sc->data->colls->all = {vl::Collection{}, c};
        app.pSet->game.collect_num = 1;
        app.scene->collects.resize(3);
        app.pSet->game.collect_all = 3;
    }
    void Take(int gem, double lapTime)
    {
        app.scene->collects[size_t(gem)].collected = true;
        app.gameSim->lapTimer.Entry(0).lapTime = lapTime;
        app.CheckCollectionEnd(); // the tick
        app.TakeCollectionResult(); // the frame
    }
};
} // namespace

TEST_F(CollectionEndTest, PlayedGroupsFromTheCollection)
{
    EXPECT_EQ(app.PlayedCollectionGroups(), 0b10);
    app.pSet->game.collect_num = -1;
    EXPECT_EQ(app.PlayedCollectionGroups(), 0) << "no collection played";
    app.pSet->game.collect_num = 7;
    EXPECT_EQ(app.PlayedCollectionGroups(), 0) << "an index past the list";
}

TEST_F(CollectionEndTest, CountsGemsAndEndsWithThePrizeOfTheTime)
{
    Take(0, 10.0);
    EXPECT_EQ(app.collectCount, 1);
    EXPECT_EQ(app.collectPrize, -2) << "still running";
    Take(2, 20.0);
    app.CheckCollectionEnd(); // nothing new
    app.TakeCollectionResult();
    EXPECT_EQ(app.collectCount, 2);
    EXPECT_EQ(app.collectCountPrev, 2);
    EXPECT_EQ(app.collectPrize, -2);
    Take(1, 57.0); // needed: 70, 65, 60 for prizes 0, 1, 2
    EXPECT_EQ(app.collectCount, 3);
    EXPECT_EQ(app.collectPrize, 2);
}

TEST_F(CollectionEndTest, PrizeTable)
{
    struct Case
    {
        double t;
        int prize;
    } cases[] = {{59.0, 2}, {60.0, 1}, {64.9, 1}, {69.0, 0}, {70.0, -1}};
    for (const Case& c : cases)
    {
        for (auto& g : app.scene->collects) g.collected = false;
        app.collectCount = app.collectCountPrev = 0;
        app.collectPrize = -2;
        Take(0, 1.0);
        Take(1, 1.0);
        Take(2, c.t);
        EXPECT_EQ(app.collectPrize, c.prize) << c.t;
    }
}

// A restart on the simulation thread clears the taken flags at once; the
// counts and the gems' looks follow on the main thread, and a tick that runs
// between the two neither ends the run nor wins a prize.
TEST_F(CollectionEndTest, RestartHandsTheResetToTheMainThread)
{
    Take(0, 1.0);
    Take(1, 1.0);
    Take(2, 50.0);
    ASSERT_EQ(app.collectPrize, 2);
    app.ResetCollectibles(); // simulation thread
    for (const auto& g : app.scene->collects) EXPECT_FALSE(g.collected);
    app.CheckCollectionEnd(); // the tick after it
    EXPECT_EQ(app.collectPrize, 2) << "the main thread has not taken the restart yet";
    app.TakeCollectionResult();
    EXPECT_EQ(app.collectPrize, -2);
    EXPECT_EQ(app.collectCount, 0);
    EXPECT_EQ(app.collectCountPrev, 0);
    Take(2, 3.0);
    Take(0, 4.0);
    EXPECT_EQ(app.collectPrize, -2) << "two of three after the restart";
    Take(1, 66.0);
    EXPECT_EQ(app.collectPrize, 0);
}

// The frame that shows the end comes ticks after the one that took the last gem:
// the time is that tick's, and a gem taken just before a restart is not counted
// after it.
TEST_F(CollectionEndTest, TheEndTimeIsTheTickThatTookTheLastGem)
{
    Take(0, 1.0);
    Take(1, 2.0);
    app.scene->collects[2].collected = true;
    app.gameSim->lapTimer.Entry(0).lapTime = 59.5;
    app.CheckCollectionEnd();                          // the tick that took it
    app.gameSim->lapTimer.Entry(0).lapTime = 60.5;     // the frame comes later
    app.CheckCollectionEnd();
    app.TakeCollectionResult();
    EXPECT_EQ(app.collectCount, 3);
    EXPECT_EQ(app.collectPrize, 2) << "59.5 s, under the 60 s for the best prize";

    app.ResetCollectibles();
    app.scene->collects[1].collected = true;
    app.CheckCollectionEnd();  // taken after the restart
    app.ResetCollectibles();   // and a second restart before any frame
    app.CheckCollectionEnd();
    app.TakeCollectionResult();
    EXPECT_EQ(app.collectCount, 0) << "the gem of the first restart went with the second";
    EXPECT_EQ(app.collectPrize, -2);
}

TEST(CollectionCup, PrizeToTrophy)
{
    struct Case
    {
        int prize, cup;
    } cases[] = {{-1, -1}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}};
    for (const Case& c : cases) EXPECT_EQ(vl::CollectionCup(c.prize, 3), c.cup) << c.prize;
    EXPECT_EQ(vl::CollectionCup(1, 0), -1) << "no cups made";
}
