#pragma once
#include <string>

// A prize's name in its medal colour, in the player's language: 1 bronze, 2 silver,
// 3 gold; 0 (none) and anything else give the empty text. Without a GUI the
// language tag is left as it stands.
std::string GetPrizeText(int prize);
