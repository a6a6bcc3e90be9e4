#pragma once
#include <string>

// The edit time and base track of the information page, with colour codes and the
// language tags still to be replaced: h:mm:ss, then the working days of 8 hours.
std::string TrackStatsText(int secEdited, const std::string& baseTrack);
