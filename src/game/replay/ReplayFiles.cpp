/*
 * Builds the .rpl paths of ghosts and race replays as plain strings, without touching the disk.
 */
#include "game/replay/ReplayFiles.h"
#include "common/settings/GameSetup.h"
#include "common/PathManager.h"

std::string LapGhostFile(const GameSetup& g, const std::string& mode, const std::string& car)
{
    // User track T, reversed, with car C in mode easy gives "easy/T_u_r_C.rpl" under the ghosts
    // folder.
    return PathManager::Ghosts() + "/" + mode + "/" + g.track + (g.track_user ? "_u" : "") +
           (g.trk_reverse ? "_r" : "") + "_" + car + ".rpl";
}

std::string RaceReplayFile(const std::string& track, std::time_t when)
{
    char stamp[32];
    std::tm tm{};
    localtime_r(&when, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &tm);
    return PathManager::UserDataDir + "/replays/" + track + "_" + stamp + ".rpl";
}
