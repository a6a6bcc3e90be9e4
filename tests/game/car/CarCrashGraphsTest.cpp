// A car dropped on its roof on Test1-Flat crashes and then slides: the crash sound's strength
// is kept by the car and, with the hits graphs shown, the graphs draw the crash and the scrape.
#include "WindowlessApp.h"
#include "../../vehicle/sim/FakeSound.h"
#include "game/car/CarModel.h"
#include "common/scene/Scene.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/hud/HudGraphView.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace
{
class CarCrashGraphs : public WindowlessApp
{
protected:
    CarCrashGraphs() : WindowlessApp("crash_graphs") {}

    void SetUp() override
    {
        WindowlessApp::SetUp();
        app.gameSim->UseSoundPort(&port);
        app.pSet->gui.track = "Test1-Flat";
        app.pSet->gui.track_user = false;
        app.pSet->gui.pre_time = 0.f;
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_NO_FATAL_FAILURE(LoadToRace());
        ASSERT_FALSE(app.cars.empty());
        ASSERT_NE(app.cars.front()->car, nullptr);
        // the hits graphs, as the HUD makes them for "hud_tweak.graphs" of type 3
        app.pSet->graphs = true;
        app.pSet->graphs_type = 3;
        app.graphs.Create(3, 4, *app.pSet, nullptr, nullptr, nullptr);
        app.gameSim->graphSink = &app.graphs;
    }
    void TearDown() override
    {
        app.gameSim->graphSink = nullptr;
        app.graphs.Destroy();
        WindowlessApp::TearDown();
    }
    CAR& Car() { return *app.cars.front()->car; }
    float Newest(int graph) { return app.graphs.At(graph)->Ordered(app.graphs.At(graph)->Size() - 1); }
    int CrashStarts() const
    {
        int n = 0;
        for (const auto& v : port.made)
            if (v->name.rfind("crash/", 0) == 0 && v->name != "crash/scrap" && v->name != "crash/screech") n += v->starts;
        return n;
    }

    FakeSoundPort port;
};
} // namespace

TEST_F(CarCrashGraphs, ARoofLandingIsKeptAsTheCrashStrengthAndDrawnWithTheScrape)
{
    for (int i = 0; i < 20; ++i) app.gameSim->oneLoop(0.05); // settled at the start
    ASSERT_EQ(app.graphs.Type(), 3);
    ASSERT_GE(app.graphs.At(5)->Size(), 2);
    EXPECT_FLOAT_EQ(Newest(5), Car().dynamics.DamageFactor()) << "the graphs are fed";
    const float dropped = Car().dynamics.crashStrength; // the drop onto the start
    const int quiet = CrashStarts();

    // Upside down 3 m over the ground, falling and rolling forward.
    const Ogre::Vector3 start = app.scene->startPos[0];
    const float pos[3] = {start.x, start.y, 3.f}, roof[4] = {1.f, 0.f, 0.f, 0.f};
    const float vel[3] = {12.f, 0.f, -8.f}, spin[3] = {0.f, 0.f, 0.f};
    Car().SetPoseAndVelocity(pos, roof, vel, spin);
    float crashDrawn = 0, scrapeDrawn = 0;
    for (int i = 0; i < 40; ++i) // 2 s
    {
        app.gameSim->oneLoop(0.05);
        const float k = Car().dynamics.crashStrength;
        EXPECT_FLOAT_EQ(Newest(2), std::min(k, 1.f)) << "the crash graph draws the kept strength";
        crashDrawn = std::max(crashDrawn, Newest(2));
        scrapeDrawn = std::max(scrapeDrawn, Newest(3));
    }
    EXPECT_GT(CrashStarts(), quiet) << "the landing sounded as a crash";
    EXPECT_NE(Car().dynamics.crashStrength, dropped) << "and its strength was kept";
    EXPECT_GT(crashDrawn, 0.f);
    EXPECT_GT(scrapeDrawn, 0.05f) << "the roof slide's scrape is drawn";
}
