#pragma once
#include <functional>
#include <string>
#include <vector>

struct GameSetup;

// Which best-lap ghost a race shows when the player's car has none of its own.
struct GhostChoice
{
    std::string file; // the ghost to load; the last one tried when none exists
    std::string car;  // the car whose ghost it is; empty when none exists
};

// Positions of a list of `count` to try, from `at`: at, at+1, at-1, at+2, at-2, ...
std::vector<int> GhostSearchOrder(int at, int count);

// Car names in the order the fallback walks them: byte-wise greatest first.
std::vector<std::string> GhostCarOrder(std::vector<std::string> cars);

// The player's own ghost when it exists; otherwise the nearest car of `order` (see
// GhostCarOrder) with a ghost on this track variant, first in `mode`, then in the
// other mode ("normal" for "easy", "easy" for any other).
GhostChoice ChooseGhost(const GameSetup& played, const std::string& mode, const std::string& car,
                        const std::vector<std::string>& order,
                        const std::function<bool(const std::string&)>& exists);
