// The developer slider "CarPrv" of the tweak options, moved as a player drags it during
// a race: while it is above 0 the simulation holds the car still, the follow camera
// takes the preview view; back at 0 the car rolls freely again.
#include "RaceGui.h"
#include "common/gui/Slider.h"
#include "common/gui/SliderValue.h"
#include "common/scene/Scene.h"
#include "common/settings/Settings.h"
#include "game/car/CarModel.h"
#include "vehicle/Car.h"
#include "vehicle/CarPreview.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
class CarPreviewHold : public RaceGuiTest
{
protected:
    void TearDown() override
    {
        ::carPreviewMode = 0; // program-wide: never left on for the next test
        RaceGuiTest::TearDown();
    }
    CARDYNAMICS& Dyn() { return app->cars.front()->car->dynamics; }
    // Rolling along the start's straight at 15 m/s, nothing pressed.
    void Launch()
    {
        const Ogre::Vector3 s = app->scene->startPos[0];
        const float pos[3] = {s.x, s.y, 0.6f}, rot[4] = {0, 0, 0, 1}, vel[3] = {15, 0, 0}, spin[3] = {};
        app->cars.front()->car->SetPoseAndVelocity(pos, rot, vel, spin);
    }
    double SpeedAfter(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05) Frame(0.05);
        const Vec3 v = Dyn().GetLinearVelocity();
        return std::hypot(v.x, v.y);
    }
    // The slider dragged to show `value` (its range is 0..3).
    void Drag(int value)
    {
        SliderValue& sv = gui->Sv("CarPrv");
        ASSERT_TRUE(sv.slider) << "the layouts lack the slider";
        sv.slider->eventValueChanged(sv.slider, sv.map.ToPos(float(value)));
        ASSERT_EQ(gui->carPreviewMode, value);
    }
};
} // namespace

TEST_F(CarPreviewHold, TheCarStandsStillWhilePreviewIsOnAndRollsWhenOff)
{
    Settings& s = *app->pSet;
    s.gui.track = "Test1-Flat";
    s.gui.car[0] = "HI";
    s.gui.pre_time = 0.f;
    ASSERT_TRUE(app->NewGame(false, false));
    for (int f = 0; f < 40 && app->framesAfterLoad != FramesRaceRunning; ++f) Frame(0.05);
    ASSERT_EQ(app->framesAfterLoad, FramesRaceRunning);
    ASSERT_FALSE(app->cars.empty());
    app->guiShown = false;

    Launch();
    const double free = SpeedAfter(1.0);
    EXPECT_GT(free, 10.0) << "a car rolling on asphalt keeps most of its speed";

    ASSERT_NO_FATAL_FAILURE(Drag(2));
    EXPECT_EQ(::carPreviewMode.load(), 2) << "the car models and the camera read it";
    Launch();
    EXPECT_LT(SpeedAfter(1.0), 0.3) << "the preview holds the car";
    const Vec3 held = Dyn().GetPosition();
    EXPECT_LT(SpeedAfter(1.0), 0.1);
    EXPECT_LT((Dyn().GetPosition() - held).Length(), 0.2) << "it stands";

    ASSERT_NO_FATAL_FAILURE(Drag(0));
    EXPECT_EQ(::carPreviewMode.load(), 0);
    Launch();
    EXPECT_GT(SpeedAfter(1.0), 10.0) << "off again, the car rolls as before";
}

// A hovercraft under the preview takes neither thrust nor steering: full throttle and
// full right held for a second, it stays where it stands, on its heading.
TEST_F(CarPreviewHold, AHovercraftNeitherThrustsNorSteersWhilePreviewIsOn)
{
    Settings& s = *app->pSet;
    s.gui.track = "Test1-Flat";
    s.gui.car[0] = "HV";
    s.gui.pre_time = 0.f;
    ASSERT_TRUE(app->NewGame(false, false));
    for (int f = 0; f < 40 && app->framesAfterLoad != FramesRaceRunning; ++f) Frame(0.05);
    ASSERT_EQ(app->framesAfterLoad, FramesRaceRunning);
    ASSERT_FALSE(app->cars.empty());
    ASSERT_EQ(Dyn().vehicleType, VT_Hovercraft);
    app->guiShown = false;
    for (double t = 0; t < 1.0; t += 0.05) Frame(0.05); // settled on its cushions

    auto drive = [&](double seconds)
    {
        const double tick = app->gameSim->tickLength;
        double fastest = 0, fastestYaw = 0;
        for (double t = 0; t < seconds; t += tick)
        {
            Dyn().SetThrottle(1.f); // the tick's inputs, as the player's would be
            Dyn().SetSteering(1.0, app->gameSim->GetSteerSimRange());
            Frame(tick);
            const Vec3 v = Dyn().GetLinearVelocity();
            fastest = std::max(fastest, std::hypot(v.x, v.y));
            fastestYaw = std::max(fastestYaw, std::abs(Dyn().GetAngVelocity().z));
        }
        return std::make_pair(fastest, fastestYaw);
    };
    ASSERT_NO_FATAL_FAILURE(Drag(1));
    const Vec3 from = Dyn().GetPosition();
    const auto [held, heldYaw] = drive(1.0);
    EXPECT_LT(held, 0.3) << "thrust under the preview, m/s";
    EXPECT_LT(heldYaw, 0.3) << "steered under the preview, rad/s";
    EXPECT_LT((Dyn().GetPosition() - from).Length(), 0.3);

    ASSERT_NO_FATAL_FAILURE(Drag(0));
    const auto [free, freeYaw] = drive(1.0);
    EXPECT_GT(free, 2.0) << "off again, the thrust drives it";
    EXPECT_GT(freeYaw, 0.5) << "and the steering turns it";
}
