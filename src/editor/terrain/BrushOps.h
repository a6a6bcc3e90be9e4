#pragma once
#include <cstddef>
#include <vector>

class BrushMask;
class FilterKernel;
struct TerrainBrush;

// The heights a stroke edits: side x side samples, row r along world z, column c
// along x, covering worldSize units around the centre (cx, cz).
struct HeightGrid
{
    std::vector<float>* heights = nullptr; // not owned
    int side = 0;
    float worldSize = 1.f;
    float centreX = 0.f, centreZ = 0.f;

    float& At(int r, int c) const { return (*heights)[size_t(r) * size_t(side) + size_t(c)]; }
};

// Cells [x0, x1) x [z0, z1) a stroke changed; empty when nothing was.
struct DirtyRect
{
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool Empty() const { return x1 <= x0 || z1 <= z0; }
    void Add(const DirtyRect& o);
};

// The brush square under a world spot, clipped to the grid, with the offset of
// its first cell inside the unclipped mask.
struct BrushSquare
{
    DirtyRect cells;
    int maskOfsX = 0, maskOfsZ = 0;
};
BrushSquare BrushSquareAt(const HeightGrid& g, float brushSize, float x, float z);

// One frame of each terrain mode at world (x, z); k is the stroke factor
// (0.25 Shift, 4 Ctrl, 1; negative lowers in Deform). Each returns the cells it changed.
DirtyRect Deform(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, float x, float z, float dt, float k);
DirtyRect SetHeight(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, float x, float z, float dt,
                    float k);
DirtyRect Smooth(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, float x, float z, float dt);
DirtyRect SmoothTowards(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, float x, float z,
                        float target, float dt);
DirtyRect Filter(const HeightGrid& g, const TerrainBrush& b, const BrushMask& m, const FilterKernel& kernel, float x,
                 float z, float dt, float k);
// Sum and count of the heights inside the clipped square (no weights).
void BrushHeightSum(const HeightGrid& g, const TerrainBrush& b, float x, float z, float& sum, int& count);
