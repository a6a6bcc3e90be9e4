/*
 * Checks the pause decision against a table of inputs, and the tweak window's tab rule by itself,
 * with plain values and no running game.
 */
#include "game/app/SimPause.h"
#include <gtest/gtest.h>

TEST(SimPause, MenuTweakReplayAndNetworkRules)
{
    // The third and last rows differ only in the replay flag: a network race runs on under the
    // menu, a replay stops.
    const struct
    {
        // Filled by position: replay, replay paused, menu, tweak window shown, its tab, network.
        // Reordering the struct's fields would silently change the rows' meaning.
        SimPauseInput in;
        bool paused;
        const char* what;
    } cases[] = {
        {{}, false, "racing"},
        {{false, false, true, false, 0, false}, true, "menu pauses a single-player race"},
        {{false, false, true, false, 0, true}, false, "menu never pauses a network race"},
        {{false, false, false, true, 1, false}, false, "tweak window on tab 1"},
        {{false, false, false, true, 2, false}, false, "tweak window on tab 2"},
        {{false, false, false, true, 0, false}, true, "tweak window on tab 0"},
        {{false, false, false, true, 3, false}, true, "tweak window on tab 3"},
        {{false, false, false, false, 3, false}, false, "tweak window hidden"},
        {{true, false, false, false, 0, false}, false, "replay plays"},
        {{true, true, false, false, 0, false}, true, "replay paused"},
        {{true, false, true, false, 0, false}, true, "menu pauses the replay"},
        {{true, false, true, false, 0, true}, true, "menu pauses a network replay too"},
    };
    // EXPECT lets the remaining rows run after a mismatch.
    for (const auto& c : cases) EXPECT_EQ(SimPaused(c.in), c.paused) << c.what;
}

TEST(SimPause, TweakWndOtherTab)
{
    // Tab 0 counts as another tab only while the window is shown.
    EXPECT_FALSE(TweakWndOtherTab(false, 0));
    EXPECT_TRUE(TweakWndOtherTab(true, 0));
    EXPECT_FALSE(TweakWndOtherTab(true, 1));
    EXPECT_FALSE(TweakWndOtherTab(true, 2));
    EXPECT_TRUE(TweakWndOtherTab(true, 5));
}
