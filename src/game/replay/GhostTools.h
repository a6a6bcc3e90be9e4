#pragma once
#include <string>

namespace vl
{
class TracksIni;
class CarsXml;
}  // namespace vl

// What the ghost tools of the command line work on.
struct GhostToolData
{
    vl::TracksIni* tracks = nullptr;  // not owned; the times table gets unknown tracks at 0
    const vl::CarsXml* cars = nullptr;  // not owned
    std::string gameDataDir;  // "ghosts/original/*_ES.rpl" sources and the track ghosts
    std::string userDataDir;  // "records/normal/<track>.txt"
    float magic = 0.01f;      // the cars table's scoring scale
};

// "-:--" for 0, else minutes and whole seconds (65.7 gives 1:05).
std::string formatTimeMinSec(float t);
// The track ghosts' folder: the game data's "ghosts".
std::string GetGhostsPath();

// A track ghost's lap time in seconds, -1 when the file does not read: the
// "check" tool compares it with the track list's time.
float TrackGhostTime(const std::string& path);

// "convert": reference replays into track ghosts; never replaces a ghost by a
// replay that does not load.
void ConvertGhosts(const GhostToolData& data);
// "ghosts": a table of every car's place on every track from the user's best
// times. Only reads the records files.
void CheckGhostTimes(const GhostToolData& data);
// "trkghosts": every track ghost checked for jumps and a fast start.
void TestTrackGhosts(const GhostToolData& data);
