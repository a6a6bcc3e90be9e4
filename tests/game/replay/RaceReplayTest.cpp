// A short race without a window: the App records replay frames, the lap ghost and
// rewind states each tick; the replay written at the race end reads back.
#include "WindowlessApp.h"
#include "game/car/CarCheckpoints.h"
#include "game/car/CarModel.h"
#include "game/replay/ReplayFiles.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/replay/CarPose.h"
#include "common/replay/Replay2.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Steps a loaded race on Test1-Flat by calling the simulation's oneLoop directly, so that race
// end, lap ghost, rewind and lap end are reached by ticks and direct calls. SetUp puts its choices
// in pSet->gui before NewGame; the tests change pSet->game once the race runs. The tests on the
// fixture work on car 0 and share its recordings and lap timer, so the order of Run calls and
// changes within a test matters.
class RaceReplayTest : public WindowlessApp
{
protected:
    RaceReplayTest() : WindowlessApp("race_replay") {}

    void SetUp() override
    {
        WindowlessApp::SetUp();
        app.pSet->gui.track = "Test1-Flat";
        app.pSet->gui.track_user = false;
        app.pSet->gui.pre_time = 0.f;
        ASSERT_TRUE(app.NewGame(true, false));
        // LoadToRace makes fatal checks of its own, and those return only from LoadToRace; this
        // wrapper ends SetUp too.
        ASSERT_NO_FATAL_FAILURE(LoadToRace());
        ASSERT_FALSE(app.cars.empty());
        ASSERT_NE(app.cars.front()->car, nullptr);
    }
    void Run(double seconds)
    {
        // Run(0.05) is one tick: t = 0 passes, t = 0.05 does not. Over longer runs the rounding of
        // the summed steps can add a tick, so the tests compare frame counts by bounds.
        for (double t = 0; t < seconds; t += 0.05) app.gameSim->oneLoop(0.05);
    }
    LapTimerEntry& Clock() { return app.gameSim->lapTimer.Entry(0); }
};
} // namespace

TEST_F(RaceReplayTest, RaceEndWritesAReplayThatReadsBack)
{
    Run(1.0);
    EXPECT_TRUE(app.savedReplay.empty()) << "no race end yet";
    // A lower bound for the file: the tick that ends the race may still add frames.
    const int frames = app.replay.GetNumFrames();
    EXPECT_GT(frames, 10);
    // Placing the car by hand ends the race without driving its laps; the single tick that follows
    // must write the file.
    app.cars.front()->finishPlace = 1;
    Run(0.05);
    ASSERT_FALSE(app.savedReplay.empty());
    EXPECT_EQ(fs::path(app.savedReplay).parent_path(), user / "replays");

    vl::Replay2 back;
    ASSERT_TRUE(back.LoadFile(app.savedReplay));
    EXPECT_EQ(back.track, "Test1-Flat");
    EXPECT_EQ(back.numPlayers, 1);
    ASSERT_EQ(back.cars.size(), 1u);
    EXPECT_EQ(back.cars[0], app.pSet->game.car[0]);
    EXPECT_GE(back.GetNumFrames(), frames);
    EXPECT_GE(back.GetTimeLength(), 0.99f);
    // The race goes on after the file is written, so the recording in memory may be longer than
    // the file, never shorter.
    EXPECT_LE(back.GetTimeLength(), app.replay.GetTimeLength());
    vl::ReplayFrame f;
    ASSERT_TRUE(back.GetFrame(0.5f, f, 0));
    const Vec3 p = app.cars.front()->car->dynamics.GetPosition();
    EXPECT_NEAR(f.pos[0], float(p.x), 2.f) << "the standing car was recorded where it stands";
    EXPECT_NEAR(f.pos[1], float(p.y), 2.f);

    // Copied, because a second write would change savedReplay itself. finishPlace stays 1 through
    // the next half second, so each of those ticks could write again.
    const std::string first = app.savedReplay;
    Run(0.5);
    EXPECT_EQ(app.savedReplay, first) << "written once";
    // Counting the folder's entries also catches a second file that savedReplay doesn't name.
    EXPECT_EQ(std::distance(fs::directory_iterator(user / "replays"), fs::directory_iterator()), 1);
}

TEST_F(RaceReplayTest, LapGhostIsSavedUnderTheCarsGhostName)
{
    Run(1.0);
    ASSERT_GT(app.ghost.GetNumFrames(), 10);
    // Called directly, with no lap driven. It leaves app.ghost filled, which the comparisons below
    // rely on until clearLapGhost empties it.
    app.SaveLapGhost();
    const std::string file = LapGhostFile(app.pSet->game, app.pSet->game.sim_mode, app.pSet->game.car[0]);
    vl::Replay2 back;
    ASSERT_TRUE(back.LoadFile(file)) << file;
    EXPECT_EQ(back.GetNumFrames(), app.ghost.GetNumFrames());
    EXPECT_EQ(app.ghostPlay.GetNumFrames(), app.ghost.GetNumFrames()) << "the new best is shown";
    app.lapRace.clearLapGhost();
    EXPECT_EQ(app.ghost.GetNumFrames(), 0);
}

TEST_F(RaceReplayTest, RewindDrivesBackThroughStoredStates)
{
    CAR& car = *app.cars.front()->car;
    Run(0.5);
    const Vec3 start = car.dynamics.GetPosition();
    // Knock the car away, then hold the rewind: it goes back to where it was.
    const float far[3] = {float(start.x) + 30.f, float(start.y), float(start.z) + 5.f};
    const float rot[4] = {0, 0, 0, 1}, zero[3] = {0, 0, 0};
    // Half a second more of standing still, so the states the rewind reaches back to hold the same
    // place as start.
    Run(0.5);
    const double clockBefore = Clock().raceTimeRw;
    // No tick runs between this and the rewind, so the far pose is not among the states stored by
    // ticks.
    car.SetPoseAndVelocity(far, rot, zero, zero);
    app.pSet->game.rewind_type = 2;
    car.rewinding = true;
    app.cars.front()->car->rewindHeld = true;
    app.RewindCar(0, *app.cars.front(), 0.1f);
    // A step of 0.1 s takes 0.5 s off this clock: the rewind runs at five times the step it is
    // given.
    EXPECT_NEAR(Clock().raceTimeRw, clockBefore - 0.5, 1e-6);
    const Vec3 back = car.dynamics.GetPosition();
    EXPECT_LT(std::abs(back.x - start.x), 2.0) << "position of the stored state";
}

TEST(ReplayFiles, Names)
{
    GameSetup g;
    g.track = "Isl2-Sandy";
    g.track_user = false;
    g.trk_reverse = true;
    const std::string ghosts = PathManager::Ghosts();
    EXPECT_EQ(LapGhostFile(g, "normal", "SX"), ghosts + "/normal/Isl2-Sandy_r_SX.rpl");
    // One flag is set at a time: _r marks a reversed track, _u a user track, and the mode is the
    // folder.
    g.track_user = true;
    g.trk_reverse = false;
    EXPECT_EQ(LapGhostFile(g, "easy", "HI"), ghosts + "/easy/Isl2-Sandy_u_HI.rpl");
    const std::string r = RaceReplayFile("Test1-Flat", 0);
    // rfind with position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(r.rfind(PathManager::UserDataDir + "/replays/Test1-Flat_", 0), 0u) << r;
    EXPECT_EQ(r.substr(r.size() - 4), ".rpl");
}

// Driving a lap of Test1-Flat's checkpoints through the race's own lap end: the boost
// fuel given per lap comes back, the damage goes down by the per-lap decrease, never below 0.
TEST_F(RaceReplayTest, LapEndRefillsBoostAndLowersDamage)
{
    CarModel& m = *app.cars.front();
    CARDYNAMICS& d = m.car->dynamics;
    ASSERT_TRUE(app.sc->road);
    const auto& chks = app.sc->road->mChks;
    ASSERT_FALSE(chks.empty());
    ASSERT_GT(d.boostFuelStart, 0.f) << "fuel by the road's length";
    app.pSet->game.boost_type = 1;
    app.pSet->game.damage_dec = 40.f;
    // More than the three laps driven below, so none of them is the race's last.
    app.pSet->game.num_laps = 5;
    Run(0.2);
    vl::CarPose start;
    start.FromCar(*m.car);
    const auto lap = [&]
    {
        CheckpointStep(m, 0, start.pos, app.lapRace); // in the start box
        // nextChk picks the checkpoint due next and a negative value stops the loop; n bounds it
        // if nextChk never turns negative.
        for (size_t n = 0; n < chks.size() && m.nextChk >= 0; ++n)
            CheckpointStep(m, 0, chks[size_t(m.nextChk)].pos, app.lapRace);
        CheckpointStep(m, 0, start.pos, app.lapRace);
    };
    d.boostFuel = 0.5f;
    d.damage = 60.f;
    lap();
    EXPECT_FLOAT_EQ(d.boostFuel, d.boostFuelStart);
    // 60 - 40 = 20.
    EXPECT_FLOAT_EQ(d.damage, 20.f);
    lap();
    // 20 - 40 would be -20, which is held at 0.
    EXPECT_FLOAT_EQ(d.damage, 0.f);

    // fuel over time is not given per lap
    app.pSet->game.boost_type = 2;
    // Set again, since the laps before refilled it; an unchanged 0.5 then shows that this lap gave
    // nothing.
    d.boostFuel = 0.5f;
    lap();
    EXPECT_FLOAT_EQ(d.boostFuel, 0.5f);
}
