#include "game/app/LoadingSchedule.h"
#include "common/LoadingStages.h"
#include <array>
#include <cassert>

namespace
{
// The bar's value after each stage: the scene's previews (8..16), whose first frame
// makes most of the shaders, take the longest part of a first start, so the bar keeps
// moving through them instead of standing still until the race shows.
constexpr std::array<int, LoadingLastStage + 1> StageBar{2,  5,  8,  12, 18, 24, 30, 45, 50, 55,
                                                         60, 65, 70, 75, 80, 85, 90, 95, 100};
const std::string PreloadCaption = "#{LS_SCENE} ";
} // namespace

int LoadingStageBar(int stage)
{
    assert(stage >= LoadingFirstStage && stage <= LoadingLastStage);
    return StageBar[stage];
}

const std::string& LoadingStageCaption(int next)
{
    assert(next > LoadingFirstStage && next <= LoadingLastStage);
    if (next >= LoadingFirstPreloadStage && next <= LoadingLastPreloadStage) return PreloadCaption;
    return LoadingStageNames[next];
}

PostLoadFrame StepFramesAfterLoad(int framesAfterLoad)
{
    PostLoadFrame f{framesAfterLoad, false, false};
    if (framesAfterLoad >= 0)
    {
        f.framesAfterLoad = framesAfterLoad + 1;
        if (f.framesAfterLoad >= FramesStageWindowAt)
        {
            f.framesAfterLoad = FramesLastBeforeRace;
            f.showStageWindow = true;
        }
    }
    else if (framesAfterLoad == FramesLastBeforeRace)
    {
        f.framesAfterLoad = FramesRaceRunning;
        f.raceStarts = true;
    }
    return f;
}
