/*
 * Turns the track folders and the two record tables into the rows of the track list: entries are
 * read first, then sorted, filtered and written out as cell texts. An entry only points into the
 * tables, so these must outlive it and keep their records in place. Either pointer may be null;
 * sorting, filtering and the row texts test for that, while TrackFilterValue relies on its caller.
 * Columns and filters are numbered separately, so a new column touches several switches.
 */
#include "TrackListData.h"
#include "ColourScales.h"
#include "TextFormat.h"
#include "common/PathManager.h"
#include "common/data/TracksIni.h"
#include "common/data/UserTracksXml.h"
#include <algorithm>

namespace vl
{
bool ReadTrackFolders(const std::string& dataPath, const std::string& userPath, const TracksIni& tracks,
                      const UserTracksXml& userTracks, std::vector<std::string>& dataNames,
                      std::vector<std::string>& userNames, std::vector<TrackListEntry>& entries)
{
    dataNames.clear();
    userNames.clear();
    entries.clear();
    PathManager::DirList(dataPath, dataNames);
    PathManager::DirList(userPath, userNames);
    // Tested before the non-tracks are dropped: a data folder without any "scene.xml" still gives
    // true, with no entries.
    if (dataNames.empty()) return false;

    auto dropNonTracks = [](const std::string& path, std::vector<std::string>& names)
    {
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const std::string& n)
                                   { return !PathManager::FileExists(path + n + "/scene.xml"); }),
                    names.end());
    };
    dropNonTracks(dataPath, dataNames);
    dropNonTracks(userPath, userNames);

    for (const std::string& n : dataNames)
    {
        TrackListEntry e;
        e.name = n;
        e.ti = tracks.Find(n);
        auto u = userTracks.trkmap.find(n);
        // The map holds positions counted from one, so 3 means trks[2]; 0 or less leaves the entry
        // without a record.
        if (u != userTracks.trkmap.end() && u->second > 0) e.ut = &userTracks.trks[size_t(u->second - 1)];
        entries.push_back(e);
    }
    return true;
}

int TrackSortKey(size_t column)
{
    // Columns 19 and 20 show the user's own values, which TrackListLess does not read.
    return column > 18 ? 18 : int(column);
}

namespace
{
// Rating compared by sort keys 6..18, by the column of the list.
int KeyValue(const TrackInfo& t, int key)
{
    // Key 3, the track number, comes here as well. An unknown key gives 0 for both tracks, so the
    // caller's tie-break by name decides.
    switch (key)
    {
    case 3:
        return t.number;
    case 6:
        return t.diff;
    case 7:
        return t.rating;
    case 8:
        return t.objects;
    case 9:
        return t.obstacles;
    case 10:
        return t.width;
    case 11:
        return t.bumps;
    case 12:
        return t.jumps;
    case 13:
        return t.loops;
    case 14:
        return t.pipes;
    case 15:
        return t.banked;
    case 16:
        return t.frenzy;
    case 17:
        return t.ratingSum;
    case 18:
        return t.longn;
    default:
        return 0;
    }
}
} // namespace

bool TrackListLess(const TrackListEntry& a, const TrackListEntry& b, int key)
{
    // Two unlisted entries go by folder name; against a listed one the unlisted one comes later,
    // on whichever side it stands. Both null tests must precede the references below.
    if (!a.ti) return !b.ti && a.name < b.name;
    if (!b.ti) return true;
    const TrackInfo &x = *a.ti, &y = *b.ti;
    if (x.testC != y.testC) return x.testC;
    if (x.test != y.test) return x.test;
    const bool tieBreak = x.name < y.name;
    switch (key)
    {
    case 0:
        return x.shortName < y.shortName;
    case 1:
    case 2:
        // Only names with the same first character compare by numberKey; different characters, an
        // empty name or equal keys fall back to the name.
        if (!x.name.empty() && !y.name.empty() && x.name[0] == y.name[0] && x.numberKey != y.numberKey)
            return x.numberKey < y.numberKey;
        return tieBreak;
    case 4:
        return x.scenery != y.scenery ? x.scenery < y.scenery : tieBreak;
    case 5:
        return x.version != y.version ? x.version < y.version : tieBreak;
    default:
    {
        const int p = KeyValue(x, key), q = KeyValue(y, key);
        return p != q ? p < q : tieBreak;
    }
    }
}

std::vector<TrackListEntry> SortTrackList(const std::vector<TrackListEntry>& entries, size_t column, bool up)
{
    const int key = TrackSortKey(column);
    std::vector<TrackListEntry> v = entries;
    std::stable_sort(v.begin(), v.end(),
                     [key](const TrackListEntry& a, const TrackListEntry& b)
                     { return TrackListLess(a, b, key); });
    // Reversing turns the groups round too: unlisted tracks then come first and the testC ones
    // last.
    if (!up) std::reverse(v.begin(), v.end());
    return v;
}

const std::array<FilterRange, TrackFilters>& TrackFilterRanges()
{
    // Positions match the cases of TrackFilterValue: the pair at 12 bounds ratingSum, so the two
    // must change together.
    static const std::array<FilterRange, TrackFilters> r = {{{1, 32},
                                                             {0, 7},
                                                             {0, 6},
                                                             {0, 4},
                                                             {0, 4},
                                                             {0, 5},
                                                             {0, 5},
                                                             {0, 4},
                                                             {0, 6},
                                                             {0, 4},
                                                             {0, 5},
                                                             {0, 5},
                                                             {0, 35},
                                                             {0, 35},
                                                             {0, 6},
                                                             {0, 1}}};
    return r;
}

int TrackFilterValue(const TrackListEntry& e, int filter)
{
    const TrackInfo& t = *e.ti;
    switch (filter)
    {
    case 0:
        return t.versionNum;
    case 1:
        return t.diff;
    case 2:
        return t.rating;
    case 3:
        return t.objects;
    case 4:
        return t.obstacles;
    case 5:
        return t.width;
    case 6:
        return t.bumps;
    case 7:
        return t.jumps;
    case 8:
        return t.loops;
    case 9:
        return t.pipes;
    case 10:
        return t.banked;
    case 11:
        return t.frenzy;
    case 12:
        return t.ratingSum;
    case 13:
        return t.longn;
    case 14:
        return e.ut->rate;
    default:
        return e.ut->bookm;
    }
}

bool TrackPassesFilter(const TrackListEntry& e, const std::array<int, TrackFilters>& lower,
                       const std::array<int, TrackFilters>& upper)
{
    // Must stay ahead of the loop, since TrackFilterValue follows both pointers unchecked.
    if (!e.ti || !e.ut) return true;
    for (int l = 0; l < TrackFilters; ++l)
    {
        const int v = TrackFilterValue(e, l);
        // Both bounds are included: 2 and 4 let through 2, 3 and 4. A lower bound above the upper
        // one rejects every track that has both records.
        if (v < lower[size_t(l)] || v > upper[size_t(l)]) return false;
    }
    return true;
}

namespace
{
std::string Cell(const std::string& colour, int v)
{
    // Zero and below show as one blank without the colour; 3 becomes the colour, two blanks and 3.
    return v < 1 ? " " : colour + "  " + std::to_string(v);
}
} // namespace

std::vector<std::string> TrackRowCells(const std::string& name, const TrackInfo* ti, const UserTrackInfo* ut,
                                       const std::string& colour, const std::string& scenery,
                                       const Translate& translate)
{
    std::vector<std::string> c(21);
    // Splits at the first dash: "A1-Foo-Bar" gives "A1" and "Foo-Bar". Without a dash both parts
    // are the whole name.
    const size_t dash = name.find('-');
    const std::string id = dash == std::string::npos ? name : name.substr(0, dash);
    const std::string shortName = dash == std::string::npos ? name : name.substr(dash + 1);
    c[0] = colour + id;
    c[1] = colour + name;
    c[2] = colour + shortName;
    if (!ti)
    {
        // Without a TrackInfo the scenery comes from the caller, and the remaining cells stay
        // empty strings.
        if (!scenery.empty()) c[4] = colour + translate("#{SC_" + scenery + "}");
        return c;
    }
    const TrackInfo& t = *ti;
    // Pads to two digits: 7 gives 07 and 42 gives 42, while 123 still prints whole, as 12 and 3.
    c[3] = colour + std::to_string(t.number / 10) + std::to_string(t.number % 10);
    c[4] = colour + translate("#{SC_" + t.scenery + "}");
    c[5] = colour + FloatToStr(t.version, 1, 3, ' ');
    // The colour is worked out before Cell looks at the value, so the scale functions are called
    // with 0 too.
    c[6] = Cell(ColorDiff(t.diff), t.diff);
    c[7] = Cell(ColorGrayScale(t.rating), t.rating);
    c[8] = Cell("#D070A0", t.objects);
    c[9] = Cell("#C09060", t.obstacles);
    c[10] = Cell("#80C0FF", t.width);
    c[11] = Cell("#40FF00", t.bumps);
    c[12] = Cell("#FFA030", t.jumps);
    c[13] = Cell("#00FFFF", t.loops);
    c[14] = Cell("#FFFF00", t.pipes);
    c[15] = Cell("#C0C0C0", t.banked);
    c[16] = Cell("#C080FF", t.frenzy);
    // The colour scale takes half the sum: 13 is coloured as 6 but shown as 13.
    c[17] = Cell(ColorVioletScale(t.ratingSum / 2), t.ratingSum);
    c[18] = Cell(ColorRedScale(t.longn), t.longn);
    if (ut)
    {
        c[19] = Cell(ColorGrayScale(ut->rate), ut->rate);
        c[20] = Cell(ColorGrayScale(4), ut->bookm);
    }
    return c;
}
} // namespace vl
