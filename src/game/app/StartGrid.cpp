#include "game/app/StartGrid.h"
#include "common/settings/GameSetup.h"
#include <algorithm>

int StartGridPlace(int carIndex, int startIndex, const GameSetup& g)
{
    int a = startIndex == -1 ? carIndex : startIndex;
    if (g.start_order == 1)
    {
        const int n = g.local_players; // a network game would count its peers + 1
        a = n - a - 1;
    }
    // Every car gets its own place, also when cars pass through one another
    // ("game.collis_cars" off): on one place they would be drawn inside each other.
    return std::max(0, a);
}
