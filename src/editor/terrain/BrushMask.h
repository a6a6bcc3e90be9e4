#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct TerrainBrush;

// The weights a brush stroke multiplies its change by: one per heightmap cell of
// the brush square; row j is the terrain's z direction, column k its x.
class BrushMask
{
public:
    static constexpr int Stride = 1024; // also the largest brush side

    BrushMask() : weights(size_t(Stride) * Stride, 0.f) {}
    // Clamps the brush (size 2..1024, frequency >= 0.01, power >= 0.02, octaves >= 1)
    // and fills the top-left side x side block.
    void Build(TerrainBrush& brush);
    float At(int row, int col) const { return weights[size_t(row) * Stride + size_t(col)]; }
    int Side() const { return side; }

private:
    std::vector<float> weights;
    int side = 0;
};

// The Filter mode's blur: (2R + 1)^2 weights summing to 1, rows of y offset -R..R.
class FilterKernel
{
public:
    // Rebuilds when the filter value changed; the value is clamped to 0..8 and
    // written back. R stays at least 1, so the kernel is never empty or 0 / 0.
    bool Update(float& filter);
    int Radius() const { return radius; }
    float At(int dy, int dx) const { return weights[size_t(dy + radius) * size_t(2 * radius + 1) + size_t(dx + radius)]; }
    const std::vector<float>& Weights() const { return weights; }

private:
    std::vector<float> weights;
    int radius = 0;
    float builtFrom = 1.f; // as a fresh editor: no kernel yet
};

// Pictures of brushes, 8-bit RGBA (red in the low byte): the brush set's tiles
// (side 128, fromSet) or the current brush's overlay (side 256).
std::vector<uint32_t> BrushPicture(const TerrainBrush& brush, bool fromSet);
