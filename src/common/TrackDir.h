#pragma once
#include <string>

// A track name from the menus, a replay or the network becomes a folder only when
// it is one plain path component.
bool IsPlainTrackName(const std::string& name);

// The track's folder, ending in a separator: the game data's tracks, or the user's.
// Empty for a name that is not plain.
std::string TrackDir(const std::string& name, bool userTrack);
