// A lap ends while the ghosts folder can't be written: the ghost on the track becomes the
// lap just driven all the same, and the best lap kept on disk stays as it was.
#include "WindowlessApp.h"
#include "game/car/CarCheckpoints.h"
#include "game/car/CarModel.h"
#include "game/replay/ReplayFiles.h"
#include "common/PathManager.h"
#include "common/replay/CarPose.h"
#include "common/replay/Replay2.h"
#include "common/road/SplineRoad.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
const float OldLapLength = 95.f; // the best lap kept from an earlier race

// An earlier best lap of the car on the track: it stands still for OldLapLength seconds.
vl::Replay2 OldLap(const std::string& track, const std::string& car)
{
    vl::Replay2 r;
    r.InitHeader(track, false, true);
    r.numPlayers = 1;
    r.Clear(true);
    r.ResizePlayerLists();
    r.cars[0] = car;
    r.numWheels[0] = 4;
    for (float t : {0.5f, 1.f, OldLapLength})
    {
        vl::ReplayFrame f;
        f.time = t;
        f.wheels.resize(4);
        r.AddFrame(f, 0);
    }
    return r;
}

class LapGhostUnwritable : public WindowlessApp
{
protected:
    LapGhostUnwritable() : WindowlessApp("lap_ghost_ro") {}

    void SetUp() override
    {
        WindowlessApp::SetUp();
        Settings& s = *app.pSet;
        s.gui.track = "Test1-Flat";
        s.gui.track_user = false;
        s.gui.pre_time = 0.f;
        s.rpl_rec = s.rpl_ghost = true;
        s.rpl_bestonly = false; // every lap of the first car is its ghost
        s.rpl_ghostother = false;
        file = LapGhostFile(s.gui, s.gui.sim_mode, s.gui.car[0]);
        fs::create_directories(fs::path(file).parent_path());
        ASSERT_TRUE(OldLap(s.gui.track, s.gui.car[0]).SaveFile(file));
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_NO_FATAL_FAILURE(LoadToRace());
        ASSERT_FALSE(app.cars.empty());
        ASSERT_NE(app.cars.front()->car, nullptr);
    }
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05) app.gameSim->oneLoop(0.05);
    }
    // The first car passes the start box, every checkpoint in order and the start box again.
    void DriveLap()
    {
        CarModel& m = *app.cars.front();
        vl::CarPose start;
        start.FromCar(*m.car);
        const auto& chks = app.sc->road->mChks;
        CheckpointStep(m, 0, start.pos, app.lapRace);
        for (size_t n = 0; n < chks.size() && m.nextChk >= 0; ++n)
            CheckpointStep(m, 0, chks[size_t(m.nextChk)].pos, app.lapRace);
        CheckpointStep(m, 0, start.pos, app.lapRace);
    }

    std::string file;
};
} // namespace

TEST_F(LapGhostUnwritable, TheLapJustDrivenIsTheGhostAndTheKeptFileStays)
{
    ASSERT_FLOAT_EQ(app.ghostPlay.GetTimeLength(), OldLapLength) << "the race starts against the kept best lap";
    ASSERT_TRUE(app.sc->road && !app.sc->road->mChks.empty());
    const bool hasGhostCar = std::any_of(app.cars.begin(), app.cars.end(),
                                         [](const auto& c) { return c->type == CMT_Ghost; });
    EXPECT_TRUE(hasGhostCar);

    // The mode's ghost folder is taken by a file: nothing can be written under it.
    const fs::path folder = fs::path(file).parent_path(), kept = folder.string() + ".kept";
    fs::rename(folder, kept);
    std::ofstream(folder.string()) << "not a folder";

    Run(1.5);
    const int driven = app.ghost.GetNumFrames();
    const float length = app.ghost.GetTimeLength();
    ASSERT_GT(driven, 10) << "the lap was recorded";
    DriveLap();
    EXPECT_EQ(app.gameSim->lapTimer.Entry(0).lapCount, 1) << "the lap ended";
    EXPECT_EQ(app.ghost.GetNumFrames(), 0) << "the next lap records from empty";
    EXPECT_EQ(app.ghostPlay.GetNumFrames(), driven) << "the ghost drives the lap just ended";
    EXPECT_FLOAT_EQ(app.ghostPlay.GetTimeLength(), length);
    EXPECT_FALSE(app.ghostOtherCar);
    EXPECT_TRUE(fs::is_regular_file(folder)) << "nothing was written in its place";

    vl::Replay2 back;
    ASSERT_TRUE(back.LoadFile((kept / fs::path(file).filename()).string()));
    EXPECT_FLOAT_EQ(back.GetTimeLength(), OldLapLength) << "the kept best lap is untouched";
}
