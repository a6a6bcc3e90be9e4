#pragma once
#include <array>
#include <string>

// The whole-track tools of the editor's tracks page: a new user track as a copy of a
// track's files, renaming and deleting a track folder. Names typed by the user become
// folders only as one plain name, directly inside a tracks folder.
namespace tracktools
{
// A track: its folder name and which tracks folder holds it.
struct TrackRef
{
    std::string name;
    bool user = false; // in the user tracks folder, else in the data tracks folder
    bool operator==(const TrackRef& o) const { return name == o.name && user == o.user; }
};

// The two tracks folders: 0 the data tracks, 1 the user tracks, each ending with "/".
using TrackDirs = std::array<std::string, 2>;

enum class Result
{
    Done,
    BadName,    // empty, ".", "..", a separator, "*", a control character or edge blanks
    Exists,     // a data or user track of that name exists
    NotAllowed, // a data track while saving them is off, or nothing to act on
    Failed,     // a file operation failed (logged)
};

// Why a name can't be a track folder, as a language-tagged text; empty when it can.
std::string RefusedName(const std::string& name);
bool TrackExists(const TrackDirs& dirs, const std::string& name); // in either folder, exact case
std::string TrackPath(const TrackDirs& dirs, const TrackRef& t);  // the folder, no separator at the end

// New user track `name` ("*" removed) with the files of `source` (its root, "objects"
// and "preview"). The loaded track takes the new name only when it was the source.
Result NewTrack(const TrackDirs& dirs, const TrackRef& source, std::string name, TrackRef& loaded);
// Renames `listed` in its own folder. Only the loaded track's rename changes `loaded`.
Result RenameTrack(const TrackDirs& dirs, const TrackRef& listed, const std::string& name, bool allowSave,
                   TrackRef& loaded);
// Deletes the folder of `listed`; never a tracks folder itself.
Result DeleteTrack(const TrackDirs& dirs, const TrackRef& listed, bool allowSave);
} // namespace tracktools
