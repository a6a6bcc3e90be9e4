#pragma once
#include <ctime>
#include <string>

struct GameSetup;

// The best-lap ghost of a car on the played track variant in a simulation mode.
std::string LapGhostFile(const GameSetup& g, const std::string& mode, const std::string& car);
// Where a finished race's replay goes: the user's replays, named by track and local time.
std::string RaceReplayFile(const std::string& track, std::time_t when);
