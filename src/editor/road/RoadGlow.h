#pragma once

class SplineRoad;

// The road's selected segments glow at the level of detail that is shown: with no
// selection the segment of the chosen point, otherwise the selected ones. Nothing glows
// while only the first level is drawn (the preview camera).
void UpdateRoadGlow(SplineRoad& road, bool firstLevelOnly);
