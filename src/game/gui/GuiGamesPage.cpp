#include "game/gui/GuiGamesPage.h"
#include "game/gui/GuiModes.h"

GamesPageTabs GamesPageTabsFor(int m, int yGames, int selected, int tabCount)
{
    const bool G = m >= MenuTutorial && m <= MenuCareer;
    const bool S = m == MenuTutorial || m == MenuChampionship || m == MenuChallenge || m == MenuCareer;
    const bool SS = !G && yGames == 1, MP = !G && yGames == 2;
    GamesPageTabs t;
    t.shown.assign(size_t(std::max(tabCount, 0)), true);
    auto set = [&](int tab, bool v)
    {
        if (tab < tabCount) t.shown[size_t(tab)] = v;
    };
    set(TabTracks, !G);
    set(TabSplit, SS);
    set(TabNetwork, MP);
    set(TabCareer, G);
    set(TabStages, S);
    set(TabCareerInfo, G);
    // only the first rule that matches moves the selection; a collapsed split,
    // network or stages tab goes to the mode's own first tab, never to a collapsed one
    const int first = G ? TabCareer : TabTracks;
    t.selected = selected;
    if (selected == TabTracks && G)
        t.selected = TabCareer;
    else if (selected == TabSplit && !SS)
        t.selected = first;
    else if (selected == TabNetwork && !MP)
        t.selected = first;
    else if (selected == TabCareer && !G)
        t.selected = TabTracks;
    else if (selected == TabStages && !S)
        t.selected = first;
    else if (selected == TabCareerInfo && !G)
        t.selected = TabTracks;
    return t;
}
