#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// Cell (r, c) of an n x n heightmap centred on the origin, in world x and z.
float AlignCellX(int c, int n, float worldSize);
float AlignCellZ(int r, int n, float worldSize);

// Road alignment: each cell takes the height the road surface has above it
// (surfaceAt gives false where there is none, keeping the terrain's height);
// then, for s > 0.5, cells with a hit within about 0.9 s are replaced by the
// weighted average of their neighbourhood (in place, row by row). Cells within
// ceil(s) of the edge are never smoothed. Returns the number of cells hit.
using SurfaceAt = std::function<bool(float x, float z, float& height)>;
int AlignToSurface(std::vector<float>& heights, int n, float worldSize, float smooth, const SurfaceAt& surfaceAt);
void AlignSmoothBorder(std::vector<float>& C, const std::vector<uint8_t>& hit, int n, float s);

// Horizon alignment: wherever the base terrain lies over a cell (baseAt gives its
// height), the cell is lowered to at most that height minus depth; never raised.
using HeightAt = std::function<bool(float x, float z, float& height)>;
void AlignBelow(std::vector<float>& heights, int n, float worldSize, float depth, const HeightAt& baseAt);
