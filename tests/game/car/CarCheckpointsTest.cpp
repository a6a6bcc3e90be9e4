// Checkpoints, wrong checkpoints, the start box, loop camera and lap ends,
// with car models that have no scene and a race of fake hooks.
#include "game/car/CarCheckpoints.h"
#include "game/car/CarModel.h"
#include "game/camera/ChaseCamera.h"
#include "common/AxisConvert.h"
#include "common/settings/Settings.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <map>

namespace
{
// The hooks below capture this, and car models keep a pointer to host, so a FakeRace must stay
// where it was made and outlive its cars. The tests declare it first for that reason.
struct FakeRace
{
    Settings set;
    vl::Scene scene;
    SplineRoad road;
    CarModelHost host;
    LapRace race;
    std::vector<std::string> sounds;
    // Finished laps by car index. saveRecord raises the count and lapCount reads it back; a car
    // not seen yet reads as 0.
    std::map<int, int> laps;
    int saved = 0, records = 0, ends = 0;
    // What saveRecord answers: whether the lap was a best one. It picks between the "hud/lapbest"
    // and "hud/lap" sounds and, with rpl_bestonly set, decides if a ghost is saved.
    bool fasterLap = true;

    FakeRace()
    {
        axes::InitFixedRotations();
        set.snd_chk = true;
        set.snd_chkwrong = true;
        set.game.num_laps = 2;
        scene.startPos[0] = Ogre::Vector3::ZERO; // simulation axes
        scene.startRot[0] = vl::SimQuat(0, 0, 0, 1);
        // The centres are (50, 0), (90, 30), (130, 0), (170, 30) and (210, 0) in x and z.
        // Neighbours lie 50 apart with a radius of 8, so a car at one centre touches no other
        // sphere, and a car at the origin touches none.
        for (int c = 0; c < 5; ++c) // a loop of five spheres away from the start
        {
            CheckSphere s;
            s.pos = Ogre::Vector3(50.f + 40.f * c, 0.f, 30.f * (c % 2));
            s.r = 8.f;
            // The square of r; the two must be changed together.
            s.r2 = 64.f;
            road.mChks.push_back(s);
        }
        // The first checkpoint to drive to: 0 forwards, 4 when the track is reversed.
        road.iChkId1 = 0;
        road.iChkId1Rev = 4;
        road.isLooped = true;
        road.iDir = 1;
        host.settings = &set;
        host.scene = &scene;
        host.road = &road;
        race.playSound = [this](const std::string& s) { sounds.push_back(s); };
        race.lapCount = [this](int i) { return laps[i]; };
        race.saveRecord = [this](int i)
        {
            ++laps[i];
            ++records;
            return fasterLap;
        };
        race.saveLapGhost = [this] { ++saved; };
        race.raceEnd = [this](int, float) { ++ends; };
    }
    Ogre::Vector3 Chk(int c) const { return road.mChks[size_t(c)].pos; }
    int Count(const std::string& s) const { return int(std::count(sounds.begin(), sounds.end(), s)); }
};

// One step at each centre, with no step in between. A number given twice therefore means a second
// tick inside the same checkpoint, and not a new visit.
void Drive(CarModel& m, FakeRace& f, std::initializer_list<int> chks)
{
    for (int c : chks) CheckpointStep(m, m.index, f.Chk(c), f.race);
}
} // namespace

TEST(CarCheckpoints, RightOrderThenStartBoxEndsALap)
{
    FakeRace f;
    CarModel m(0, 0, CMT_Local, "HI", nullptr, &f.host);
    CheckpointStep(m, 0, Ogre::Vector3::ZERO, f.race); // first tick: start box, reset
    EXPECT_TRUE(m.inStartBox);
    EXPECT_EQ(m.nextChk, 0);
    EXPECT_EQ(f.records, 0); // no checkpoint yet: no lap
    Drive(m, f, {0, 1, 2, 3});
    EXPECT_EQ(m.passedChks, 4);
    EXPECT_EQ(m.curChk, 3);
    // Four of five are passed, so the line does nothing, and the four stay counted: checkpoint 4
    // then brings the count to 5.
    CheckpointStep(m, 0, Ogre::Vector3::ZERO, f.race); // early at the line
    EXPECT_EQ(f.records, 0);
    Drive(m, f, {4});
    EXPECT_EQ(m.passedChks, 5);
    EXPECT_STREQ(m.beamMtr.load(), "checkpoint_lap");
    // Cleared first, so the 1 expected at the end can come from nothing but the finished lap.
    m.hudFade = 0.f;
    // A little off the centre, still within the start box.
    CheckpointStep(m, 0, Ogre::Vector3(0.5f, 0.f, 1.f), f.race);
    EXPECT_EQ(f.records, 1);
    EXPECT_EQ(f.saved, 1);
    EXPECT_EQ(f.Count("hud/chk"), 5);
    EXPECT_EQ(f.Count("hud/lapbest"), 1);
    EXPECT_EQ(m.passedChks, 0);
    EXPECT_EQ(m.curChk, -1);
    EXPECT_EQ(m.hudFade, 1.f);
}

// After 0 the next one due is 1, so 2 is wrong. The second tick inside 2 must not sound again, and
// the count of passed checkpoints stays at 1.
TEST(CarCheckpoints, WrongCheckpointIsReportedOnce)
{
    FakeRace f;
    CarModel m(0, 0, CMT_Local, "HI", nullptr, &f.host);
    Drive(m, f, {0, 2, 2});
    EXPECT_TRUE(m.wrongChk);
    EXPECT_EQ(m.inChk, 2);
    EXPECT_EQ(m.passedChks, 1);
    EXPECT_EQ(f.Count("hud/chkwrong"), 1);
    Drive(m, f, {0}); // the one just passed is not wrong
    EXPECT_FALSE(m.wrongChk);

    // Checkpoint 3 is out of order as well, as 1 is still due, but the scene switches the report
    // off.
    f.scene.noWrongChks = true;
    Drive(m, f, {3});
    EXPECT_FALSE(m.wrongChk);
}

TEST(CarCheckpoints, ReversedTrackRunsBackwards)
{
    FakeRace f;
    f.set.game.trk_reverse = true;
    CarModel m(0, 0, CMT_Local, "HI", nullptr, &f.host);
    CheckpointStep(m, 0, Ogre::Vector3::ZERO, f.race);
    EXPECT_EQ(m.nextChk, 4);
    Drive(m, f, {4, 3, 2, 1, 0});
    EXPECT_EQ(m.passedChks, 5);
    EXPECT_EQ(f.Count("hud/chkwrong"), 0);
}

TEST(CarCheckpoints, GhostsFollowNothingOutsideLessons)
{
    FakeRace f;
    CarModel g(1, 6, CMT_Ghost, "HI", nullptr, &f.host);
    // Set by hand to show that a ghost's step clears the flag although it follows no checkpoints.
    g.wrongChk = true;
    Drive(g, f, {0, 1});
    EXPECT_FALSE(g.wrongChk);
    EXPECT_EQ(g.passedChks, 0);
    f.race.lessonShown = true;
    Drive(g, f, {0, 1});
    EXPECT_EQ(g.passedChks, 2);
    EXPECT_EQ(f.Count("hud/chk"), 0); // sounds only for the local car
}

// A loop checkpoint toggles: 1 saves the current view and switches, 2 restores it and sets the
// saved index back to -1. The second tick inside 1 must neither toggle back nor save the loop view
// over the player's own.
TEST(CarCheckpoints, LoopCheckpointsSwitchTheCameraAndBack)
{
    FakeRace f;
    f.road.mChks[1].loop = f.road.mChks[2].loop = true;
    f.set.cam_in_loop = 2;
    CarModel m(0, 0, CMT_Local, "HI", nullptr, &f.host);
    m.camera = std::make_unique<ChaseCamera>(nullptr, &f.set);
    m.camera->LoadCameras(std::string(VL_SOURCE_DIR) + "/data/cars/cameras.xml");
    const int before = m.camera->GetViewIndex();
    Drive(m, f, {0, 1, 1});
    EXPECT_EQ(m.camera->GetViewIndex(), 2);
    EXPECT_EQ(m.camViewSaved, before);
    Drive(m, f, {2});
    EXPECT_EQ(m.camera->GetViewIndex(), before);
    EXPECT_EQ(m.camViewSaved, -1);
}

// The race is one lap long but three are driven. Laps after the finish are still recorded, while
// raceEnd must be called a single time.
TEST(CarCheckpoints, CareerHearsOfTheRaceEndOnce)
{
    FakeRace f;
    f.set.game.champ_num = 0;
    f.set.game.num_laps = 1;
    CarModel m(0, 0, CMT_Local, "HI", nullptr, &f.host);
    for (int lap = 0; lap < 3; ++lap)
    {
        Drive(m, f, {0, 1, 2, 3, 4});
        CheckpointStep(m, 0, Ogre::Vector3::ZERO, f.race);
    }
    EXPECT_EQ(f.records, 3);
    EXPECT_EQ(f.ends, 1);
    EXPECT_EQ(f.Count("hud/lap") + f.Count("hud/lapbest"), 0); // career races play no lap sound
}

TEST(CarCheckpoints, SplitScreenFinishPlaces)
{
    FakeRace f;
    f.set.game.local_players = 2;
    f.set.game.num_laps = 1;
    f.set.rpl_bestonly = true;
    f.fasterLap = false;
    CarModel a(0, 0, CMT_Local, "HI", nullptr, &f.host), b(1, 1, CMT_Local, "HI", nullptr, &f.host);
    // The second car drives first, so places must follow the order of finishing and not the car
    // index.
    for (CarModel* m : {&b, &a})
    {
        Drive(*m, f, {0, 1, 2, 3, 4});
        EXPECT_STREQ(m->beamMtr.load(), "checkpoint_lap"); // no lap timer here: 0 laps of 1
        CheckpointStep(*m, m->index, Ogre::Vector3::ZERO, f.race);
    }
    EXPECT_EQ(b.finishPlace, 1);
    EXPECT_EQ(a.finishPlace, 2);
    EXPECT_EQ(f.Count("hud/win2"), 1);
    EXPECT_EQ(f.Count("hud/win1"), 1);
    EXPECT_EQ(f.saved, 0); // a slower lap saves no ghost with "best only"
    EXPECT_EQ(f.Count("hud/lap"), 2);
}

// A network race's places come from the peers; the own car's last lap still ends its race here.
TEST(CarCheckpoints, NetworkRaceEndsWithTheOwnCarsLastLap)
{
    FakeRace f;
    f.race.networked = true;
    f.set.game.num_laps = 2;
    CarModel own(0, 0, CMT_Local, "HI", nullptr, &f.host), peer(1, 1, CMT_Remote, "HI", nullptr, &f.host);
    // The rows share one race, so the laps add up from row to row. The peer completes its two laps
    // without ending the own car's race; the own car's first lap of two does not end it either,
    // its second does.
    const struct
    {
        CarModel* car;
        bool ownFinished;
    } laps[] = {{&peer, false}, {&peer, false}, {&own, false}, {&own, true}};
    for (const auto& l : laps)
    {
        Drive(*l.car, f, {0, 1, 2, 3, 4});
        CheckpointStep(*l.car, l.car->index, Ogre::Vector3::ZERO, f.race);
        EXPECT_EQ(f.race.ownFinished, l.ownFinished) << l.car->index << " " << f.laps[l.car->index];
    }
    EXPECT_EQ(own.finishPlace, 0) << "the peers give the places";
}
