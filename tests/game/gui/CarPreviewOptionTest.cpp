// The developer's car preview slider of the options page: the next race puts the car
// at the preview place and holds it there; back at 0 the car starts on the grid again.
#include "RaceGui.h"
#include "common/gui/SliderValue.h"
#include "common/settings/Settings.h"
#include "game/car/CarModel.h"
#include "vehicle/CarPreview.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>

namespace
{
class CarPreviewOption : public RaceGuiTest
{
protected:
    void TearDown() override
    {
        carPreviewMode = 0; // the program's one preview level outlives the fixture
        RaceGuiTest::TearDown();
    }
    void Race()
    {
        Settings& s = *app->pSet;
        s.gui.track = "Test1-Flat";
        s.gui.car[0] = "HI";
        s.gui.pre_time = 0.f;
        ASSERT_TRUE(app->NewGame(false, false));
        for (int f = 0; f < 40 && app->framesAfterLoad != FramesRaceRunning; ++f)
        {
            if (app->loading) app->RunLoadingStage();
            if (!app->loading) app->StepAfterLoad();
        }
        ASSERT_EQ(app->framesAfterLoad, FramesRaceRunning);
        for (int f = 0; f < 20; ++f)
        {
            app->PostStep();
            app->gameSim->oneLoop(0.05);
        }
    }
};
} // namespace

TEST_F(CarPreviewOption, TheSliderPutsTheNextRacesCarAtThePreviewPlace)
{
    const Ogre::Vector3 preview(-43.7288f, 2.47537f, -105.017f); // level 2, render axes
    gui->Sv("CarPrv").SetValueI(2);
    EXPECT_EQ(carPreviewMode.load(), 2);
    Race();
    ASSERT_FALSE(app->cars.empty());
    EXPECT_EQ(app->gameSim->config.carPreview, 2);
    EXPECT_LT(app->cars[0]->startPos.distance(preview), 0.01f);

    gui->Sv("CarPrv").SetValueI(0);
    EXPECT_EQ(carPreviewMode.load(), 0);
    Race();
    ASSERT_FALSE(app->cars.empty());
    EXPECT_EQ(app->gameSim->config.carPreview, 0);
    EXPECT_GT(app->cars[0]->startPos.distance(preview), 1.f) << "on the track's grid again";
}
