/*
 * Decides whether a replay can be played on this installation and turns its header into a race
 * setup. ReplaySetup itself guards only the player count, the car list's length and the mode, so
 * the folder checks of FindReplayMissing belong before it.
 */
#include "game/replay/ReplayLoad.h"
#include "common/TrackDir.h"
#include "common/settings/GameSetup.h"
#include "common/replay/Replay2.h"
#include <algorithm>
#include <filesystem>

std::vector<ReplayMissing> FindReplayMissing(const vl::Replay2& r, const std::string& dataDir,
                                             const std::string& userDir)
{
    namespace fs = std::filesystem;
    // With an error code is_directory returns false on a failure instead of throwing, so an
    // unreadable folder counts as missing.
    std::error_code ec;
    std::vector<ReplayMissing> out;
    const int most = r.networked ? MaxNetCars : GameSetup::MaxLocalPlayers;
    // The count comes from the file, so it is also held against the car list that the loop below
    // indexes: 3 players with 2 stored cars is reported as Players.
    if (r.numPlayers < 1 || r.numPlayers > most || size_t(r.numPlayers) > r.cars.size())
        return {{ReplayMissing::Players, std::to_string(int(r.numPlayers))}};
    const bool user = r.trackUser != 0;
    const std::string root = user ? userDir : dataDir;
    if (!IsPlainTrackName(r.track) || !fs::is_directory(root + "/tracks/" + r.track, ec))
        out.push_back({user ? ReplayMissing::UserTrack : ReplayMissing::Track, r.track});
    for (int i = 0; i < r.numPlayers; ++i)
    {
        const std::string& car = r.cars[size_t(i)];
        if (!IsPlainTrackName(car) || !fs::is_directory(dataDir + "/cars/" + car, ec))
            out.push_back({ReplayMissing::Car, car});
    }
    if (!IsSimMode(r.simMode) || !fs::is_directory(dataDir + "/carsim/" + r.simMode, ec))
        out.push_back({ReplayMissing::Mode, r.simMode});
    return out;
}

bool IsSimMode(const std::string& mode)
{
    return mode == "easy" || mode == "normal" || mode == "hard";
}

bool ReplayNameReversed(const std::string& path)
{
    std::string stem = std::filesystem::path(path).stem().string();
    // The added underscore lets one search also find a "_r" at the end: "T_r" becomes "T_r_",
    // while "T_rx" stays unmatched.
    stem += "_";
    return stem.find("_r_") != std::string::npos;
}

void ReplaySetup(const vl::Replay2& r, const std::string& path, const GameSetup& edited, GameSetup& played)
{
    played = edited;
    played.track = r.track;
    played.track_user = r.trackUser != 0; // as the track check takes it
    if (IsSimMode(r.simMode)) played.sim_mode = r.simMode; // it names a data folder
    played.trk_reverse = ReplayNameReversed(path);
    played.trees = r.trees;
    // a network race was seen through one view: its replay too, with the other cars in it
    const int n = r.networked ? 1 : std::clamp<int>(r.numPlayers, 1, GameSetup::MaxLocalPlayers);
    played.local_players = n;
    for (int i = 0; i < n && size_t(i) < r.cars.size(); ++i) played.car[size_t(i)] = r.cars[size_t(i)];
    played.champ_num = played.chall_num = played.collect_num = -1;
}
