#pragma once
#include <string>

// The race load runs one stage per frame: this is what the loading screen shows
// around each stage, and how the frames after the load count to the race start.
constexpr int LoadingFirstStage = 0;
constexpr int LoadingLastStage = 18;
constexpr int LoadingFirstPreloadStage = 8; // stages 8..16 draw the scene from fixed views
constexpr int LoadingLastPreloadStage = 16;

// Loading bar value (percent) after a stage has run.
int LoadingStageBar(int stage);

// Language tag of the caption shown once the load has advanced to stage index `next` (1..18).
const std::string& LoadingStageCaption(int next);

// framesAfterLoad: 0..3 counting after the load, -1 for one more frame, -2 while racing.
constexpr int FramesRaceRunning = -2;
constexpr int FramesLastBeforeRace = -1;
constexpr int FramesStageWindowAt = 3;

// What one frame of the post-load count asks of the frame update.
struct PostLoadFrame
{
    int framesAfterLoad;  // the new value
    bool showStageWindow; // career stage window, network "loaded" message
    bool raceStarts;      // hide the loading screen; the race time runs from now
};

// One frame's step of the count, given the value before the frame.
PostLoadFrame StepFramesAfterLoad(int framesAfterLoad);
