#pragma once
#include "checks/TrackQuality.h"
#include <vector>

namespace vl
{
class Scene;
}
class SplineRoad;
class TerrainHeights;
class WarningsLog;

// The track's flaws, one line each into the log, and its quality score. Reads only.
struct WarningsInput
{
    const vl::Scene& scene;
    const std::vector<SplineRoad*>& roads; // in file order
    const TerrainHeights& heights;
    bool treesOn; // set.trees: the vegetation counts are meaningful
};

TrackQuality CheckWarnings(WarningsLog& log, const WarningsInput& in);

namespace warnsteps
{
struct Points; // what earns quality
void Roads(WarningsLog& log, const WarningsInput& in, Points& pts);
void Terrains(WarningsLog& log, const WarningsInput& in, Points& pts);
void Vegetation(WarningsLog& log, const WarningsInput& in, Points& pts);
void Fluids(WarningsLog& log, const WarningsInput& in, Points& pts);
void ObjectsParticles(WarningsLog& log, const WarningsInput& in, Points& pts);

struct Points
{
    bool river = false, hqTerrain = false, horizon = false, grass = false, veget = false;
    bool particles = false, fluid = false, objects = false;
};
} // namespace warnsteps
