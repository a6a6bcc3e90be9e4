#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vl
{
struct TrackInfo;
struct UserTrackInfo;
class TracksIni;
class UserTracksXml;

// One game track of the track list; the records belong to the data tables.
struct TrackListEntry
{
    std::string name;                  // folder name
    const TrackInfo* ti = nullptr;     // its tracks.ini line, none when not listed
    const UserTrackInfo* ut = nullptr; // its tracks.xml record, none when absent
};

// Folder names holding a "scene.xml" (data and user folder, paths end with "/") and one
// entry per data track. False when the data folder holds no entry at all.
bool ReadTrackFolders(const std::string& dataPath, const std::string& userPath, const TracksIni& tracks,
                      const UserTracksXml& userTracks, std::vector<std::string>& dataNames,
                      std::vector<std::string>& userNames, std::vector<TrackListEntry>& entries);

// Sort key of a list column: the column, but 18 ("l") for the columns after it.
int TrackSortKey(size_t column);
// True when a goes before b: listed tracks first, then test-car, then test tracks, then by key.
bool TrackListLess(const TrackListEntry& a, const TrackListEntry& b, int key);
// A stable sort of a copy, reversed when not up.
std::vector<TrackListEntry> SortTrackList(const std::vector<TrackListEntry>& entries, size_t column, bool up);

constexpr int TrackFilters = 16;
struct FilterRange
{
    int min, max;
};
// The slider range of each filter: version in tenths, ratings, rating sum, user rate, bookmark.
const std::array<FilterRange, TrackFilters>& TrackFilterRanges();
int TrackFilterValue(const TrackListEntry& e, int filter); // needs both records
// Tracks with both records pass when every value lies within its bounds; others always pass.
bool TrackPassesFilter(const TrackListEntry& e, const std::array<int, TrackFilters>& lower,
                       const std::array<int, TrackFilters>& upper);

// Texts of the 21 cells of a track row (colour codes included). translate replaces tags.
typedef std::function<std::string(const std::string&)> Translate;
std::vector<std::string> TrackRowCells(const std::string& name, const TrackInfo* ti, const UserTrackInfo* ut,
                                       const std::string& colour, const std::string& scenery,
                                       const Translate& translate);
} // namespace vl
