#pragma once
#include "common/road/SplinePoint.h"
#include <vector>

class SplineRoad;
namespace vl
{
class Scene;
class TrackGhost;
} // namespace vl

// Points of the ghost trail road: one every 5 m of the ghost lap, coloured by the
// acceleration, raised out of fluids; the checkpoint counter follows the road's checks.
std::vector<SplinePoint> TrailPoints(const vl::TrackGhost& ghost, const vl::Scene& scene,
                                     const SplineRoad* road, bool reversed);
