#include "HeightmapFile.h"
#include "common/log/Log.h"
#include "common/scene/TerrainData.h"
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
    return true;
}
}  // namespace vl
