/*
 * Joins a track name to the data or user tracks folder after refusing empty names, dot names and
 * names holding a separator, colon or null character.
 */
#include "common/TrackDir.h"
#include "common/PathManager.h"

bool IsPlainTrackName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

std::string TrackDir(const std::string& name, bool userTrack)
{
    if (!IsPlainTrackName(name)) return {};
    const std::string& root = userTrack ? PathManager::UserDataDir : PathManager::DataDir;
    return root + "/tracks/" + name + "/";
}
