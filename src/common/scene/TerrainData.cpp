/*
 * Gives a terrain its default state, derives lookup data from its layer flags, and takes the grid
 * size from a heightmap's byte count. Layers are edited in layersAll; UpdateLayers then rebuilds
 * layers, the triplanar numbers and triplCnt, so it has to run after an on or triplanar flag
 * changes.
 */
#include "common/scene/TerrainData.h"
#include "common/log/Log.h"
#include <cmath>
#include <filesystem>

namespace vl
{
TerrainData::TerrainData()
{
    Default();
}

void TerrainData::Default()
{
    iVertsX = iTerSize = 1024;
    fTriangleSize = 1.f;
    ofsZ = posX = posZ = 0.f;
    for (int i = 0; i < kLayers; ++i)
    {
        TerrainLayer& l = layersAll[i];
        l.on = i == 0;
        l.tiling = 8.5f;
        l.texFile.clear();
        l.texNorm.clear();
        l.dust = 0.f, l.mud = 1.f, l.smoke = 0.f;
        l.tclr = HsvColour(0.16f, 0.5f, 0.2f, 0.7f, 0.f);
        l.fDamage = 0.f;
    }
    emissive = false;
    specularPowEm = 2.f;
    iHorizon = 0;
    collis = bL = bR = bF = bB = true;
    triplanarLayer1 = triplanarLayer2 = kNoTripl;
    triplCnt = 0;
    fTerWorldSize = iVertsX * fTriangleSize;
    UpdateLayers();
}

void TerrainData::UpdateLayers()
{
    layers.clear();
    triplanarLayer1 = triplanarLayer2 = kNoTripl;
    triplCnt = 0;
    int c = 0; // position among enabled layers
    for (int i = 0; i < kLayers; ++i)
    {
        const TerrainLayer& l = layersAll[i];
        if (!l.on) continue;
        if (l.triplanar)
        {
            // The number stored is the position among enabled layers, not the layersAll index:
            // with 0, 2 and 5 on and only 5 triplanar, triplanarLayer1 becomes 2.
            ++triplCnt;
            if (triplanarLayer1 == kNoTripl)
                triplanarLayer1 = c;
            else
                triplanarLayer2 = c;
        }
        ++c;
        if ((int)layers.size() < kUsed) layers.push_back(i);
    }
}

bool TerrainData::SetSizeFromHmap(const std::string& path)
{
    std::error_code ec;
    auto bytes = std::filesystem::file_size(path, ec);
    if (ec)
    {
        LogO("Terrains error! Can't read hmap size: " + path);
        return false;
    }
    // Four bytes per height on a square grid: 4202500 bytes give side 1025, so iTerSize is 1025
    // while iVertsX becomes 1024.
    int side = (int)std::sqrt((double)(bytes / 4));
    iVertsX = iTerSize = side;
    if (side % 2 == 1) // odd side: one vertex more than the grid
    {
        iVertsX = side - 1;
        ofsZ = fTriangleSize;
    }
    fTerWorldSize = iVertsX * fTriangleSize;
    return true;
}
} // namespace vl
