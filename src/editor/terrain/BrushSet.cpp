/*
 * Stores a list of brushes as numbered ini sections and paints them into one atlas picture. Load
 * and Save share Serialize, whose reading side limits the grid sizes and replaces the whole list.
 */
#include "terrain/BrushSet.h"
#include "common/config/CfgFile.h"
#include "common/log/Log.h"
#include "terrain/BrushMask.h"
#include <algorithm>
#include <cstdio>

std::string BrushSet::Section(int index)
{
    char s[16];
    std::snprintf(s, sizeof s, "%03d", index);
    return s;
}

bool BrushSet::Load(const std::string& path)
{
    CfgFile cfg;
    const bool ok = cfg.Load(path);
    // Runs after a failed load too, so the old brushes are dropped instead of staying behind a
    // false result.
    Serialize(false, cfg);
    LogO("L*** Loaded brushes: " + std::to_string(brushes.size()));
    return ok;
}

bool BrushSet::Save(const std::string& path) const
{
    CfgFile cfg;
    const_cast<BrushSet*>(this)->Serialize(true, cfg); // writing only reads the set
    return cfg.Write(path);
}

void BrushSet::Serialize(bool write, CfgFile& cfg)
{
    if (write)
    {
        cfg.Set("all.perRow", perRow);
        cfg.Set("all.imgSize", imgSize);
        for (size_t i = 0; i < brushes.size(); ++i) brushes[i].Serialize(true, cfg, Section(int(i)));
        return;
    }
    cfg.Get("all.perRow", perRow);
    cfg.Get("all.imgSize", imgSize);
    perRow = std::clamp(perRow, 1, 100);
    imgSize = std::clamp(imgSize, 15, 90);
    brushes.clear();
    if (brushes.capacity() < 200) brushes.reserve(200);
    for (int i = 0; i < MaxIndex; ++i)
    {
        float ed;
        // The value of ed is not used, it only tells whether the section exists. Missing numbers
        // are skipped, so sections 000 and 002 become brushes 0 and 1 and are saved as 000 and
        // 001.
        if (!cfg.Get(Section(i) + ".ed", ed)) continue;
        TerrainBrush b;
        b.Serialize(false, cfg, Section(i));
        brushes.push_back(b);
    }
}

std::vector<uint32_t> BrushSet::Atlas(int* drawn) const
{
    std::vector<uint32_t> img(size_t(AtlasSide) * AtlasSide, 0u);
    int x = 0, y = 0, n = 0;
    for (const TerrainBrush& b : brushes)
    {
        const std::vector<uint32_t> tile = BrushPicture(b, true);
        // Tile must equal the side BrushPicture uses with fromSet, 128, as the rows are copied
        // without a check.
        for (int r = 0; r < Tile; ++r)
            std::copy_n(&tile[size_t(r) * Tile], Tile, &img[size_t(y + r) * AtlasSide + size_t(x)]);
        ++n;
        x += Tile;
        // After 16 tiles x is 2048 and the next row starts; after 256 tiles y is 2048 too and
        // drawing ends.
        if (x >= AtlasSide)
        {
            x = 0, y += Tile;
            if (y >= AtlasSide)
            {
                LogO("!No more room for brushes on size: " + std::to_string(AtlasSide));
                break;
            }
        }
    }
    if (drawn) *drawn = n;
    return img;
}

void ApplyStoredBrush(const TerrainBrush& s, TerrainBrush& cur)
{
    cur.size = s.size, cur.intensity = s.intensity, cur.shape = s.shape, cur.power = s.power;
    cur.frequency = s.frequency, cur.octaves = s.octaves, cur.offsetX = s.offsetX, cur.offsetY = s.offsetY;
    if (s.filter > 0.f) cur.filter = s.filter;
    if (s.height != BrushKeepHeight) cur.height = s.height;
    cur.newline = s.newline;
}
