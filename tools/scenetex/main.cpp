// Draws the backdrop's ground texture: asphalt-grey tiles with a soft seam.
// Usage: gen_scenetex <data folder>
#include "common/PngWriter.h"
#include <cmath>
#include <filesystem>
#include <iostream>

int main(int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: gen_scenetex <data folder>\n";
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/textures";
    std::filesystem::create_directories(dir);
    const int n = 256, tile = 64;
    // Four bytes per pixel, RGBA, rows from the top.
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            // Tiles alternate like a checkerboard. With 256 / 64 = 4 tiles each way, an even
            // count, the pattern also continues when the texture repeats.
            const bool odd = ((x / tile) + (y / tile)) & 1;
            const int fx = x % tile, fy = y % tile;
            // Distance to the nearest tile border, 0 at the border pixel. Below 2 is darkened on
            // both sides, so a seam between two tiles is 4 pixels wide.
            const int edge = std::min(std::min(fx, tile - 1 - fx), std::min(fy, tile - 1 - fy));
            const float seam = edge < 2 ? 0.6f : 1.f;
            // A little deterministic grain so the surface does not look flat.
            const float grain = float((x * 73856093 ^ y * 19349663) % 17) / 17.f * 0.06f;
            // At most about 0.48 with the grain, so the tinted channels below stay well under 255.
            // The slightly larger blue factor cools the grey.
            const float base = (odd ? 0.42f : 0.30f) + grain;
            uint8_t* p = &px[(size_t(y) * n + x) * 4];
            p[0] = uint8_t(255 * base * seam * 0.92f);
            p[1] = uint8_t(255 * base * seam * 0.97f);
            p[2] = uint8_t(255 * std::min(1.f, base * seam * 1.08f));
            p[3] = 255;
        }
    if (!gen::WritePng(dir + "/vl_checker.png", n, n, px))
    {
        std::cerr << "gen_scenetex: can't write " << dir << "/vl_checker.png\n";
        return 1;
    }
    return 0;
}
