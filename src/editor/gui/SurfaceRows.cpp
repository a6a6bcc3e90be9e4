/*
 * Links the rows of the surfaces list to the data behind them. RowTexts makes the labels, EntryOf
 * turns a chosen row into a surface entry, and Surface turns that entry into the layer to edit.
 * Rows come in blocks of four: terrain layers, road materials, pipes.
 */
#include "gui/SurfaceRows.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"

namespace surfrows
{
namespace
{
std::string WithoutDiffuseSuffix(std::string s)
{
    for (size_t at; (at = s.find("_d.jpg")) != std::string::npos;) s.erase(at, 6);
    return s;
}
} // namespace

std::vector<std::string> RowTexts(const vl::Scene& scene, const SplineRoad* road, const std::string& layer,
                                  const std::string& roadWord, const std::string& pipe)
{
    std::vector<std::string> rows(Rows);
    const vl::TerrainData* td = scene.tds.empty() ? nullptr : &scene.tds[0];
    for (int k = 1; k <= 4; ++k)
    {
        const size_t i = size_t(k - 1);
        const std::string n = std::to_string(k) + "  ";
        std::string tex;
        // The used list holds slot numbers into layersAll, so both the position and the slot are
        // checked before use.
        if (td && i < td->layers.size() && td->layers[i] >= 0 && td->layers[i] < vl::TerrainData::kLayers)
            tex = WithoutDiffuseSuffix(td->layersAll[td->layers[i]].texFile);
        rows[i] = "#80FF00" + layer + " " + n + tex;
        rows[i + 4] = "#FFB020" + roadWord + " " + n + (road ? road->sMtrRoad[i] : "");
        rows[i + 8] = "#FFFF80" + pipe + " " + n + (road ? road->sMtrPipe[i] : "");
    }
    return rows;
}

int EntryOf(int row, int usedLayers, int& shownRow)
{
    shownRow = row;
    // With two used layers, row 2 is an unused one and falls back to entry 0, with row 0 shown
    // selected.
    if (row < 0 || row >= Rows || (row < 4 && row >= usedLayers)) return shownRow = 0;
    if (row >= 8) return shownRow = 4; // pipes have no surface of their own
    return row;
}

vl::TerrainLayer* Surface(vl::Scene& scene, int entry)
{
    if (scene.tds.empty() || entry < 0 || entry > 7) return nullptr;
    // Entry 6 means road surface 2, or surface 0 when the track has a single one.
    if (entry >= 4) return &scene.roadLayers[scene.road1mtr ? 0 : entry - 4];
    const vl::TerrainData& td = scene.tds[0];
    // An entry past the used layers edits the first used one; with none in use the result is null.
    if (size_t(entry) >= td.layers.size()) entry = 0;
    if (td.layers.empty()) return nullptr;
    const int l = td.layers[size_t(entry)];
    return l >= 0 && l < vl::TerrainData::kLayers ? &scene.tds[0].layersAll[l] : nullptr;
}
} // namespace surfrows
