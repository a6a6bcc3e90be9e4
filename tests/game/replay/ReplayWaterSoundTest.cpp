// A car dropped into Isl6-Flooded's sea: the race's replay keeps the wheels' water, the
// saved file carries it, and playing the file splashes and rushes through the water again.
#include "WindowlessApp.h"
#include "../../vehicle/sim/FakeSound.h"
#include "game/car/CarModel.h"
#include "common/replay/Replay2.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace
{
class ReplayWaterSound : public WindowlessApp
{
protected:
    ReplayWaterSound() : WindowlessApp("replay_water") {}

    void SetUp() override
    {
        WindowlessApp::SetUp();
        app.gameSim->UseSoundPort(&port);
        app.pSet->gui.track = "Isl6-Flooded";
        app.pSet->gui.track_user = false;
        app.pSet->gui.pre_time = 0.f;
        app.pSet->rpl_rec = true;
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_NO_FATAL_FAILURE(LoadToRace());
        ASSERT_FALSE(app.cars.empty());
        ASSERT_NE(app.cars.front()->car, nullptr);
    }
    CAR& Car() { return *app.cars.front()->car; }
    // What the water voices did over some ticks of the race or its replay.
    struct Heard
    {
        int splashes = 0;   // starts of the entry splash
        float rushGain = 0; // loudest water rush
    };
    Heard Run(double seconds)
    {
        Heard h;
        auto starts = [&]
        {
            int n = 0;
            for (const char* s : {"water1", "water2", "water3"})
                if (const VoiceLog* v = port.Find(s)) n += v->starts;
            return n;
        };
        const int before = starts();
        for (double t = 0; t < seconds; t += 0.05)
        {
            app.PostStep();
            app.gameSim->oneLoop(0.05);
            if (const VoiceLog* v = port.Find("water_cont")) h.rushGain = std::max(h.rushGain, v->gain);
        }
        h.splashes = starts() - before;
        return h;
    }
    // The most wheel depth a player's frames carry with the fluid bit, from a time on.
    static int DeepestRecorded(const vl::Replay2& r, float from)
    {
        int most = 0;
        if (r.frames.empty()) return most;
        for (const vl::ReplayFrame& f : r.frames[0])
            if (f.time >= from && (f.flags & vl::RF_Fluid))
                for (const vl::ReplayFrameWheel& w : f.wheels) most = std::max(most, int(w.fluidDepth));
        return most;
    }

    FakeSoundPort port;
};
} // namespace

TEST_F(ReplayWaterSound, ADriveIntoTheSeaSplashesAndRushesAgainWhenItsReplayPlays)
{
    Run(1.0); // dropped at the start
    const float drive = app.replay.GetTimeLength();

    // Open sea: the sea floor well below the surface (render y 0).
    float sx = 0, sz = 0;
    bool found = false;
    for (float r = 300.f; r < 1150.f && !found; r += 50.f)
        for (float a = 0.f; a < 6.28f && !found; a += 0.3f)
        {
            sx = r * std::cos(a), sz = r * std::sin(a);
            found = app.sc->TerrainHeight(sx, sz) < -12.f && app.sc->TerrainHeight(sx + 60.f, sz) < -12.f;
        }
    ASSERT_TRUE(found) << "no deep water on Isl6-Flooded";
    // Just above the surface, at 54 km/h along +x, leaning 20 degrees on its left: its
    // left wheels go under before its right ones. The replay keeps a wheel only under or
    // not, and water rushes while some are under, not all: a level car's go under at once.
    const float roll = -20.f * float(M_PI) / 180.f;
    const float pos[3] = {sx, -sz, 1.5f}, rot[4] = {std::sin(roll / 2), 0, 0, std::cos(roll / 2)};
    const float vel[3] = {15.f, 0, 0}, spin[3] = {0, 0, 0};
    Car().SetPoseAndVelocity(pos, rot, vel, spin);
    const Heard race = Run(3.0);
    ASSERT_GE(race.splashes, 1) << "the race splashed into the water";
    ASSERT_GT(race.rushGain, 0.f) << "the race's water rush sounded";
    EXPECT_GE(DeepestRecorded(app.replay, drive), 1) << "the replay keeps the wheels under water";

    app.cars.front()->finishPlace = 1; // the race ends: its replay is written
    Run(0.05);
    ASSERT_FALSE(app.savedReplay.empty());
    vl::Replay2 back;
    ASSERT_TRUE(back.LoadFile(app.savedReplay));
    EXPECT_GE(DeepestRecorded(back, drive), 1) << "the file carries the water";

    const std::string saved = app.savedReplay;
    ASSERT_EQ(app.StartReplay(saved), App::ReplayStart::Started);
    ASSERT_NO_FATAL_FAILURE(LoadToRace());
    ASSERT_TRUE(app.replayPlay);
    const Heard played = Run(back.GetTimeLength());
    EXPECT_EQ(played.splashes, race.splashes) << "the replay splashes as the race did";
    EXPECT_GT(played.rushGain, 0.f) << "the replay's water rush sounds";
    EXPECT_NEAR(played.rushGain, race.rushGain, 0.25f * race.rushGain) << "as loud as in the race";
}
