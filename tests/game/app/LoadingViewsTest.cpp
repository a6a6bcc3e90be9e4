#include "game/app/LoadingViews.h"
#include "game/app/LoadingSchedule.h"
#include <gtest/gtest.h>

// Under the loading screen only the preload frames draw, in the first view only;
// after the load only the last frame before the race draws, with every view.
TEST(LoadingViews, OnlyThePreloadFramesAndTheLastFrameBeforeTheRaceDraw)
{
    const struct
    {
        int view;
        bool loading;
        int stage, framesAfterLoad;
        bool drawn;
    } cases[] = {
        {0, true, LoadingFirstStage, 0, false},
        {0, true, 4, 0, false},
        {0, true, LoadingFirstPreloadStage - 1, 0, false},
        {0, true, LoadingFirstPreloadStage, 0, true},
        {0, true, 12, 0, true},
        {0, true, LoadingLastPreloadStage, 0, true},
        {0, true, LoadingLastPreloadStage + 1, 0, false},
        {1, true, LoadingFirstPreloadStage, 0, false},
        {3, true, 12, 0, false},
        {5, true, LoadingLastPreloadStage, 0, false},
        {0, false, LoadingLastStage, 1, false},
        {3, false, LoadingLastStage, 2, false},
        {0, false, LoadingLastStage, FramesLastBeforeRace, true},
        {3, false, LoadingLastStage, FramesLastBeforeRace, true},
        {5, false, LoadingLastStage, FramesRaceRunning, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewDrawnWhileLoading(c.view, c.loading, c.stage, c.framesAfterLoad), c.drawn)
            << "view " << c.view << " loading " << c.loading << " stage " << c.stage << " after "
            << c.framesAfterLoad;
}
