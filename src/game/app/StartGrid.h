#pragma once

struct GameSetup;

// The grid place a player's car starts at: 0 is the first start, each further
// place 6 m behind it. startIndex -1 takes the car's own index; "game.start_order"
// 1 turns the order round.
int StartGridPlace(int carIndex, int startIndex, const GameSetup& g);
