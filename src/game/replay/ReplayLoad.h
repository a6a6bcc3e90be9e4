#pragma once
#include <string>
#include <vector>

constexpr int MaxNetCars = 16; // cars of a network race, and of its replay

struct GameSetup;
namespace vl
{
class Replay2;
}

// One thing a replay needs that this installation lacks.
struct ReplayMissing
{
    enum Kind
    {
        Track,
        UserTrack,
        Car,
        Mode,   // a simulation mode this game has no data for
        Players // a player count outside 1 .. the local maximum
    } kind;
    std::string name; // as the replay stores it
};

// The track (data or user folder, by the replay's flag, any non-zero byte meaning a
// user track), every car of the header and its simulation mode must be installed; a
// name that is no plain folder name counts as missing. A player count outside 1 .. 6
// is reported alone: the car list of such a header means nothing.
std::vector<ReplayMissing> FindReplayMissing(const vl::Replay2& r, const std::string& dataDir,
                                             const std::string& userDir);

// The simulation modes the game knows: "easy", "normal", "hard".
bool IsSimMode(const std::string& mode);

// A replay of the reversed track carries "_r" as a part of its file name, as
// ghost names do ("Track_r_Car.rpl", "Track_r.rpl"); folders don't count.
bool ReplayNameReversed(const std::string& path);

// The played setup that plays the replay: the edited one with the header's track,
// mode, vegetation, players and cars; no career event.
void ReplaySetup(const vl::Replay2& r, const std::string& path, const GameSetup& edited, GameSetup& played);
