#include "game/gui/GuiGamesPage.h"
#include "game/gui/GuiModes.h"
#include <gtest/gtest.h>

TEST(GamesPageTabs, EachModeShowsItsTabsAndMovesACollapsedSelection)
{
    struct Case
    {
        int menu, yGames, selected;
        std::vector<bool> shown; // tabs 1 to 8
        int after;
    };
    const std::vector<bool> single = {true, true, true, false, false, false, false, false};
    const std::vector<bool> champ = {false, true, true, false, false, true, true, true};
    const Case cases[] = {
        {MenuSingle, 0, TabCareer, single, TabTracks},
        {MenuSingle, 0, TabCareerInfo, single, TabTracks},
        {MenuSingle, 0, TabCars, single, TabCars},
        {MenuSingle, 1, TabSplit, {true, true, true, true, false, false, false, false}, TabSplit},
        {MenuSingle, 2, TabNetwork, {true, true, true, false, true, false, false, false}, TabNetwork},
        // a split tab left selected in single race goes to the track tab, not a hidden one
        {MenuSingle, 0, TabSplit, single, TabTracks},
        {MenuChampionship, 0, TabTracks, champ, TabCareer},
        {MenuChallenge, 0, TabStages, champ, TabStages},
        // collections have no stages tab nor a track tab: to the career tab
        {MenuCollection, 0, TabStages, {false, true, true, false, false, true, false, true}, TabCareer},
    };
    for (const Case& c : cases)
    {
        const GamesPageTabs t = GamesPageTabsFor(c.menu, c.yGames, c.selected, 9);
        ASSERT_EQ(t.shown.size(), 9u);
        EXPECT_EQ(std::vector<bool>(t.shown.begin() + 1, t.shown.end()), c.shown) << c.menu << " " << c.yGames;
        EXPECT_EQ(t.selected, c.after) << c.menu << " " << c.selected;
    }
}
