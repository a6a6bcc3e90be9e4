#pragma once
#include <string>
#include <vector>

namespace vl
{
// Writes bytes of raw heights to path through a temporary file renamed over it, so
// a failed write leaves the old file as it was. Logs "TER+ New Hmap  " + bytes + "  " +
// path, or the failure. False: nothing was changed.
bool WriteHeightmapFile(const std::string& path, const float* heights, size_t bytes);

// New heightmaps made from an s x s one (row r, column c at r x s + c).
std::vector<float> HeightmapHalf(const std::vector<float>& h, int s);   // every second sample of every second row
std::vector<float> HeightmapDouble(const std::vector<float>& h, int s); // 2s x 2s, h in the middle, 0 around
// Shifted by dx rows and dy columns on the flat index, clamped to the first and last sample.
std::vector<float> HeightmapMove(const std::vector<float>& h, int s, int dx, int dy);

// After terrain `deleted` of `count` was removed: its files go, and the files of the
// terrains after it (saved and "-new" alike, or the "-new" ones only) take the index
// one lower, so every terrain still finds its own heights. False (logged) when a
// rename failed.
bool RenumberHeightmapsAfterDelete(const std::string& trackDir, int deleted, int count, bool saved = true);
}  // namespace vl
