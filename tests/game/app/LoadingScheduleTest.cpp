/*
 * Pins the loading screen's stage tables and the frame counter that leads from the end of the load
 * to the running race, where each step takes the value the previous one returned.
 */
#include "game/app/LoadingSchedule.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

TEST(LoadingSchedule, BarValuesAcrossAllStages)
{
    const std::vector<int> expected{2,  5,  8,  12, 18, 24, 30, 45, 50, 55,
                                    60, 65, 70, 75, 80, 85, 90, 95, 100};
    std::vector<int> got;
    for (int s = LoadingFirstStage; s <= LoadingLastStage; ++s) got.push_back(LoadingStageBar(s));
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
    // Sorting alone lets equal neighbours pass, so a repeated value is looked for separately.
    EXPECT_EQ(std::adjacent_find(got.begin(), got.end()), got.end()) << "every stage moves the bar on";
}

TEST(LoadingSchedule, CaptionsOfTheNextStage)
{
    const struct
    {
        int next;
        // The space at the end of the captions for 8, 12 and 16 is part of the expected text; 2
        // has none.
        const char* caption;
    } cases[] = {{1, "#{LS_GAME}"},    {2, "#{LS_SCENE}"},   {3, "#{LS_CAR}"},   {4, "#{LS_TER}"},
                 {5, "#{LS_ROAD}"},    {6, "#{LS_OBJS}"},    {7, "#{LS_TREES}"}, {8, "#{LS_SCENE} "},
                 {12, "#{LS_SCENE} "}, {16, "#{LS_SCENE} "}, {17, "#{LS_MISC}"}, {18, "#{LS_MISC}"}};
    for (const auto& c : cases) EXPECT_EQ(LoadingStageCaption(c.next), c.caption) << "stage " << c.next;
}

TEST(LoadingSchedule, FramesAfterLoadCountToTheRaceStart)
{
    // The frame that ran the last stage is frame 1.
    int f = 0;
    std::vector<int> values;
    int stageWindowFrame = 0, raceFrame = 0;
    for (int frame = 1; frame <= 6; ++frame)
    {
        const PostLoadFrame p = StepFramesAfterLoad(f);
        f = p.framesAfterLoad;
        values.push_back(f);
        if (p.showStageWindow)
        {
            // Still 0 unless the flag came up on an earlier frame, so a second showing fails here
            // instead of just overwriting the first.
            EXPECT_EQ(stageWindowFrame, 0);
            stageWindowFrame = frame;
        }
        if (p.raceStarts)
        {
            EXPECT_EQ(raceFrame, 0);
            raceFrame = frame;
        }
    }
    EXPECT_EQ(values, (std::vector<int>{1, 2, -1, -2, -2, -2}));
    EXPECT_EQ(stageWindowFrame, 3);
    EXPECT_EQ(raceFrame, 4);
}

TEST(LoadingSchedule, RunningRaceStaysRunning)
{
    // The running value must map to itself with both flags down, or a race under way would start
    // again.
    const PostLoadFrame p = StepFramesAfterLoad(FramesRaceRunning);
    EXPECT_EQ(p.framesAfterLoad, FramesRaceRunning);
    EXPECT_FALSE(p.showStageWindow);
    EXPECT_FALSE(p.raceStarts);
}
