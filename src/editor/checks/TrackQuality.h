#pragma once

// What the track warnings found: the richness score and the count of warnings.
struct TrackQuality
{
    int quality = 0;  // 0 .. 9
    int warnings = 0; // lines of level 0 to 2, before the overall quality lines
    int horizons = 0; // 1 when some terrain is a horizon terrain
};
