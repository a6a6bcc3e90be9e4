#pragma once
#include <string>

class CfgFile;

// The brush shapes; 3 and 4 are the noise shapes.
enum class BrushShape : int
{
    Triangle = 0,
    Sinus,
    Ngon,
    Noise,
    Noise2,
    Count
};

// One terrain brush, as the four mode brushes and the stored brushes of the set hold it.
struct TerrainBrush
{
    int mode = 0;           // "ed": the terrain mode (0-3) it was made for
    float size = 20.f;      // "size": side of the square, in heightmap cells
    float intensity = 20.f; // "int": strength, shown as the force
    int shape = 1;          // "shape": BrushShape
    float power = 1.f;      // "pow": exponent of the shape
    float frequency = 0.2f; // "freq": noise scale; gain of the N-gon
    int octaves = 3;        // "oct": noise octaves; sides of the N-gon
    float offsetX = 1.f;    // "ofsX": noise x offset; N-gon radius term
    float offsetY = 1.f;    // "ofsY": noise y offset; N-gon squash
    float filter = 2.f;     // "filt": blur radius of the Filter mode, in cells
    float height = 10.f;    // "hset": target height of the Height mode; -0.01 keeps the current one
    int newline = 0;        // "newline": brush window layout
    std::string name;       // "name"
    int rate = 0;           // "rate": brush window cell size and title colour

    static TerrainBrush ModeDefault(); // what the four mode brushes start as

    // Reads (absent keys leave fields) or writes the 14 keys under prefix + ".".
    // Read values are brought into their ranges: a file's octaves of 0 or a mode
    // beyond the four would otherwise divide by zero or index past a table.
    void Serialize(bool write, CfgFile& cfg, const std::string& prefix);
    void ClampLoaded();
};

constexpr float BrushKeepHeight = -0.01f; // "hset" value that leaves the current height
constexpr int BrushModes = 4;

// Mode colour of a brush (0..1 per channel), by its mode field clamped to 0-3.
void BrushModeColour(int mode, float rgb[3]);
// Brush shape names for the GUI's "#{Brush_Shape...}" tags; empty for a bad shape.
const char* BrushShapeName(int shape);
