#pragma once
#include <string>

// A car's stats file under a data root: the game's data folder, or the user's
// "data" folder, where the performance test writes and the car list looks first.
inline std::string CarStatsFile(const std::string& dataRoot, const std::string& mode, const std::string& car)
{
    return dataRoot + "/carsim/" + mode + "/cars/" + car + "_stats.xml";
}
