/*
 * Supplies the defaults, the saving and loading, and the display lookups of terrain brushes.
 * Serialize walks one list of keys for both directions and lets the Key overloads choose between
 * Set and Get, so a field added there is both written and read. A read ends in ClampLoaded, which
 * repairs numbers that a settings file may have out of range.
 */
#include "terrain/TerrainBrush.h"
#include "common/config/CfgFile.h"
#include "common/FloatText.h"
#include <algorithm>
#include <cmath>

TerrainBrush TerrainBrush::ModeDefault()
{
    // Fields not set here keep the struct's initialisers, so size stays 20 and offsetY stays 1.
    TerrainBrush b;
    b.power = 2.f, b.frequency = 1.f, b.octaves = 5, b.offsetX = 0.f;
    return b;
}

namespace
{
// Float fields take the overload below instead, since a non-template function wins over an equally
// good template.
template <class T> void Key(bool write, CfgFile& cfg, const std::string& key, T& v)
{
    if (write)
        cfg.Set(key, v);
    else
        cfg.Get(key, v);
}
// Floats go out as their shortest exact text, so a saved brush reads back the same.
void Key(bool write, CfgFile& cfg, const std::string& key, float& v)
{
    if (write)
        cfg.Set(key, vl::FloatText(v));
    else
        cfg.Get(key, v);
}

// Has to run before a clamp: NaN compares false with both bounds and would pass straight through.
// Infinity also becomes the fallback, not the nearest bound.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
} // namespace

void TerrainBrush::Serialize(bool write, CfgFile& cfg, const std::string& prefix)
{
    const std::string p = prefix + ".";
    Key(write, cfg, p + "ed", mode);
    Key(write, cfg, p + "size", size);
    Key(write, cfg, p + "int", intensity);
    Key(write, cfg, p + "pow", power);
    Key(write, cfg, p + "freq", frequency);
    Key(write, cfg, p + "oct", octaves);
    Key(write, cfg, p + "ofsX", offsetX);
    Key(write, cfg, p + "ofsY", offsetY);
    Key(write, cfg, p + "shape", shape);
    Key(write, cfg, p + "filt", filter);
    Key(write, cfg, p + "hset", height);
    Key(write, cfg, p + "newline", newline);
    Key(write, cfg, p + "name", name);
    Key(write, cfg, p + "rate", rate);
    if (!write) ClampLoaded();
}

void TerrainBrush::ClampLoaded()
{
    // The fallbacks come from a plain brush, not from ModeDefault: a non-finite power becomes 1,
    // not 2.
    const TerrainBrush d;
    mode = std::clamp(mode, 0, BrushModes - 1);
    shape = std::clamp(shape, 0, int(BrushShape::Count) - 1);
    octaves = std::clamp(octaves, 1, 9);
    size = std::clamp(Finite(size, d.size), 2.f, 1024.f);
    intensity = std::clamp(Finite(intensity, d.intensity), 0.1f, 1000.f);
    power = std::max(Finite(power, d.power), 0.02f);
    frequency = std::max(Finite(frequency, d.frequency), 0.01f);
    offsetX = Finite(offsetX, d.offsetX), offsetY = Finite(offsetY, d.offsetY);
    filter = std::min(Finite(filter, d.filter), 8.f); // 0 or less: "keep" when applied
    height = Finite(height, d.height);
    rate = std::clamp(rate, -2, 4);
    newline = std::clamp(newline, -2, 1);
}

void BrushModeColour(int mode, float rgb[3])
{
    static const float c[BrushModes][3] = {{0.3f, 0.8f, 0.1f}, {0.2f, 0.8f, 0.6f}, {0.6f, 0.9f, 0.6f}, {0.4f, 0.7f, 1.f}};
    const int m = std::clamp(mode, 0, BrushModes - 1);
    for (int i = 0; i < 3; ++i) rgb[i] = c[m][i];
}

const char* BrushShapeName(int shape)
{
    // The names follow the order of BrushShape, and each value before Count needs an entry here.
    static const char* const names[] = {"Triangle", "Sinus", "N-gon", "Noise", "Noise2"};
    return shape >= 0 && shape < int(BrushShape::Count) ? names[shape] : "";
}
