/*
 * Feeds stretches of real time to the simulation loop and counts the fixed ticks that come out,
 * using the poses reported to a fake host as the tick counter. Time goes into an accumulator and
 * is taken out one tick at a time, with limits on both the time added and the ticks in a pass.
 * Later tests load cars to check what a tick may change before the start and while paused, how the
 * lap timer's entries and records path are set up, and how a data reload works with the host.
 */
#include "SimFixture.h"
#include <gtest/gtest.h>

namespace
{
// A simulation with no track or cars, where each tick shows up as one pose at the host.
struct Loop : SimFolders
{
    Settings set;
    FakeHost host;
    std::unique_ptr<GameSim> sim;
    Loop()
    {
        sim = std::make_unique<GameSim>(&set);
        sim->app = &host;
    }
};
} // namespace

TEST(GameSimLoop, TickRunsOnlyOnceTheAccumulatorExceedsOneTick)
{
    Loop l;
    const double tick = l.sim->tickLength;
    EXPECT_DOUBLE_EQ(tick, 1.0 / 160.0);
    // Exactly one tick of time is not enough, as the accumulator has to exceed it; the tiny step
    // that follows tips it over.
    l.sim->oneLoop(tick);
    EXPECT_EQ(l.host.poses, 0);
    l.sim->oneLoop(1e-6);
    EXPECT_EQ(l.host.poses, 1);
    EXPECT_NEAR(l.sim->accumulator, 1e-6, 1e-12);
}

TEST(GameSimLoop, RealTimeIsCappedAndTicksPerPassAreLimited)
{
    Loop l;
    l.sim->oneLoop(0.5); // adds the single-precision 0.1
    // 0.1 s is 16 ticks of 1/160 s. The single-precision 0.1 is slightly larger than 0.1, which
    // lets the sixteenth tick pass the strict comparison.
    EXPECT_EQ(l.host.poses, 16);
    EXPECT_NEAR(l.sim->accumulator, double(0.1f) - 16 * l.sim->tickLength, 1e-12);

    Loop big;
    big.sim->accumulator = 1.0; // a backlog: still 16 a pass, the rest carries over
    big.sim->oneLoop(0.0);
    EXPECT_EQ(big.host.poses, 16);
    EXPECT_NEAR(big.sim->accumulator, 0.9, 1e-12);
}

TEST(GameSimLoop, TickLimitFollowsTheGameFrequency)
{
    // The limit is a tenth of the frequency with the fraction dropped, so 333 gives 33.
    struct Case
    {
        float freq;
        int maxTicks;
    } cases[] = {{160.f, 16}, {100.f, 10}, {60.f, 6}, {333.f, 33}};
    for (const auto& c : cases)
    {
        Loop l;
        l.set.game_fq = c.freq;
        // The simulation is built again because the frequency was changed after the first one had
        // been made.
        l.sim = std::make_unique<GameSim>(&l.set);
        l.sim->app = &l.host;
        // A backlog of 5 s holds more ticks than any limit in the table, so the limit alone
        // decides the count.
        l.sim->accumulator = 5.0;
        l.sim->oneLoop(0.0);
        EXPECT_EQ(l.host.poses, c.maxTicks) << c.freq;
    }
}

TEST(GameSimLoop, NoAppNoTicksAndTheAccumulatorStays)
{
    Loop l;
    l.sim->app = nullptr;
    l.sim->oneLoop(0.05);
    EXPECT_EQ(l.sim->accumulator, 0.0);
}

TEST(GameSimLoop, PerformanceTestSpeedsTimeUp)
{
    Loop l;
    l.set.perf_speed = 4.f;
    l.sim->perfTest.running = true;
    l.sim->oneLoop(0.01); // 0.04 s of simulation
    // 0.04 s is 6.4 ticks, so six run.
    EXPECT_EQ(l.host.poses, 6);
}

TEST(GameSimLoop, BeforeTheStartCarsAreUpdatedButTheWorldStandsStill)
{
    SimFixture f;
    CAR* car = f.LoadCar();
    ASSERT_TRUE(car);
    f.sim->StartTrack(0.f, "", 1.f);
    f.host.started = false;
    f.host.channels[0][PlayerChannel::Throttle] = 1.f;
    const Vec3 p0 = car->dynamics.GetPosition();
    f.Run(0.5);
    // Half a second is about 80 ticks. Cars are still updated and posed, though neither they nor
    // the race clock may move.
    EXPECT_GT(f.host.poses, 70);
    EXPECT_NEAR((car->dynamics.GetPosition() - p0).Length(), 0.0, 1e-9);
    EXPECT_EQ(car->inputs[CarInput::Throttle], 0.f); // blocked
    EXPECT_EQ(f.sim->lapTimer.Entry(0).raceTime, 0.0);

    f.host.started = true;
    f.Run(0.5);
    EXPECT_GT(car->inputs[CarInput::Throttle], 0.f);
    EXPECT_GT(f.sim->lapTimer.Entry(0).raceTime, 0.4);
    EXPECT_GT((car->dynamics.GetPosition() - p0).Length(), 0.01);
}

TEST(GameSimLoop, PauseStopsTheTickOnlyWithAPlayerCar)
{
    SimFixture f;
    f.sim->StartTrack(0.f, "", 1.f);
    f.sim->paused = true;
    f.Run(0.2);
    // The time of entry 0 has moved on, so ticks ran in spite of the pause.
    EXPECT_GT(f.sim->lapTimer.Entry(0).raceTime, 0.1); // only the ghost entry, no player car

    ASSERT_TRUE(f.LoadCar());
    // Sets up the lap timer again now that a car is loaded; entry 0 is then the car's, and its
    // time must stay at 0.
    f.sim->StartTrack(0.f, "", 1.f);
    f.Run(0.2);
    EXPECT_EQ(f.sim->lapTimer.Entry(0).raceTime, 0.0);
}

TEST(GameSimLoop, SteerSimRangeIsEasyOnlyForTheExactMode)
{
    Loop l;
    l.set.steer_sim_easy = 0.5f;
    l.set.steer_sim_normal = 0.9f;
    // A capital letter or a trailing space is enough to miss the easy mode and get the normal
    // range.
    for (auto [mode, range] :
         {std::pair<const char*, float>{"easy", 0.5f}, {"Easy", 0.9f}, {"easy ", 0.9f}, {"normal", 0.9f}})
    {
        l.set.gui.sim_mode = mode;
        EXPECT_EQ(l.sim->GetSteerSimRange(), range) << mode;
    }
}

TEST(GameSimLoop, TrackStartAddsAGhostEntryAfterTheCars)
{
    SimFixture f;
    ASSERT_TRUE(f.LoadCar("HI", 0, 0, 0));
    ASSERT_TRUE(f.LoadCar("HI", 0, 5, 1));
    f.sim->StartTrack(2.f, "", 1.f);
    ASSERT_EQ(f.sim->lapTimer.Count(), 3);
    EXPECT_EQ(f.sim->lapTimer.Entry(2).name, "ghost");
    EXPECT_EQ(f.sim->lapTimer.Entry(0).name, "HI");
    EXPECT_EQ(f.sim->lapTimer.Path(), f.user.str("records/normal/Test10-FlatPerf.txt"));
    EXPECT_FALSE(f.sim->ambientSound);
}

TEST(GameSimLoop, NamesThatAreNoKnownTrackOrModeGiveNoRecordsPath)
{
    SimFolders folders;
    for (auto [mode, track] : {std::pair<const char*, const char*>{"normal", "../../etc"},
                               {"normal", "a/b"},
                               {"..", "Test1-Flat"},
                               {"normal", "NoSuchTrack"},
                               {"nomode", "Test1-Flat"}})
        EXPECT_EQ(GameSim::RecordsPath(mode, track), "") << mode << " " << track;
    // The same mode and track that appear in refused rows above are accepted as a pair, so those
    // rows fail because of their other name.
    EXPECT_NE(GameSim::RecordsPath("normal", "Test1-Flat"), "");
}

// The tire page's reload inside a pass: the App is told, so that it looks the track's
// surfaces up again, and meanwhile no wheel keeps a surface of the lists read again.
TEST(GameSimLoop, AReloadInAPassHandsTheSurfacesBackToTheApp)
{
    SimFixture f;
    CAR* car = f.LoadCar();
    ASSERT_TRUE(car);
    f.sim->StartTrack(0.f, "", 1.f);
    f.Run(0.5);
    // A reference, so the checks below see the contacts as the reload and later ticks change them.
    const auto& contacts = car->dynamics.wheelContacts;
    ASSERT_FALSE(contacts.empty());
    ASSERT_EQ(contacts[0].surface->name, "Asphalt");
    f.host.onDataReload = [&]
    {
        // By the time the host is called, the old map is already detached and every wheel is on
        // the default surface.
        EXPECT_EQ(f.sim->physics.surfaceMap, nullptr);
        for (const CollisionContact& c : contacts) EXPECT_EQ(c.surface, &DefaultSurface());
        // Without this the wheels could not find the track's asphalt again on the next tick.
        f.sim->physics.surfaceMap = &f.surfMap; // as the App fills its map again
    };
    f.sim->reloadRequested = true;
    f.sim->oneLoop(0.05);
    EXPECT_EQ(f.host.dataReloads, 1);
    EXPECT_TRUE(f.sim->reloaded);
    EXPECT_EQ(contacts[0].surface->name, "Asphalt") << "the next tick is on the track's surface again";
    f.sim->oneLoop(0.05);
    EXPECT_EQ(f.host.dataReloads, 1) << "once per request";
}
