#pragma once
#include <string>
#include <vector>

// The generator's settings ("ter_gen.*" of the editor's settings).
struct TerrainGenParams
{
    float scale = 3.f, ofsX = 0.f, ofsY = 0.f, freq = 0.73f;
    int octaves = 4;
    float persist = 0.4f, pow = 1.f, mul = 1.f, ofsH = 0.f;
    float minH = -300.f, maxH = 300.f, smoothH = 10.f; // band changed fully, fade on each side
};

enum class TerrainGenOp
{
    Add,
    Subtract,
    Multiply
};

// Share of a height the generator changes: 1 inside the band, fading to 0 over smoothH.
float GeneratorBand(const TerrainGenParams& p, float h);
// The noise value at (row, column) of an n x n heightmap, power applied with its sign kept.
float GeneratorNoise(const TerrainGenParams& p, int row, int col, int n);
// Adds, subtracts or multiplies fractal noise into the whole heightmap, limited to the
// band of heights. Multiply blends from h towards noise x h x mul by the band factor a
// (h + a (noise h mul - h)), so heights outside the band keep their values.
void GenerateTerrain(std::vector<float>& heights, int side, const TerrainGenParams& p, TerrainGenOp op);
TerrainGenOp GeneratorOpOf(const std::string& buttonName); // "TerrainGenAdd", "TerrainGenSub", else Multiply
// The 512 x 512 RGBA preview of the noise (green above 0, blue below).
std::vector<uint32_t> GeneratorPreview(const TerrainGenParams& p);
