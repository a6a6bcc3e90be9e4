#pragma once
#include <string>

namespace vl
{
class TerrainData;

// "heightmap.f32" for terrain 0, "heightmap2.f32" for 1, ...; "-new" when edited.
std::string HeightmapFileName(const std::string& trackDir, int index, bool edited);

// Fills the record's heights from a raw little-endian float file (n x n
// samples, file row 0 the row of largest z) and sizes the record from it.
// A missing or unreadable file gives flat heights of the record's own size.
// Returns false (with a log line) when the file could not be used.
bool ReadHeightmap(const std::string& path, TerrainData& td);
}  // namespace vl
