#include "game/app/LoadingSchedule.h"
#include "common/LoadingStages.h"
#include <array>
#include <cassert>

namespace
{
constexpr std::array<int, LoadingLastStage + 1> StageBar{2,  8,  13, 20, 32, 45, 62, 75, 85, 85,
                                                         85, 85, 85, 85, 85, 85, 85, 90, 100};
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
