/*
 * Ties two sliders per filter to that filter's lower and upper bound. The defaults span the whole
 * range, so a filter at its defaults lets each value within its range pass.
 */
#include "TrackFilterSliders.h"
#include <string>

namespace vl
{
void BindTrackFilterSliders(std::array<SliderValue, TrackFilters>& lower, std::array<SliderValue, TrackFilters>& upper,
                            std::array<std::array<int, TrackFilters>, 2>& bounds)
{
    for (size_t l = 0; l < size_t(TrackFilters); ++l)
    {
        const FilterRange r = TrackFilterRanges()[l];
        const std::string n = std::to_string(l);
        lower[l].Init("min" + n, &bounds[0][l], r.min, r.max);
        lower[l].SetDefaultI(r.min);
        upper[l].Init("max" + n, &bounds[1][l], r.min, r.max);
        upper[l].SetDefaultI(r.max);
    }
}
} // namespace vl
