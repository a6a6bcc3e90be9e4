#pragma once
// Which tabs of the game window a game mode shows, and where a collapsed
// selection moves; free of widgets.
#include <vector>

struct GamesPageTabs
{
    std::vector<bool> shown; // per tab of "TabWndGame"
    int selected = 1;        // the tab to select afterwards
};
// menu: "game.menu"; yGames: the games-menu row; selected: the tab selected before.
GamesPageTabs GamesPageTabsFor(int menu, int yGames, int selected, int tabCount);
