/*
 * Tells whether a mode, track or car name is known locally. The plain-name test comes first, so a
 * name that fails it is never joined to a path. The car check includes the mode check, as the mode
 * is part of the car's path too.
 */
#include "SimNames.h"
#include "common/PathManager.h"
#include "common/data/PlainName.h"
#include "common/data/TracksIni.h"

namespace simnames
{
bool IsKnownSimMode(const std::string& mode)
{
    return vl::IsPlainName(mode) && PathManager::FileExists(PathManager::DataDir + "/carsim/" + mode);
}

bool IsKnownTrack(const std::string& track)
{
    if (!vl::IsPlainName(track)) return false;
    if (PathManager::FileExists(PathManager::DataDir + "/tracks/" + track)) return true;
    if (PathManager::FileExists(PathManager::UserDataDir + "/tracks/" + track)) return true;
    // the shipped list names tracks whose folders may come later (downloads)
    vl::TracksIni list;
    // Without a readable list the folders alone decide, and neither had the track.
    if (!list.LoadIni(PathManager::GameConfigDir + "/tracks.ini", false)) return false;
    return list.Find(track) != nullptr;
}

bool IsKnownCar(const std::string& mode, const std::string& car)
{
    if (!IsKnownSimMode(mode) || !vl::IsPlainName(car)) return false;
    const std::string rel = "/carsim/" + mode + "/cars/" + car + ".car";
    return PathManager::FileExists(PathManager::DataDir + rel) ||
           PathManager::FileExists(PathManager::UserDataDir + "/data" + rel);
}
} // namespace simnames
