// Makes the key recordings of the end-to-end races: the game runs in this
// process as a playback runs it, the autopilot drives every local car, and the
// keys it presses are written as a recording. Not run by CTest; to remake the
// recordings after a change to a car or a track:
//   xvfb-run -a build/tests/test_game --gtest_also_run_disabled_tests --gtest_filter='RecordRace.*'
#include "Autopilot.h"
#include "DriveKeyStrokes.h"
#include "RaceHome.h"
#include "OgreCommon/FixedTimeStep.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/InputRecording.h"
#include "OgreCommon/SdlInputHandler.h"
#include "OgreCommon/Unattended.h"
#include "common/CmdLineArgs.h"
#include "common/settings/Settings.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "InProcessGame.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <MyGUI_Window.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace
{
namespace fs = std::filesystem;

struct Plan
{
    std::string settings, recording;
    int players = 1;
    double fps = 15.0;
    double maxSeconds = 120.0;   // of played time
    double driveSeconds = 0.0;   // > 0: stop driving after this long instead of at the finish
    double tailSeconds = 4.0;    // after the finish or the drive, for the lap result and the replay
    std::vector<double> shotsAt; // seconds after the race start
    // Career runs: keys pressed on the menu before anything else (Down, Return...), and
    // Return on every stage window; the run ends on the end window or with every gem taken.
    std::vector<std::pair<SDL_Keycode, SDL_Scancode>> menuKeys;
    bool career = false;
};

void Record(const Plan& plan)
{
    const fs::path home = fs::temp_directory_path() / ("vl_record_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, plan.settings));
    const e2e::RemovedAtEnd gone{home}; // after the game, which writes there to the last
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    GraphicsSystem* gs = game.gs;
    SdlInputHandler& input = *gs->getInputHandler();
    App& app = game.app();

    InputRecording rec;
    rec.frameTime = 1.0 / plan.fps;
    SetFixedTimeStep(rec.frameTime);
    std::vector<e2e::Autopilot> drivers(size_t(plan.players));
    std::vector<e2e::DriveKeys> held(size_t(plan.players));
    bool pathSet = false;
    int raceFrame = -1, stopFrame = -1;
    int windowSince = -1; // frame a career window showed
    size_t menuKey = 0;
    size_t nextShot = 0;
    const uint32_t maxFrames = uint32_t(plan.maxSeconds * plan.fps);
    uint32_t frame = 0;
    for (; frame < maxFrames && !gs->getQuit(); ++frame)
    {
        FrameRecord r(frame);
        if (plan.career)
        {
            // the menu keys, each pressed and let go over two frames
            if (menuKey < 2 * plan.menuKeys.size() && frame >= 20 + 6 * uint32_t(menuKey / 2))
            {
                const auto [k, sc] = plan.menuKeys[menuKey / 2];
                e2e::Press(r, k, sc, menuKey % 2 == 0, input);
                ++menuKey;
            }
            const bool stage = (app.mWndChampStage && app.mWndChampStage->getVisible()) ||
                               (app.mWndChallStage && app.mWndChallStage->getVisible());
            const bool end = (app.mWndChampEnd && app.mWndChampEnd->getVisible()) ||
                             (app.mWndChallEnd && app.mWndChallEnd->getVisible());
            const bool allGems = app.pSet->game.collect_num >= 0 && app.pSet->game.collect_all > 0 &&
                                 app.collectCount >= app.pSet->game.collect_all;
            if (stage || end || allGems)
            {
                if (windowSince < 0) windowSince = int(frame);
                const int shown = int(frame) - windowSince;
                if (stage && shown == 10) e2e::Press(r, SDLK_RETURN, SDL_SCANCODE_RETURN, true, input);
                if (stage && shown == 11)
                    e2e::Press(r, SDLK_RETURN, SDL_SCANCODE_RETURN, false, input), windowSince = -1;
                if (shown == 4) r.screenshotRenderWindow = true; // the window or the finish, for a look
                if ((end || allGems) && double(shown) / plan.fps >= plan.tailSeconds)
                {
                    r.screenshotRenderWindow = true;
                    rec.records.push_back(r);
                    stopFrame = int(frame);
                    ++frame;
                    break;
                }
            }
            else
                windowSince = -1;
        }
        const bool onHold = app.gameSim && app.gameSim->lapTimer.hold;
        const bool running = app.RaceStarted() && app.gameSim &&
                             int(app.gameSim->cars.size()) >= plan.players && !(plan.career && onHold);
        if (plan.career && !running && pathSet)
        {
            // a stage over: let go of every key, and drive the next one from its own start
            for (int i = 0; i < plan.players; ++i)
                e2e::KeyChanges(r, e2e::DrivingKeys[i], held[size_t(i)], e2e::DriveKeys{}, input);
            std::fill(held.begin(), held.end(), e2e::DriveKeys{});
            drivers.assign(size_t(plan.players), e2e::Autopilot{});
            pathSet = false, raceFrame = -1;
        }
        if (running && raceFrame < 0) raceFrame = int(frame);
        if (running && !pathSet && app.sc && app.sc->road)
        {
            for (auto& d : drivers) d.SetPath(e2e::RoadLine(*app.sc->road), app.sc->road->isLooped);
            pathSet = true;
        }
        if (pathSet)
        {
            const double t = double(int(frame) - raceFrame) / plan.fps;
            bool allDone = true;
            for (int i = 0; i < plan.players; ++i)
            {
                const CARDYNAMICS& d = app.gameSim->cars[size_t(i)]->dynamics;
                const Vec3 p = d.GetPosition();
                e2e::DriveKeys k = e2e::DriveCar(drivers[size_t(i)], d);
                const bool lapsDone = app.gameSim->lapTimer.Count() > i && app.pSet->game.num_laps > 0 &&
                                      app.gameSim->lapTimer.Entry(i).lapCount >= app.pSet->game.num_laps;
                // Past the start line again also ends the drive, should lap ends not be counted.
                const e2e::Autopilot& a = drivers[size_t(i)];
                const bool round = a.Travelled() >= a.PathLength() + 20.f;
                const bool done = plan.driveSeconds > 0 ? t >= plan.driveSeconds : lapsDone || round;
                allDone = allDone && done;
                if (done || stopFrame >= 0)
                    k = e2e::DriveKeys{false, d.GetForwardSpeed() > 0.5, false, false}; // no reversing
                e2e::KeyChanges(r, e2e::DrivingKeys[i], held[size_t(i)], k, input);
                held[size_t(i)] = k;
                if (frame % uint32_t(plan.fps) == 0)
                    std::cout << "t " << t << " car " << i << " at " << p.x << " " << p.y << " v "
                              << d.GetForwardSpeed() << " off " << drivers[size_t(i)].OffLine() << " along "
                              << drivers[size_t(i)].Travelled() << " laps "
                              << (app.gameSim->lapTimer.Count() > i ? app.gameSim->lapTimer.Entry(i).lapCount
                                                                    : -1)
                              << std::endl;
            }
            if (allDone && stopFrame < 0 && !plan.career) stopFrame = int(frame);
            if (nextShot < plan.shotsAt.size() && t >= plan.shotsAt[nextShot])
            {
                r.screenshotRenderWindow = true;
                ++nextShot;
            }
            if (stopFrame >= 0 && double(int(frame) - stopFrame) / plan.fps >= plan.tailSeconds)
            {
                r.screenshotRenderWindow = true; // the finish, with its lap result
                rec.records.push_back(r);
                ++frame;
                break;
            }
        }
        game.Frame(rec.frameTime, !r.keyStrokes.empty() || r.screenshotRenderWindow);
        if (!r.keyStrokes.empty() || r.screenshotRenderWindow) rec.records.push_back(r);
    }
    EXPECT_GE(stopFrame, 0) << "the cars did not finish in " << plan.maxSeconds << " s";
    rec.frameCount = frame + 1;
    const std::string text = BuildRecordingJson(rec, rec.frameTime);
    std::ofstream((e2e::RecordingsDir() / plan.recording).string(), std::ios::binary) << text;
    std::cout << "recorded " << rec.frameCount << " frames into " << plan.recording << std::endl;
}
} // namespace

// Career events from the games tab: the first listed event, its stage windows, every stage driven.
TEST(RecordRace, DISABLED_CareerTutorialTwoStages)
{
    Plan p;
    p.settings = "career_tutorial.cfg";
    p.recording = "career_tutorial.json";
    p.career = true;
    p.menuKeys = {{SDLK_DOWN, SDL_SCANCODE_DOWN}, {SDLK_RETURN, SDL_SCANCODE_RETURN}};
    p.maxSeconds = 240.0;
    p.tailSeconds = 1.5;
    Record(p);
}

TEST(RecordRace, DISABLED_CareerChallenge)
{
    Plan p;
    p.settings = "career_challenge.cfg";
    p.recording = "career_challenge.json";
    p.career = true;
    p.menuKeys = {{SDLK_DOWN, SDL_SCANCODE_DOWN}, {SDLK_RETURN, SDL_SCANCODE_RETURN}};
    p.maxSeconds = 150.0;
    p.tailSeconds = 1.5;
    Record(p);
}

TEST(RecordRace, DISABLED_CareerCollection)
{
    Plan p;
    p.settings = "career_collection.cfg";
    p.recording = "career_collection.json";
    p.career = true;
    p.menuKeys = {{SDLK_DOWN, SDL_SCANCODE_DOWN}, {SDLK_RETURN, SDL_SCANCODE_RETURN}};
    p.maxSeconds = 90.0;
    p.tailSeconds = 1.5;
    Record(p);
}

TEST(RecordRace, DISABLED_Test1FlatOneLap)
{
    Plan p;
    p.settings = "race_test1.cfg";
    p.recording = "race_test1.json";
    p.shotsAt = {3.0, 20.0};
    Record(p);
}

TEST(RecordRace, DISABLED_SplitScreenIsl6Flooded)
{
    Plan p;
    p.settings = "race_split_isl6.cfg";
    p.recording = "race_split_isl6.json";
    p.players = 2;
    p.driveSeconds = 25.0;
    p.tailSeconds = 1.0;
    p.shotsAt = {4.0, 15.0};
    Record(p);
}
