// The track's list of terrains: a flat one added after the others, or the current one
// removed. The heights live in the records; the working copies on disk follow the new
// numbering at once, the saved heightmaps when the track is saved.
#include "app/App.h"
#include "Terra/HeightmapFile.h"
#include "Terra/HeightmapWriter.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/TerrainData.h"

bool App::AddTerrain(int side, float height)
{
    const vl::TerrainData* cur = CurTerrainData();
    const std::string dir = TrackDir();
    if (!cur || !sc || dir.empty() || side < 2) return false;
    vl::TerrainData td;
    for (int i = 0; i < vl::TerrainData::kLayers; ++i) td.layersAll[i] = cur->layersAll[i];
    td.UpdateLayers();
    td.hfHeight.assign(size_t(side) * size_t(side), height);
    td.iTerSize = side;
    td.iVertsX = side % 2 == 1 ? side - 1 : side; // an odd side is one vertex more than the grid
    td.ofsZ = side % 2 == 1 ? 2.f : 0.f;
    td.fTriangleSize = 2.f;
    td.fTerWorldSize = float(td.iVertsX) * td.fTriangleSize;

    const int index = int(scene->tds.size());
    if (!vl::WriteHeightmapFile(vl::HeightmapFileName(dir, index, true), td.hfHeight.data(),
                                td.hfHeight.size() * sizeof(float)))
    {
        ShowStatus("#{Terrain}: " + vl::HeightmapFileName(dir, index, true), 1.f, 0.3f, 0.2f);
        return false; // nothing changed
    }
    // The terrain objects and their collision read the records in place: they go first.
    sc->DestroyTerrains();
    scene->tds.push_back(std::move(td));
    terIndex = index;
    sc->editedTerrain = index;
    UpdateTrack();
    LogO("TER+ Added terrain " + std::to_string(index + 1) + " of " + std::to_string(scene->tds.size()));
    return true;
}

bool App::DeleteTerrain()
{
    const std::string dir = TrackDir();
    if (!CurTerrainData() || !sc || dir.empty() || scene->tds.size() < 2) return false;
    const int count = int(scene->tds.size()), k = terIndex;
    // Terrains whose heights were never read still need them under their new number.
    for (int i = k + 1; i < count; ++i)
    {
        vl::TerrainData& td = scene->tds[size_t(i)];
        if (td.hfHeight.size() < size_t(td.iTerSize) * size_t(td.iTerSize))
            vl::ReadHeightmap(vl::HeightmapFileName(dir, i, false), td);
    }
    sc->DestroyTerrains(); // before the records they point at move down
    scene->tds.erase(scene->tds.begin() + k);
    // The saved heightmaps keep their numbers until the save: scene.xml on disk still
    // lists the old terrains, and a track left unsaved must read as it was.
    const bool renamed = vl::RenumberHeightmapsAfterDelete(dir, k, count, false);
    if (sc->editedTerrain == k || !renamed)
        sc->editedTerrain = -1; // no working copy to trust: the heights in memory stay
    else if (sc->editedTerrain > k)
        --sc->editedTerrain;
    terIndex = std::min(terIndex, int(scene->tds.size()) - 1);
    UpdateTrack(); // it writes the working copies under the new numbers, from memory
    LogO("TER- Deleted terrain " + std::to_string(k + 1) + ", " + std::to_string(scene->tds.size()) +
         " left");
    // The heights are safe in memory and the save writes them; the author is told that
    // the working copies on disk are not all in their places.
    if (!renamed || !WriteHeightmaps(true))
        ShowStatus("#{Terrain}: " + vl::HeightmapFileName(dir, k, true), 1.f, 0.3f, 0.2f);
    return true;
}
