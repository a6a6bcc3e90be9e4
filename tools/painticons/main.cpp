// Draws "paint_icons.png": one row of 32 x 32 cells, white so that the paints page
// tints them. Cell 0 the paint disc, 1 its gloss highlight, 2 a plain fill (the
// colour preview), 3 the shape of the second and third colours, 4 the frame
// around the chosen paint.
// Usage: gen_painticons <data folder>
#include "common/PngWriter.h"
#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
constexpr int Cell = 32, Cells = 5, W = Cell * Cells;

struct Image
{
    std::vector<uint8_t> px = std::vector<uint8_t>(size_t(W) * Cell * 4, 0);
    void Put(int x, int y, float v, float a)
    {
        uint8_t* p = &px[(size_t(y) * W + size_t(x)) * 4];
        const uint8_t c = uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
        p[0] = p[1] = p[2] = c;
        p[3] = uint8_t(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
    }
};
// Coverage of a disc of radius r around (cx, cy) at pixel (x, y), smoothed over one pixel.
float Disc(float x, float y, float cx, float cy, float r)
{
    const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
    return std::clamp(r - d + 0.5f, 0.f, 1.f);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: gen_painticons <data folder>\n";
        return 1;
    }
    Image img;
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x)
        {
            // 0: disc, lit from the upper left, darker rim
            const float d = std::hypot(x + 0.5f - 16.f, y + 0.5f - 16.f) / 15.f;
            const float light = 1.f - 0.25f * std::clamp(d, 0.f, 1.f) - 0.1f * (x + y) / 64.f;
            img.Put(x, y, light, Disc(float(x), float(y), 16.f, 16.f, 15.f));
            // 1: a soft highlight towards the upper left
            const float hl = std::max(0.f, 1.f - std::hypot(x + 0.5f - 11.f, y + 0.5f - 10.f) / 10.f);
            img.Put(Cell + x, y, 1.f, hl * hl * 0.9f * Disc(float(x), float(y), 16.f, 16.f, 15.f));
            // 2: plain
            img.Put(2 * Cell + x, y, 1.f, 1.f);
            // 3: the lower right half of the disc, a diagonal band
            const float band = std::clamp((x + y - 30.f) / 2.f, 0.f, 1.f);
            img.Put(3 * Cell + x, y, 0.95f, band * Disc(float(x), float(y), 16.f, 16.f, 15.f));
            // 4: a ring with rounded corners
            const float ring = Disc(float(x), float(y), 16.f, 16.f, 15.5f) * (1.f - Disc(float(x), float(y), 16.f, 16.f, 13.f));
            img.Put(4 * Cell + x, y, 1.f, ring);
        }
    const std::string path = std::string(argv[1]) + "/gui/paint_icons.png";
    if (!gen::WritePng(path, W, Cell, img.px))
    {
        std::cerr << "can't write " << path << "\n";
        return 1;
    }
    return 0;
}
