/*
 * Drives the App's race loading step by step over throw-away track folders. Start writes the
 * menu's choice into pSet->gui and calls NewGame, which fills the played setup pSet->game or
 * refuses and returns false. After a success RunLoadingStage has to be called until loading
 * clears, then StepAfterLoad until framesAfterLoad is FramesRaceRunning; LoadToRace does both. The
 * folders come from PathManager's static paths, which SetUp redirects and TearDown restores. The
 * last case also runs the simulation loop in a second thread, to see that loading keeps it out.
 */
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/app/PlayedSetup.h"
#include "vehicle/CarPreview.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
class NewGameTest : public ::testing::Test
{
protected:
    fs::path root = fs::temp_directory_path() / ("vl_newgame_" + std::to_string(getpid()));
    // Copied when the fixture is built, before SetUp overwrites them: the paths are static, so a
    // later test in this process would otherwise inherit folders that are already deleted.
    std::string oldData = PathManager::DataDir, oldUser = PathManager::UserDataDir;
    App app;

    void SetUp() override
    {
        PathManager::DataDir = (root / "data").string();
        PathManager::UserDataDir = (root / "user").string();
        // T1 is made both as a shipped and as a user track, T2 only as a shipped one. The cases
        // rely on this: T1 can change its kind under the same name, and T2 asked for as a user
        // track must be refused.
        MakeScene(root / "data" / "tracks" / "T1");
        MakeScene(root / "data" / "tracks" / "T2");
        MakeScene(root / "user" / "tracks" / "T1");
        MakeScene(root / "data" / "Outside"); // reachable only through ".."
        app.pSet = new Settings;
        app.pSet->thread_sleep = 1;
    }
    void TearDown() override
    {
        PathManager::DataDir = oldData;
        PathManager::UserDataDir = oldUser;
        fs::remove_all(root);
    }
    static void MakeScene(const fs::path& dir)
    {
        fs::create_directories(dir);
        std::ofstream(dir / "scene.xml") << "<scene/>\n";
    }
    bool Start(const std::string& track, bool user = false, bool force = false)
    {
        app.pSet->gui.track = track;
        app.pSet->gui.track_user = user;
        return app.NewGame(force, false);
    }
    // The frame update's loading work, until the race runs.
    void LoadToRace()
    {
        // The limit turns a load that never ends into a failed assertion instead of a hang. A
        // forced load takes 19 stages and four steps after it, the first of them in the same frame
        // as the last stage, so 40 frames leave room.
        for (int frame = 0; frame < 40 && app.framesAfterLoad != FramesRaceRunning; ++frame)
        {
            if (app.loading) app.RunLoadingStage();
            if (!app.loading) app.StepAfterLoad();
        }
        ASSERT_EQ(app.framesAfterLoad, FramesRaceRunning);
    }
};
} // namespace

TEST_F(NewGameTest, StagesRunInOrderWithBarAndCaption)
{
    ASSERT_TRUE(Start("T1", false, true));
    EXPECT_TRUE(app.loading);
    EXPECT_EQ(app.framesAfterLoad, 0);
    EXPECT_EQ(app.pSet->game.track, "T1");
    std::vector<int> bars;
    std::vector<std::string> captions;
    while (app.loading)
    {
        app.RunLoadingStage();
        bars.push_back(app.loadingBar);
        captions.push_back(app.loadingCaption);
    }
    // Comparing the whole list fixes the number of stages as well as their order: 19 calls, one
    // value each, and loading clears in the call that sets 100.
    EXPECT_EQ(bars,
              (std::vector<int>{2, 5, 8, 12, 18, 24, 30, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100}));
    EXPECT_EQ(captions.front(), "#{LS_GAME}");
    EXPECT_EQ(captions[7], "#{LS_SCENE} ");
    EXPECT_EQ(captions[15], "#{LS_SCENE} ");
    EXPECT_EQ(captions[16], "#{LS_MISC}");
    EXPECT_EQ(captions.back(), "#{LS_MISC}"); // the last stage keeps the caption
    EXPECT_EQ(app.loadedTrack, "T1");

    std::vector<int> after;
    for (int i = 0; i < 4; ++i)
    {
        app.StepAfterLoad();
        after.push_back(app.framesAfterLoad);
    }
    EXPECT_EQ(after, (std::vector<int>{1, 2, -1, -2}));
    EXPECT_TRUE(app.loadingFinishedPending);
}

// Each start is judged against the race loaded just before it, so the order of the steps matters
// and every load is finished before the next start.
TEST_F(NewGameTest, TrackChangedRules)
{
    ASSERT_TRUE(Start("T1", false, true));
    EXPECT_TRUE(app.trackChanged);
    LoadToRace();
    ASSERT_TRUE(Start("T1"));
    EXPECT_FALSE(app.trackChanged) << "restart on the same track keeps it";
    LoadToRace();
    ASSERT_TRUE(Start("T1", false, true));
    EXPECT_TRUE(app.trackChanged) << "forced";
    LoadToRace();
    ASSERT_TRUE(Start("T1", true));
    EXPECT_TRUE(app.trackChanged) << "same name, user track";
    LoadToRace();
    ASSERT_TRUE(Start("T2"));
    EXPECT_TRUE(app.trackChanged);
}

TEST_F(NewGameTest, MissingOrUnsafeTrackLeavesTheRaceAlone)
{
    ASSERT_TRUE(Start("T1", false, true));
    LoadToRace();
    const int stage = app.loadStage;
    // "../Outside" holds a real scene.xml, so looking for that file alone would accept it.
    // "T1/..", "." and the empty name lead to the tracks folder itself or into no single track.
    // After each refusal the running race must be untouched, down to its stage number.
    for (const char* bad : {"Missing", "../Outside", "T1/..", "..", ".", "", "a\\b", "/tmp"})
    {
        EXPECT_FALSE(Start(bad)) << bad;
        EXPECT_FALSE(app.loading) << bad;
        EXPECT_EQ(app.framesAfterLoad, FramesRaceRunning) << bad;
        EXPECT_EQ(app.loadStage, stage) << bad;
        EXPECT_EQ(app.pSet->game.track, "T1") << bad;
        EXPECT_EQ(app.loadedTrack, "T1") << bad;
    }
    EXPECT_FALSE(Start("T2", true)) << "no such user track";
}

// The menu asks for T1 while the played setup holds T2, so the result shows which one won. The
// flag serves one start: NewGame clears it.
TEST_F(NewGameTest, KeepGameSetupStartsThePlayedTrack)
{
    app.pSet->game.track = "T2";
    app.keepGameSetup = true;
    ASSERT_TRUE(Start("T1"));
    EXPECT_EQ(app.pSet->game.track, "T2");
    EXPECT_FALSE(app.keepGameSetup);
}

// The developer's car preview stands its cars on its own track, whatever the menu
// chose; while that track is not installed the chosen one is driven.
TEST_F(NewGameTest, CarPreviewPlaysItsTrackWhenInstalled)
{
    struct PreviewLevel
    {
        explicit PreviewLevel(int level) { carPreviewMode = level; }
        // The level is a global, so the destructor resets it even when an ASSERT leaves the test
        // early; otherwise later tests would start in preview mode.
        ~PreviewLevel() { carPreviewMode = 0; }
    } preview(2);
    ASSERT_TRUE(Start("T1", true));
    EXPECT_EQ(app.pSet->game.track, "T1");
    EXPECT_TRUE(app.pSet->game.track_user);

    // Until here the preview track has no folder, so the menu's user track T1 was played. Now it
    // exists among the shipped tracks, and track_user must turn false although the menu still asks
    // for a user track.
    MakeScene(root / "data" / "tracks" / CarPreviewTrack);
    ASSERT_TRUE(Start("T1", true));
    EXPECT_EQ(app.pSet->game.track, CarPreviewTrack);
    EXPECT_FALSE(app.pSet->game.track_user);
    EXPECT_EQ(app.pSet->gui.track, "T1") << "the menu keeps its choice";

    carPreviewMode = 0;
    ASSERT_TRUE(Start("T2"));
    EXPECT_EQ(app.pSet->game.track, "T2");
}

TEST_F(NewGameTest, WaitsForTheSimulationPassToEnd)
{
    std::atomic<bool> quit{false}, inPass{false};
    std::atomic<int> passes{0};
    SimLoop::Hooks hooks{[&] { return quit.load(); }, [] { return true; },
                         [&](double)
                         {
                             // The pass is stretched to 5 ms so that a start is likely to fall
                             // inside one. inPass marks its whole length, and passes counts it
                             // just before the end.
                             inPass = true;
                             std::this_thread::sleep_for(5ms);
                             ++passes;
                             inPass = false;
                         },
                         [] { return 0; }};
    std::thread sim([&] { app.simLoop.Run(hooks); });
    for (int i = 0; i < 8; ++i)
    {
        while (passes < i + 1) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(Start("T1", false, true));
        EXPECT_FALSE(inPass);
        // Read once Start has returned and no pass is running. An unchanged count after the last
        // stage shows that none was completed during the load, and the inPass checks look for one
        // under way.
        const int n = passes;
        while (app.loading)
        {
            EXPECT_FALSE(inPass);
            app.RunLoadingStage();
        }
        EXPECT_EQ(passes, n) << "no pass while loading";
    }
    // Has to come before the join, which waits for Run to return. The hooks hold references to
    // this function's locals, so the thread must end before they go.
    quit = true;
    sim.join();
}
