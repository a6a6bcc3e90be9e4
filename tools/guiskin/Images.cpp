#include "Images.h"
#include "Shape.h"
#include "common/PngWriter.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
void Put(std::vector<uint8_t>& px, int w, int x, int y, float r, float g, float b, float a)
{
    uint8_t* p = &px[(size_t(y) * w + x) * 4];
    p[0] = uint8_t(Clamp01(r) * 255.f), p[1] = uint8_t(Clamp01(g) * 255.f), p[2] = uint8_t(Clamp01(b) * 255.f);
    p[3] = uint8_t(Clamp01(a) * 255.f);
}
} // namespace

// The image box shows a 128 wide window of it: from the left the full bar, from x 128 none.
// White, so that the code's tint gives it its colour; a soft vertical shade and rounded end.
bool WriteBarImage(const std::string& path)
{
    const int w = 256, h = 16;
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float cy = (y + 0.5f) - h * 0.5f;
            const float half = 5.5f;
            // rounded right end at x 128
            const float ex = std::max(0.f, (x + 0.5f) - (128.f - half));
            const float d = std::hypot(ex, cy) - half;
            const float a = Clamp01(0.5f - d);
            if (a <= 0.f) continue;
            const float shade = 0.78f + 0.22f * (1.f - std::fabs(cy) / half) - (cy > 0 ? 0.12f * cy / half : 0.f);
            const float edge = Clamp01(-d / 2.f);
            Put(px, w, x, y, shade, shade, shade, a * (0.55f + 0.45f * edge));
        }
    return gen::WritePng(path, w, h, px);
}

// A rounded triangle with an exclamation mark cut out; white, tinted and faded by the code.
bool WriteWarnImage(const std::string& path)
{
    const int s = 48;
    std::vector<uint8_t> px(size_t(s) * s * 4, 0);
    const float ax = 24.f, ay = 6.f, bx = 4.f, by = 41.f, cx = 44.f, cy = 41.f, round = 3.f;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
        {
            const float px0 = x + 0.5f, py0 = y + 0.5f;
            // inside test by edge functions, distance to the outline for the rounding
            auto side = [&](float x1, float y1, float x2, float y2)
            { return (x2 - x1) * (py0 - y1) - (y2 - y1) * (px0 - x1); };
            const bool inside = side(ax, ay, bx, by) <= 0 && side(bx, by, cx, cy) <= 0 && side(cx, cy, ax, ay) <= 0;
            const float edge = std::min({SegDist(px0, py0, ax, ay, bx, by), SegDist(px0, py0, bx, by, cx, cy),
                                         SegDist(px0, py0, cx, cy, ax, ay)});
            const float d = (inside ? -edge : edge) - round + round; // outline
            float a = Clamp01(0.5f - d + round * 0.f);
            if (!inside) a = Clamp01(1.5f - edge);
            // exclamation mark: a bar and a dot
            const float bar = SegDist(px0, py0, 24.f, 17.f, 24.f, 29.f) - 2.6f;
            const float dot = std::hypot(px0 - 24.f, py0 - 35.f) - 2.6f;
            const float mark = Clamp01(0.5f - std::min(bar, dot));
            const float shade = 0.85f + 0.15f * (1.f - py0 / s);
            const float v = shade * (1.f - mark) + 0.12f * mark;
            if (a > 0.f) Put(px, s, x, y, v, v, v, a);
        }
    return gen::WritePng(path, s, s, px);
}

// An arrowhead pointing down (+y) with a notch at its back: yellow with a dark rim,
// clear around it, so that it reads over any terrain.
bool WriteStartMarkerImage(const std::string& path)
{
    const int w = StartMarkerW, h = StartMarkerH;
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    const float poly[][2] = {{w * 0.5f, h - 1.5f}, {1.5f, 1.5f}, {w * 0.5f, h * 0.35f}, {w - 1.5f, 1.5f}};
    const int n = 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float d = PolyDist(poly, n, x + 0.5f, y + 0.5f);
            const float a = Clamp01(0.5f - (d - 1.3f)), fill = Clamp01(0.5f - (d + 1.3f));
            if (a > 0.f) Put(px, w, x, y, fill * 1.f + (1.f - fill) * 0.08f, fill * 0.82f + (1.f - fill) * 0.05f, fill * 0.15f, a);
        }
    return gen::WritePng(path, w, h, px);
}

namespace
{
struct Seg
{
    float ax, ay, bx, by;
};
// Strokes of each row's sign in its 20 x 20 cell: height, width, roll, yaw, angle type, snap,
// pipe, column, material, checkpoint, loop, point, wall, looped road.
const std::vector<Seg> RoadRowSigns[RoadRowCells] = {
    {{10, 3, 10, 17}, {6, 7, 10, 3}, {14, 7, 10, 3}, {6, 13, 10, 17}, {14, 13, 10, 17}},
    {{3, 10, 17, 10}, {7, 6, 3, 10}, {7, 14, 3, 10}, {13, 6, 17, 10}, {13, 14, 17, 10}},
    {{3, 14, 17, 6}, {3, 17, 17, 17}},
    {{10, 17, 10, 9}, {10, 9, 16, 4}, {12, 4, 16, 4}, {16, 4, 16, 8}},
    {{4, 16, 16, 16}, {4, 16, 14, 5}, {10, 16, 9, 11}},
    {{4, 4, 16, 4}, {4, 10, 16, 10}, {4, 16, 16, 16}, {4, 4, 4, 16}},
    {{4, 7, 7, 4}, {7, 4, 13, 4}, {13, 4, 16, 7}, {16, 7, 16, 13}, {16, 13, 13, 16}, {13, 16, 7, 16}, {7, 16, 4, 13}},
    {{10, 5, 10, 15}, {6, 4, 14, 4}, {6, 16, 14, 16}},
    {{4, 4, 16, 4}, {16, 4, 16, 16}, {16, 16, 4, 16}, {4, 16, 4, 4}, {4, 16, 16, 4}},
    {{6, 3, 6, 17}, {6, 4, 15, 7}, {15, 7, 6, 10}},
    {{7, 4, 13, 4}, {13, 4, 15, 8}, {15, 8, 13, 12}, {13, 12, 7, 12}, {7, 12, 5, 8}, {5, 8, 7, 4}, {3, 16, 17, 16}},
    {{10, 4, 16, 10}, {16, 10, 10, 16}, {10, 16, 4, 10}, {4, 10, 10, 4}},
    {{3, 5, 17, 5}, {3, 10, 17, 10}, {3, 15, 17, 15}, {10, 5, 10, 10}, {6, 10, 6, 15}, {14, 10, 14, 15}},
    {{7, 4, 13, 4}, {13, 4, 16, 10}, {16, 10, 13, 16}, {13, 16, 7, 16}, {7, 16, 4, 10}, {11, 1, 13, 4}, {11, 7, 13, 4}},
};
} // namespace

bool WriteRoadRowsImage(const std::string& path)
{
    const int w = RoadRowCell * RoadRowCells, h = RoadRowCell;
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    for (int c = 0; c < RoadRowCells; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < RoadRowCell; ++x)
            {
                float d = 1e9f;
                for (const Seg& s : RoadRowSigns[c])
                    d = std::min(d, SegDist(x + 0.5f, y + 0.5f, s.ax, s.ay, s.bx, s.by));
                const float a = Clamp01(1.3f - d); // strokes about 1.6 pixels wide
                if (a > 0.f) Put(px, w, c * RoadRowCell + x, y, 0.85f, 0.92f, 1.f, a);
            }
    return gen::WritePng(path, w, h, px);
}
