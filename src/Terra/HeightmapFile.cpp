#include "HeightmapFile.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "common/scene/TerrainData.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace vl
{
std::string HeightmapFileName(const std::string& trackDir, int index, bool edited)
{
    std::string name = trackDir;
    if (!name.empty() && name.back() != '/') name += '/';
    name += "heightmap";
    if (index > 0) name += std::to_string(index + 1);
    if (edited) name += "-new";
    return name + ".f32";
}

namespace
{
void flat(TerrainData& td)
{
    td.hfHeight.assign(size_t(td.iTerSize) * size_t(td.iTerSize), 0.f);
}

// Heights beyond this (metres) are no terrain anyone made: a damaged file.
constexpr float kMaxHeight = 100000.f;

// Non-finite samples read as 0 and absurd ones are clamped: one NaN would spread
// into the terrain bounds, the collision heightfield and every height query.
void BoundSamples(const std::string& path, std::vector<float>& h)
{
    size_t bad = 0, first = 0;
    for (size_t i = 0; i < h.size(); ++i)
    {
        float& v = h[i];
        if (std::isfinite(v) && std::abs(v) <= kMaxHeight) continue;
        if (bad++ == 0) first = i;
        const float was = v;
        v = std::isfinite(v) ? std::clamp(v, -kMaxHeight, kMaxHeight) : 0.f;
        if (bad == 1)
            LogO("Terrains error! Bad height " + FloatText(was) + " at sample " + std::to_string(first) +
                 " set to " + FloatText(v) + " in hmap file: " + path);
    }
    if (bad > 1) LogO("Terrains error! " + std::to_string(bad) + " bad heights in hmap file: " + path);
}
}  // namespace

// Exactly side x side samples are read: trailing bytes (a size that is no
// square, or not a multiple of 4) are left in the file.
bool ReadHeightmap(const std::string& path, TerrainData& td)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
    {
        LogO("Terrains error! No hmap file: " + path);
        flat(td);
        return false;
    }
    if (!td.SetSizeFromHmap(path) || td.iTerSize < 2)
    {
        LogO("Terrains error! Bad hmap file: " + path);
        if (td.iTerSize < 2) td.iTerSize = td.iVertsX = 2;
        flat(td);
        return false;
    }
    flat(td);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(td.hfHeight.data()), std::streamsize(td.hfHeight.size() * sizeof(float)));
    if (!in)
    {
        LogO("Terrains error! Can't read hmap file: " + path);
        flat(td);
        return false;
    }
    BoundSamples(path, td.hfHeight);
    return true;
}
}  // namespace vl
