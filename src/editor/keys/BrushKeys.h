#pragma once
#include "app/EditMode.h"
#include <array>
#include <cstdint>
#include <string>

struct TerrainBrush;

// What the brush keys read of the input in one frame.
struct BrushKeysInput
{
    const std::array<uint8_t, 512>* keys = nullptr; // held, by SDL scancode
    bool alt = false, ctrl = false, shift = false;
    int wheel = 0;
};

// Applies the wheel and the held keys to the brush with the key step s (20 x dt x k).
// Factors stay at least 0.01, so no frame makes a size or force zero or negative;
// the force stays at least 0.1. Returns how many mask fields changed (0: the mask
// needs no rebuild).
int ApplyBrushKeys(TerrainBrush& b, float s, const BrushKeysInput& in);

// One row of the brush window: label, value and key texts (language tags still in),
// shown or hidden, and a text colour.
struct BrushRow
{
    std::string label, value, key;
    bool visible = true;
    float colour[3] = {1.f, 1.f, 1.f};
};
struct BrushRowsInput
{
    EditMode mode = EditMode::Deform;
    int terrain = 0, terrains = 0; // current index, count
    bool hasSpot = false;          // a terrain spot was ever found
    bool spotValid = false;        // the mouse is over the terrain now
    float spotHeight = 0.f;
    bool locked = false;
};
std::array<BrushRow, 10> BrushRows(const TerrainBrush& b, const BrushRowsInput& in);
