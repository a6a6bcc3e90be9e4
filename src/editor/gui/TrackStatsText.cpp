/*
 * Builds the coloured caption for a track's edit time and base track from a count of seconds and a
 * name.
 */
#include "gui/TrackStatsText.h"
#include "common/gui/TextFormat.h"
#include <algorithm>

namespace
{
std::string TwoDigits(int v)
{
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}
} // namespace

std::string TrackStatsText(int secEdited, const std::string& baseTrack)
{
    const int s = std::max(0, secEdited); // a damaged file gives no negative time
    // Hours are not wrapped into days: 93784 s gives 26:03:04, then 26.05 h * 0.125 = 3.26 d.
    return "#A0C0D0#{Time} [h:m:s]:  #C0F0F8" + std::to_string(s / 3600) + ":#A0D8E0" +
           TwoDigits(s / 60 % 60) + ":#70A8B0" + TwoDigits(s % 60) + "  " +
           vl::FloatToStr(float(s) / 3600.f * 0.125f, 1, 4) + " d\n" + "#808080Base track:  " + baseTrack;
}
