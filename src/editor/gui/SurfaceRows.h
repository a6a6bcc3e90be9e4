#pragma once
#include <string>
#include <vector>

class SplineRoad;
namespace vl
{
class Scene;
struct TerrainLayer;
} // namespace vl

// The surfaces page's list: the first terrain's four used layers, the road's four
// materials and its four pipes; a row picks the surface its values are edited on.
namespace surfrows
{
constexpr int Rows = 12;
// Texts of the 12 rows, with their colour codes; the three words are already translated.
std::vector<std::string> RowTexts(const vl::Scene& scene, const SplineRoad* road, const std::string& layer,
                                  const std::string& roadWord, const std::string& pipe);
// The surface entry (0-3 a used layer, 4-7 a road surface) of a chosen row, and the row
// to show selected: a pipe row edits the first road surface, an unused layer row the first layer.
int EntryOf(int row, int usedLayers, int& shownRow);
// The surface of an entry, none without a terrain; every road row is the first road
// surface while the track uses one road surface.
vl::TerrainLayer* Surface(vl::Scene& scene, int entry);
} // namespace surfrows
