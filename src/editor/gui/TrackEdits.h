#pragma once
#include <vector>

class SplineRoad;
namespace vl
{
class Scene;
}

// The whole-track edits of the tools page, on the track's data alone: what they change
// in the scene and the roads. The GUI rebuilds what shows them.
namespace trackedits
{
// Materials and building values of another road; its points, walls, columns, type and
// start stay as they are.
void CopyRoadPars(const SplineRoad& from, SplineRoad& to);
// The whole road of another: its points and every value its file holds.
void CopyRoad(const SplineRoad& from, SplineRoad& to);
// Every point of every road removed; the roads stay, empty.
void ClearRoads(const std::vector<SplineRoad*>& roads);
// Scales the track horizontally by f (at least 0.1): road points and widths, fluids,
// objects, terrain triangles and the start positions. Heights, emitters, collectibles,
// fields and vegetation stay.
float ScaleTrack(float f, vl::Scene& scene, const std::vector<SplineRoad*>& roads); // the factor used
} // namespace trackedits
