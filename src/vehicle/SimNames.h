#pragma once
#include <string>

// Names from settings, replays or peers that become parts of paths. Each is one
// plain file-name component that exists in the local lists.
namespace simnames
{
bool IsKnownSimMode(const std::string& mode);                     // a folder of data/carsim
bool IsKnownTrack(const std::string& track);                      // a track folder of the game or the user
bool IsKnownCar(const std::string& mode, const std::string& car); // a .car file of the mode
} // namespace simnames
