#pragma once
#include "terrain/TerrainBrush.h"
#include <string>
#include <vector>

class CfgFile;

// The stored brushes of "brushes.ini", in file order, and the brush window's grid sizes.
class BrushSet
{
public:
    static constexpr int MaxIndex = 255; // sections "000" .. "254" are read
    static constexpr int AtlasSide = 2048, Tile = 128, TilesPerRow = AtlasSide / Tile;

    std::vector<TerrainBrush> brushes;
    int perRow = 12;  // "all.perRow"
    int imgSize = 48; // "all.imgSize"

    bool Load(const std::string& path); // a missing file gives no brushes (false)
    bool Save(const std::string& path) const;
    void Serialize(bool write, CfgFile& cfg);

    // The 2048 x 2048 RGBA picture of every brush's 128 x 128 tile (16 a row, 256 at
    // most; the rest transparent black). drawn: the tiles that found room.
    std::vector<uint32_t> Atlas(int* drawn = nullptr) const;
    static std::string Section(int index); // "000", "012", ...
};

// Applies stored brush s to the current brush: shape and strengths, the filter only
// when s has one (> 0), the height unless s keeps it. Mode, name and rate stay.
void ApplyStoredBrush(const TerrainBrush& s, TerrainBrush& current);
