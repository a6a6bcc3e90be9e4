#include "App.h"
#include "TrackDir.h"
#include "common/Log.h"
#include "common/PathManager.h"
#include "common/Settings.h"
#include <cassert>

bool App::NewGame(bool forceTrackReload, bool perfTestGame)
{
    assert(pSet);
    const bool guiWasShown = guiShown;
    perfTest = perfTestGame;
    guiShown = false;

    simLoop.BeginLoading(pSet->thread_sleep);
    framesAfterLoad = 0;

    // The played setup is replaced only once the track is known to exist:
    // a failed start leaves the running race as it was.
    const GameSetup& next = keepGameSetup ? pSet->game : pSet->gui;
    keepGameSetup = false;
    const std::string dir = TrackDir(next.track, next.track_user);
    if (dir.empty() || !PathManager::FileExists(dir + "scene.xml"))
    {
        simLoop.EndLoading();
        framesAfterLoad = FramesRaceRunning;
        guiShown = guiWasShown;
        LogO("TRACK doesn't exist !!");
        LogO("!Error: track not found: " + next.track + (next.track_user ? " *user*" : "") +
             "\nPath: " + dir);
        return false;
    }
    trackChanged = forceTrackReload || next.track != loadedTrack || next.track_user != loadedTrackUser;
    if (&next != &pSet->game) pSet->game = next;
    loadingTrackDir = dir;
    loadStage = LoadingFirstStage;
    loadingBar = 0;
    return true;
}

void App::RunLoadingStage()
{
    assert(loading && loadStage >= LoadingFirstStage && loadStage <= LoadingLastStage);
    switch (loadStage)
    {
    case 0:
        LoadCleanUp();
        break;
    case 1:
        LoadGame();
        break;
    case LoadingLastStage:
        simLoop.EndLoading();
        loadingBar = LoadingStageBar(loadStage);
        return;
    default:
        LogO("Loading stage " + std::to_string(loadStage) + ": " + loadingCaption);
        break;
    }
    loadingBar = LoadingStageBar(loadStage);
    ++loadStage;
    loadingCaption = LoadingStageCaption(loadStage);
}

void App::LoadCleanUp()
{
    LogO("DD-- LoadCleanUp ------DD");
    if (trackChanged) LogO(">>>>----  Loading track: " + pSet->game.track + "\n");
    LogO("DD## Destroy All track --DD");
    LogO("#### Destroy All ----");
}

void App::LoadGame()
{
    loadedTrack = pSet->game.track;
    loadedTrackUser = pSet->game.track_user;
}

void App::StepAfterLoad()
{
    const PostLoadFrame f = StepFramesAfterLoad(framesAfterLoad);
    framesAfterLoad = f.framesAfterLoad;
    if (f.showStageWindow) loadingFinishedPending = true;
    if (f.raceStarts) LogO("Race started: " + loadedTrack);
}
