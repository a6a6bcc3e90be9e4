// Playing a saved replay without a window: the race of its track and car loads,
// the car follows the replay's frames at the replay's clock, seeks, pauses and
// starts again at the end; replays the game can't play change nothing.
#include "WindowlessApp.h"
#include "game/car/CarModel.h"
#include "common/AxisConvert.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/replay/Replay2.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Builds a small straight-line replay, plays it through the app and checks the result against the
// formula the frames were made from. SetUp saves the replay into the user folder, StartReplay
// accepts or refuses it, and Load carries an accepted one through to the race. Run then ticks the
// app by hand, after which the clock, the drawn pose and the simulated body can be compared. The
// last test needs no app: it checks how a file name gives the direction.
const float Speed = 10.f, Length = 4.f; // the fixture car runs along x for 4 s

// A replay of one car on Test1-Flat: frames every 0.1 s at (10 t, 5, 1), simulation axes.
vl::Replay2 FixtureReplay(const std::string& car)
{
    vl::Replay2 r;
    r.InitHeader("Test1-Flat", false, true);
    r.numPlayers = 1;
    // The player count is set before the lists are resized, and the entries for player 0 are
    // written only after that.
    r.Clear(true);
    r.ResizePlayerLists();
    r.cars[0] = car;
    r.numWheels[0] = 4;
    r.simMode = "normal";
    // Counting from 1 to 40 puts the first frame at 0.1 s, x = 1, and the last at 4.0 s, x = 40,
    // so the replay ends at Length.
    for (int k = 1; k <= 40; ++k)
    {
        vl::ReplayFrame f;
        f.time = 0.1f * k;
        f.pos[0] = Speed * f.time;
        f.pos[1] = 5.f;
        f.pos[2] = 1.f;
        f.gear = 1;
        f.wheels.resize(4);
        r.AddFrame(f, 0);
    }
    return r;
}

class ReplayPlaybackTest : public WindowlessApp
{
protected:
    ReplayPlaybackTest() : WindowlessApp("replay_play") {}
    std::string file;

    void SetUp() override
    {
        axes::InitFixedRotations();
        WindowlessApp::SetUp();
        fs::create_directories(user / "replays");
        file = (user / "replays" / "Test1-Flat_fixture.rpl").string();
        ASSERT_TRUE(FixtureReplay("HI").SaveFile(file));
        // Track and car both differ from the replay's, so a test can tell the replay's setup from
        // the menu's.
        app.pSet->gui.track = "Isl6-Flooded"; // the menu's choice, which the replay replaces
        app.pSet->gui.car[0] = "SX";
    }
    void Load() { LoadToRace(); }
    void Run(double seconds)
    {
        // Adding up 0.05 can land just under the target; the small margin stops that from giving
        // an extra tick, so 1.0 s is 20 ticks.
        for (double t = 0; t < seconds - 1e-9; t += 0.05)
        {
            app.PostStep(); // the pause chosen by the controls
            app.gameSim->oneLoop(0.05);
        }
    }
    vl::CarPose Pose()
    {
        vl::CarPose p;
        // A fatal assertion can't be used in a function that returns a value, so a failed read is
        // noted and the test goes on.
        EXPECT_TRUE(app.poses.ReadNewest(0, p));
        return p;
    }
    // Where the fixture car is at the replay's clock, renderer axes.
    static Ogre::Vector3 At(float t) { return {Speed * t, 1.f, -5.f}; }
};
} // namespace

TEST_F(ReplayPlaybackTest, TheCarFollowsTheReplayAndTheControlsMoveItsClock)
{
    ASSERT_EQ(app.StartReplay(file), App::ReplayStart::Started);
    Load();
    ASSERT_TRUE(app.replayPlay);
    EXPECT_EQ(app.pSet->game.track, "Test1-Flat");
    EXPECT_EQ(app.pSet->game.car[0], "HI");
    EXPECT_EQ(app.pSet->gui.track, "Isl6-Flooded") << "the menu's setup stays";
    ASSERT_EQ(app.cars.size(), 1u) << "no ghosts beside a replay";
    ASSERT_NE(app.cars[0]->car, nullptr);
    EXPECT_TRUE(app.carHost.replayPlayback);

    struct Step
    {
        const char* what;
        double seekTo, run; // seek first when >= 0, then run that long
        bool pause;
    } steps[] = {
        {"plays from the start", -1, 1.0, false},
        {"plays on", -1, 1.0, false},
        {"seeks forward", 3.0, 0.2, false},
        {"seeks back", 0.5, 0.2, false},
        {"stands while paused", -1, 1.0, true},
        {"plays on after the pause", -1, 0.5, false},
    };
    // The steps share one running app, so their order matters: the clock goes to about 1, 2, 3.2,
    // 0.7, stays at 0.7, then reaches 1.2, short of the end at 4.
    for (const Step& s : steps)
    {
        if (s.seekTo >= 0) app.SeekReplay(s.seekTo);
        app.replayPause = s.pause;
        const float before = app.replayTime;
        Run(s.run);
        const float t = app.replayTime;
        // The 0.06 s margins below allow the clock to be one 0.05 s tick off; a paused clock must
        // not move at all.
        if (s.pause)
            EXPECT_FLOAT_EQ(t, before) << s.what;
        else if (s.seekTo >= 0)
            EXPECT_NEAR(t, s.seekTo + s.run, 0.06) << s.what;
        else
            EXPECT_NEAR(t, before + s.run, 0.06) << s.what;
        const vl::CarPose p = Pose();
        // Compared at the clock's own reading, so a late tick doesn't count here. Frames lie 1 m
        // apart, so 0.05 m demands a place between frames, not the nearest one. At t = 2 the
        // simulation's (20, 5, 1) is (20, 1, -5) in renderer axes.
        EXPECT_LT(p.pos.distance(At(t)), 0.05f) << s.what << " at " << t << ": " << p.pos;
        const Vec3 body = app.cars[0]->car->dynamics.GetPosition();
        // The body is in simulation axes. One tick at 10 m/s is 0.5 m, hence the wide margin along
        // x and the narrow one across.
        EXPECT_NEAR(body.x, Speed * t, 0.6) << s.what << ": the simulated car is put there too";
        EXPECT_NEAR(body.y, 5.0, 0.05) << s.what;
    }
    EXPECT_EQ(app.replay.GetNumFrames(), 40) << "playing records nothing into it";

    // Moving past the end plays it again from the start.
    app.SeekReplay(Length - 0.1);
    // From 3.9 s the end comes after 0.1 s, which leaves about 0.4 s of the new round.
    Run(0.5);
    EXPECT_LT(app.replayTime, 0.5f);
    EXPECT_LT(Pose().pos.distance(At(app.replayTime)), 0.05f);
}

TEST_F(ReplayPlaybackTest, ARaceStartedAfterwardsDrivesAgain)
{
    ASSERT_EQ(app.StartReplay(file), App::ReplayStart::Started);
    Load();
    ASSERT_TRUE(app.replayPlay);
    // The menu still holds Isl6-Flooded from SetUp, as playing a replay leaves it alone.
    app.pSet->gui.track = "Test1-Flat";
    app.pSet->gui.pre_time = 0.f; // the clocks run at once
    ASSERT_TRUE(app.NewGame(false, false));
    Load();
    EXPECT_FALSE(app.replayPlay);
    EXPECT_FALSE(app.carHost.replayPlayback);
    Run(0.5);
    EXPECT_GT(app.replay.GetNumFrames(), 2) << "the new race records";
}

TEST_F(ReplayPlaybackTest, ReplaysThatCantPlayChangeNothing)
{
    const GameSetup before = app.pSet->game;
    const std::string bad = (user / "replays" / "broken.rpl").string();
    // The unnamed stream closes at the end of this statement, so the text is in the file before it
    // is opened for playing.
    std::ofstream(bad) << "not a replay";
    vl::Replay2 noCar = FixtureReplay("NoSuchCar");
    const std::string missing = (user / "replays" / "Test1-Flat_nocar.rpl").string();
    ASSERT_TRUE(noCar.SaveFile(missing));
    // HI itself can be played, as the other tests show, so it is the path in the name that gets
    // this one refused.
    vl::Replay2 escape = FixtureReplay("../HI");
    const std::string esc = (user / "replays" / "Test1-Flat_esc.rpl").string();
    ASSERT_TRUE(escape.SaveFile(esc));

    EXPECT_EQ(app.StartReplay(bad), App::ReplayStart::Unreadable);
    EXPECT_EQ(app.StartReplay((user / "none.rpl").string()), App::ReplayStart::Unreadable);
    std::vector<ReplayMissing> lack;
    EXPECT_EQ(app.StartReplay(missing, &lack), App::ReplayStart::Missing);
    ASSERT_EQ(lack.size(), 1u);
    EXPECT_EQ(lack[0].kind, ReplayMissing::Car);
    EXPECT_EQ(lack[0].name, "NoSuchCar");
    // Emptied so that the next size check counts only what the second call reports.
    lack.clear();
    EXPECT_EQ(app.StartReplay(esc, &lack), App::ReplayStart::Missing) << "a car name with a path in it";
    ASSERT_EQ(lack.size(), 1u);
    EXPECT_FALSE(app.loading);
    EXPECT_FALSE(app.replayPending);
    EXPECT_EQ(app.pSet->game.track, before.track);
    EXPECT_EQ(app.pSet->game.car[0], before.car[0]);
}

TEST(ReplayLoad, DirectionComesFromTheFileName)
{
    struct Case
    {
        const char* path;
        bool reversed;
    } cases[] = {
        {"/r/Isl2-Sandy_r_SX.rpl", true}, {"/r/Isl2-Sandy_SX.rpl", false}, {"/r/Isl2-Sandy_r.rpl", true},
        {"/my_rpl/Isl2-Sandy_SX.rpl", false}, // folders don't count
        {"/r/Isl2-Sandy_race.rpl", false},    // a name beginning with r is no direction
    };
    // The mark counts only as a whole part of the name, as in "_r_" or "_r." before the extension.
    for (const Case& c : cases) EXPECT_EQ(ReplayNameReversed(c.path), c.reversed) << c.path;
}
