#pragma once
#include "SliderValue.h"
#include "TrackListData.h"
#include <array>

namespace vl
{
// The track filter window's sliders "min0".."max15" on the settings' lower and upper
// bounds, each over its filter's range, its default the range's end.
void BindTrackFilterSliders(std::array<SliderValue, TrackFilters>& lower, std::array<SliderValue, TrackFilters>& upper,
                            std::array<std::array<int, TrackFilters>, 2>& bounds);
} // namespace vl
