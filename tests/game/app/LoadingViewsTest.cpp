#include "game/app/LoadingViews.h"
#include "game/app/LoadingSchedule.h"
#include <gtest/gtest.h>

// Under the loading screen only the preload frames draw, in the first view only.
TEST(LoadingViews, OnlyThePreloadFramesDrawAndOnlyInTheFirstView)
{
    const struct
    {
        int view, stage;
        bool drawn;
    } cases[] = {{0, LoadingFirstStage, false},        {0, 4, false},
                 {0, LoadingFirstPreloadStage - 1, false}, {0, LoadingFirstPreloadStage, true},
                 {0, 12, true},                        {0, LoadingLastPreloadStage, true},
                 {0, LoadingLastPreloadStage + 1, false}, {1, LoadingFirstPreloadStage, false},
                 {3, 12, false},                       {5, LoadingLastPreloadStage, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ViewDrawnWhileLoading(c.view, c.stage), c.drawn) << "view " << c.view << " stage " << c.stage;
}
