#pragma once
#include <map>
#include <string>
#include <vector>

namespace vl
{
class TracksIni;

struct UserTrackInfo
{
    std::string name;
    int rate = 0, bookm = 0;
};

// The user's rating and bookmark of each track, "tracks.xml" in the user folder.
class UserTracksXml
{
public:
    std::vector<UserTrackInfo> trks;
    std::map<std::string, int> trkmap; // name to 1-based position

    // Always one entry per track of the list; the file adds its values and its own tracks.
    bool LoadXml(const std::string& path, const TracksIni& tracks);
    // Writes the table; a file that could not be read is kept aside as path + ".bad" first.
    bool SaveXml(const std::string& path);

private:
    void Add(const UserTrackInfo& t);
    bool readFailed = false; // an existing file did not parse
};
} // namespace vl
