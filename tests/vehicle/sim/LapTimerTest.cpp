/*
 * Checks the lap clocks of LapTimer and its records file for each track. A test loads a track with
 * a countdown in seconds, adds cars, then either runs time with Tick and closes the lap with
 * SaveRecord, or hands in a finished time with Lap. Results are read from the entry, from
 * GetBestLap or from the file. Load has to come before AddCar, because loading a track empties the
 * list of cars.
 */
#include "vehicle/LapTimer.h"
#include "../../common/TempDir.h"
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>

namespace
{
// The folder is declared before the timer, so it is destroyed after it.
struct Timer
{
    TempDir dir{"laps"};
    LapTimer t;
    std::string Path(const std::string& track = "T") { return dir.str(track + ".txt"); }
    // Runs time in steps of 0.01 s, with the count rounded: 61.5 s makes 6150 ticks. Tick takes no
    // car, so the parameter only labels the call.
    void Drive(int car, double seconds)
    {
        for (int i = 0; i < int(std::lround(seconds * 100)); ++i) t.Tick(0.01f);
        (void)car;
    }
};
} // namespace

TEST(LapTimer, CountdownHoldsTheClocksAndItsLastTickAddsNothing)
{
    Timer f;
    // After two ticks 0.005 s of the countdown is left. The third tick overshoots to -0.005, and
    // that overshoot is not carried into the race clock; the fourth tick is the first to count.
    f.t.Load(f.Path(), 0.025f);
    f.t.AddCar("HI");
    f.t.Tick(0.01f);
    f.t.Tick(0.01f);
    EXPECT_EQ(f.t.Entry(0).raceTime, 0.0);
    f.t.Tick(0.01f); // the countdown passes 0 here
    EXPECT_LE(f.t.preStartTime, 0.f);
    EXPECT_EQ(f.t.Entry(0).raceTime, 0.0);
    f.t.Tick(0.01f);
    EXPECT_NEAR(f.t.Entry(0).raceTime, 0.01, 1e-9);
    EXPECT_NEAR(f.t.Entry(0).lapTimeRw, 0.01, 1e-9);
}

TEST(LapTimer, HoldStopsCountdownAndClocks)
{
    Timer f;
    f.t.Load(f.Path(), 1.f);
    f.t.AddCar("HI");
    f.t.hold = true;
    f.t.Tick(0.5f);
    EXPECT_EQ(f.t.preStartTime, 1.f);
    // With the countdown out of the way, only hold can be what keeps the race clock at 0.
    f.t.preStartTime = 0;
    f.t.Tick(0.5f);
    EXPECT_EQ(f.t.Entry(0).raceTime, 0.0);
}

TEST(LapTimer, RecordsFileKeysAndRoundTrip)
{
    Timer f;
    f.t.Load(f.Path(), 0.f);
    f.t.AddCar("HI");
    f.Drive(0, 61.5);
    EXPECT_TRUE(f.t.SaveRecord(0, false)); // first lap: no key yet
    f.Drive(0, 61.5);
    EXPECT_FALSE(f.t.SaveRecord(0, false)); // equal time is no record
    f.Drive(0, 60.0);
    EXPECT_TRUE(f.t.SaveRecord(0, false));
    EXPECT_EQ(f.t.Entry(0).lapCount, 3);
    EXPECT_NEAR(f.t.Entry(0).bestLap, 60.0, 1e-4);
    // Laps that set no record are added too: 61.5 + 61.5 + 60 = 183.
    EXPECT_NEAR(f.t.Entry(0).lapsTotal, 183.0, 1e-4);
    EXPECT_EQ(f.t.Entry(0).lapTime, 0.0);

    // written at every lap, through a temporary file that does not stay
    CfgFile c;
    ASSERT_TRUE(c.Load(f.Path()));
    float v = 0;
    std::string car;
    EXPECT_TRUE(c.Get("HI.sector 0", v));
    EXPECT_NEAR(v, 60.f, 1e-3);
    EXPECT_TRUE(c.Get("last.sector 0", v));
    EXPECT_NEAR(v, 60.f, 1e-3);
    EXPECT_TRUE(c.Get("last.car", car));
    EXPECT_EQ(car, "HI");
    EXPECT_FALSE(std::filesystem::exists(f.Path() + ".tmp"));

    // a new run on the track reads the record back
    LapTimer again;
    again.Load(f.Path(), 0.f);
    again.AddCar("HI");
    EXPECT_NEAR(again.GetBestLap(0, false), 60.f, 1e-3);
    EXPECT_EQ(again.GetBestLap(0, true), 0.f);
}

TEST(LapTimer, ReversedLapsUseTheirOwnKeys)
{
    Timer f;
    f.t.Load(f.Path(), 0.f);
    f.t.AddCar("HI");
    f.Drive(0, 50);
    f.t.SaveRecord(0, false);
    f.Drive(0, 70);
    // 70 s is slower than the 50 s driven forwards, yet it is a record, because the two directions
    // are compared separately.
    EXPECT_TRUE(f.t.SaveRecord(0, true));
    float v = 0;
    std::string car;
    EXPECT_TRUE(f.t.Records().Get("HI_rev.sector 0", v));
    EXPECT_NEAR(v, 70.f, 1e-3);
    EXPECT_TRUE(f.t.Records().Get("_revlast.sector 0", v));
    EXPECT_TRUE(f.t.Records().Get("_revlast.car", car));
    EXPECT_TRUE(f.t.Records().Get("HI.sector 0", v));
    EXPECT_NEAR(v, 50.f, 1e-3); // normal direction untouched
    EXPECT_TRUE(f.t.Records().Get("last.sector 0", v));
    EXPECT_NEAR(v, 50.f, 1e-3);
}

TEST(LapTimer, LoadingASecondTrackWritesTheFirst)
{
    Timer f;
    f.t.Load(f.Path("A"), 0.f);
    f.t.AddCar("HI");
    f.t.Lap(0, 10); // a peer lap changes no records
    f.t.SaveRecord(0, false);
    std::filesystem::remove(f.Path("A")); // only the load below may bring it back
    f.t.Load(f.Path("B"), 0.f);
    EXPECT_TRUE(std::filesystem::exists(f.Path("A")));
    EXPECT_EQ(f.t.Count(), 0);
    f.t.Unload();
    EXPECT_TRUE(std::filesystem::exists(f.Path("B")));
}

TEST(LapTimer, PeerLapsMustBeLongerThanFourSecondsAndFinite)
{
    Timer f;
    f.t.Load(f.Path(), 0.f);
    f.t.AddCar("peer");
    // The limit itself is refused. NaN and infinity need their own check: NaN compares false with
    // everything, and infinity would pass a plain lower limit.
    for (double bad : {4.0, 3.0, -10.0, double(NAN), double(INFINITY)}) EXPECT_FALSE(f.t.Lap(0, bad)) << bad;
    EXPECT_FALSE(f.t.Lap(5, 30.0));
    EXPECT_EQ(f.t.Entry(0).lapCount, 0);
    EXPECT_TRUE(f.t.Lap(0, 4.01));
    EXPECT_EQ(f.t.Entry(0).lapCount, 1);
    EXPECT_NEAR(f.t.Entry(0).bestLap, 4.01, 1e-9);
}

TEST(LapTimer, BestLapPrefersTheBetterStoredRecord)
{
    Timer f;
    WriteAll(f.Path(), "[ HI ]\nsector 0 = 55.000000\n");
    f.t.Load(f.Path(), 0.f);
    f.t.AddCar("HI");
    EXPECT_NEAR(f.t.GetBestLap(0, false), 55.f, 1e-4); // no own lap yet
    // The own lap of 60 s loses to the stored 55 s; the 50 s lap below then beats it.
    f.t.Lap(0, 60);
    EXPECT_NEAR(f.t.GetBestLap(0, false), 55.f, 1e-4);
    f.t.Lap(0, 50);
    EXPECT_NEAR(f.t.GetBestLap(0, false), 50.f, 1e-4);
    // There is no car 3, and 0 stands for no time.
    EXPECT_EQ(f.t.GetBestLap(3, false), 0.f);
}

TEST(LapTimer, ATrackWithoutARecordsPathKeepsTimesInMemory)
{
    Timer f;
    f.t.Load("", 0.f);
    f.t.AddCar("HI");
    f.Drive(0, 30);
    EXPECT_TRUE(f.t.SaveRecord(0, false));
    EXPECT_NEAR(f.t.GetBestLap(0, false), 30.f, 1e-3);
    f.t.Unload();
}
