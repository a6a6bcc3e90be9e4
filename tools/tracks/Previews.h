#pragma once
#include "Track.h"
#include <string>
#include <vector>

namespace gen
{
// Ground colour at a point: layers by height and slope, lit from the sun.
Colour GroundColour(const Track& t, const Heightmap& m, float x, float z);

// Images of a track folder (size x size): the map of the terrain from above
// (north up), the road on a transparent ground, the road density for the
// vegetation (red below 0.75 on the road, rows along x), and a view.
bool WriteTerrainMap(const std::string& path, const Track& t, const Heightmap& m, const std::vector<float>& dist,
                     int size);
bool WriteRoadMap(const std::string& path, const Heightmap& m, const std::vector<float>& dist, int size);
bool WriteRoadDensity(const std::string& path, const Heightmap& m, const std::vector<float>& dist, int size);
// A picture of the given aspect stored in w x h pixels: the game's preview
// textures are square and the GUI image stretches them back.
bool WriteView(const std::string& path, const Track& t, const Heightmap& m, const std::vector<float>& dist, int w,
               int h, float aspect);
}  // namespace gen
