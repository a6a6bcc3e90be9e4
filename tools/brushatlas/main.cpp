// Draws the brush atlas "brushes.png" from the default brush set, with the
// editor's own brush pictures: data folder as the only argument.
#include "../common/PngWriter.h"
#include "terrain/BrushSet.h"
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: gen_brushatlas <data folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/config/";
    BrushSet set;
    if (!set.Load(dir + "brushes.ini") || set.brushes.empty())
    {
        std::fprintf(stderr, "gen_brushatlas: no brushes in %sbrushes.ini\n", dir.c_str());
        return 1;
    }
    const std::vector<uint32_t> px = set.Atlas();
    std::vector<uint8_t> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i)
        for (int c = 0; c < 4; ++c) rgba[i * 4 + size_t(c)] = uint8_t(px[i] >> (8 * c));
    if (!gen::WritePng(dir + "brushes.png", BrushSet::AtlasSide, BrushSet::AtlasSide, rgba))
    {
        std::fprintf(stderr, "gen_brushatlas: can't write %sbrushes.png\n", dir.c_str());
        return 1;
    }
    return 0;
}
