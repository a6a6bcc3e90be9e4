/*
 * Draws small pictures from Canvas shapes: pictograms in the cells of an atlas, a strip of nine
 * signs and a keyboard. HintIcons paints into the caller's canvas and leaves saving to the caller,
 * while TrackIcons and Keyboard make their own canvas and return the result of Save. Pictogram
 * lays a coloured Tile first and then its shapes on top, placed by offsets from the cell's centre,
 * so the order of calls matters within a cell. Arrow serves both the pictograms and the arrow
 * keys.
 */
#include "HintArt.h"
#include <cmath>

namespace
{
const Rgba White{0.95f, 0.97f, 1, 1}, Shade{0.05f, 0.07f, 0.1f, 0.9f};

void Arrow(Canvas& c, float x0, float y0, float x1, float y1, float w, const Rgba& col)
{
    c.Line(x0, y0, x1, y1, w, col);
    const float dx = x1 - x0, dy = y1 - y0, l = std::max(1e-3f, std::hypot(dx, dy)), ux = dx / l, uy = dy / l;
    // The head starts 2.2 w before the end point and stops 0.5 w past it, as far as the shaft's
    // round cap reaches. For w = 6 that is 13.2 and 3 pixels, with a base 19.2 wide.
    const float hx = x1 - ux * w * 2.2f, hy = y1 - uy * w * 2.2f;
    c.Taper(hx, hy, w * 3.2f, x1 + ux * w * 0.5f, y1 + uy * w * 0.5f, 0.5f, col);
}

// A cell's backdrop: a rounded tile in the pictogram's colour.
void Tile(Canvas& c, int x, int y, const Rgba& col)
{
    // Only the red, green and blue of col shape the fill, darkened to 55 % at the top and 25 % at
    // the bottom; its alpha reaches just the border.
    const Rgba top{col[0] * 0.55f, col[1] * 0.55f, col[2] * 0.55f, 0.95f};
    const Rgba bottom{col[0] * 0.25f, col[1] * 0.25f, col[2] * 0.25f, 0.95f};
    // The 116 pixel box leaves 6 clear pixels on every side of the 128 pixel cell, which keeps
    // neighbours apart.
    c.Box(x + 6.f, y + 6.f, 116, 116, 18, top, bottom, col, 3);
}

// One pictogram of `kind` centred in the cell at (x, y).
void Pictogram(Canvas& c, int x, int y, int kind, const Rgba& col)
{
    Tile(c, x, y, col);
    const float cx = x + 64.f, cy = y + 64.f;
    // Any kind outside 0 to 15 ends up as the cog.
    switch (kind)
    {
    case 0: // flag: start
        c.Line(cx - 30, cy + 40, cx - 30, cy - 40, 6, White);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j)
                if ((i + j) % 2 == 0) c.Box(cx - 27 + i * 14.f, cy - 40 + j * 14.f, 14, 14, 0, White, White, White, 0);
        break;
    case 1: // camera
        c.Box(cx - 38, cy - 22, 64, 46, 8, White, White, White, 0);
        c.Taper(cx + 26, cy, 10, cx + 44, cy, 40, White);
        c.Disc(cx - 6, cy + 1, 13, Shade);
        break;
    case 2: // brake: a disc and calliper
        c.Ring(cx, cy, 26, 40, White);
        c.Disc(cx, cy, 10, White);
        // Comes after the ring so that it covers the disc's right rim.
        c.Box(cx + 22, cy - 20, 18, 40, 5, col, col, White, 3);
        break;
    case 3: // hand brake: a lever
        c.Line(cx - 30, cy + 30, cx + 24, cy - 30, 12, White);
        c.Disc(cx - 30, cy + 30, 12, White);
        c.Disc(cx + 24, cy - 30, 9, col);
        break;
    case 4: // bend: a curved arrow
        c.Arc(cx - 36, cy + 36, 40, 52, 0, 90, White);
        // Starts in the middle of the arc's upper end, as 36 - 46 = -10. The shaft is under 3
        // pixels long, so the two points mainly set the direction of the head.
        Arrow(c, cx - 36, cy - 10, cx - 36 + 2, cy - 12, 6, White);
        break;
    case 5: // steps: difficulty bars
        // Top and height change together, so the bars share a base at cy + 44: the last one starts
        // at cy - 24 and is 68 high.
        for (int i = 0; i < 4; ++i) c.Box(cx - 40 + i * 21.f, cy + 30 - i * 18.f, 16, 14 + i * 18.f, 3, White, White, White, 0);
        break;
    case 6: // jump: a ramp and a car's arc
        c.Taper(cx - 44, cy + 34, 0, cx - 6, cy + 34, 26, White);
        c.Arc(cx + 6, cy + 40, 40, 46, 20, 160, White);
        break;
    case 7: // flip: turning arrows
        c.Arc(cx, cy, 30, 40, 30, 180, White);
        c.Arc(cx, cy, 30, 40, 210, 360, White);
        // The arcs leave gaps at 0 to 30 and 180 to 210 degrees; the two arrows sit there and both
        // turn clockwise.
        Arrow(c, cx + 35, cy - 10, cx + 33, cy + 4, 5, White);
        Arrow(c, cx - 35, cy + 10, cx - 33, cy - 4, 5, White);
        break;
    case 8: // steering wheel
        c.Ring(cx, cy, 32, 42, White);
        c.Disc(cx, cy, 10, White);
        c.Line(cx - 34, cy, cx + 34, cy, 8, White);
        c.Line(cx, cy, cx, cy + 34, 8, White);
        break;
    case 9: // gears: a shift gate
        for (int i = -1; i <= 1; ++i) c.Line(cx + i * 26.f, cy - 34, cx + i * 26.f, cy + 34, 7, White);
        c.Line(cx - 26, cy, cx + 26, cy, 7, White);
        c.Disc(cx + 26, cy - 34, 12, col);
        break;
    case 10: // checkpoint: a gate
        c.Line(cx - 36, cy + 40, cx - 36, cy - 36, 8, White);
        c.Line(cx + 36, cy + 40, cx + 36, cy - 36, 8, White);
        c.Line(cx - 40, cy - 36, cx + 40, cy - 36, 10, White);
        break;
    case 11: // ghost: a see-through car
        c.Box(cx - 40, cy - 8, 80, 26, 10, {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}, White, 3);
        c.Box(cx - 22, cy - 28, 44, 24, 10, {1, 1, 1, 0.4f}, {1, 1, 1, 0.4f}, White, 3);
        c.Ring(cx - 22, cy + 20, 6, 12, White);
        c.Ring(cx + 22, cy + 20, 6, 12, White);
        break;
    case 12: // replay: a play sign in a circle
        c.Ring(cx, cy, 36, 44, White);
        // A taper that ends at width 0 is a triangle; this one points right.
        c.Taper(cx - 14, cy, 40, cx + 22, cy, 0, White);
        break;
    case 13: // rewind: two back triangles
        // Both triangles point left, and the tip of the second meets the base of the first at cx +
        // 2.
        c.Taper(cx + 2, cy, 40, cx - 30, cy, 0, White);
        c.Taper(cx + 34, cy, 40, cx + 2, cy, 0, White);
        break;
    case 14: // split screen: four panes
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                c.Box(cx - 40 + i * 42.f, cy - 32 + j * 34.f, 38, 30, 4, White, White, White, 0);
        break;
    case 15: // racing line through a bend
        c.Arc(cx - 40, cy + 40, 62, 66, 0, 90, {1, 1, 1, 0.5f});
        c.Arc(cx - 40, cy + 40, 22, 26, 0, 90, {1, 1, 1, 0.5f});
        c.Arc(cx - 40, cy + 40, 40, 46, 5, 85, White);
        break;
    default: // settings: a cog
        c.Ring(cx, cy, 16, 34, White);
        for (int k = 0; k < 8; ++k)
        {
            // 0.785398 is pi / 4, so eight teeth go once round. They start at 30, inside the
            // ring's outer radius of 34, so no gap shows between them and the ring.
            const float a = k * 0.785398f;
            c.Line(cx + std::cos(a) * 30, cy + std::sin(a) * 30, cx + std::cos(a) * 44, cy + std::sin(a) * 44, 12, White);
        }
        break;
    }
}
} // namespace

void HintIcons(Canvas& atlas)
{
    struct Cell
    {
        // x and y are the cell's top-left corner in atlas pixels. Each cell may appear only once,
        // since a second pictogram would blend over the first.
        int x, y, kind;
        Rgba col;
    } cells[] = {
        {512, 384, 0, {0.4f, 0.8f, 1, 1}},  {768, 640, 1, {0.5f, 0.7f, 1, 1}},  {512, 128, 7, {0.9f, 0.6f, 1, 1}},
        {384, 512, 3, {1, 0.6f, 0.4f, 1}},  {512, 640, 5, {0.4f, 1, 0.6f, 1}},  {128, 256, 7, {0.8f, 0.5f, 1, 1}},
        {128, 384, 8, {0.6f, 0.8f, 1, 1}},  {0, 640, 12, {0.5f, 0.9f, 1, 1}},   {0, 512, 1, {0.4f, 0.7f, 1, 1}},
        {128, 896, 11, {0.7f, 0.7f, 1, 1}}, {640, 512, 10, {1, 0.8f, 0.3f, 1}}, {384, 640, 13, {1, 0.7f, 0.4f, 1}},
        {0, 896, 14, {0.5f, 1, 0.9f, 1}},   {640, 896, 15, {0.4f, 1, 0.5f, 1}}, {640, 640, 16, {0.7f, 0.8f, 0.9f, 1}},
        {512, 512, 13, {1, 0.5f, 0.5f, 1}}, {768, 512, 3, {1, 0.55f, 0.35f, 1}}, {128, 128 * 4, 9, {0.6f, 0.9f, 1, 1}},
    };
    for (const Cell& c : cells) Pictogram(atlas, c.x, c.y, c.kind, c.col);
    // steering, brake and bend cells of the input page and the corner hints
    Pictogram(atlas, 256, 384, 2, {1, 0.5f, 0.4f, 1});
    Pictogram(atlas, 256, 512, 4, {0.5f, 1, 0.7f, 1});
}

bool TrackIcons(const std::string& path)
{
    // signs of the track list: 0 objects, 4 boost, 6 jumps, 7 pipes, 8 loops; the rest simple marks
    Canvas c(288, 32);
    for (int i = 0; i < 9; ++i)
    {
        const float x = i * 32.f, cx = x + 16, cy = 16;
        c.Box(x + 1, 1, 30, 30, 6, {0.2f, 0.3f, 0.4f, 0.9f}, {0.1f, 0.15f, 0.2f, 0.9f}, {0.6f, 0.8f, 1, 1}, 1.5f);
        switch (i)
        {
        case 0: c.Box(cx - 8, cy - 2, 16, 12, 2, White, White, White, 0), c.Taper(cx - 10, cy - 2, 0, cx, cy - 11, 0, White);
                c.Taper(cx - 10, cy - 2, 22, cx, cy - 11, 0, White); break;
        case 4: c.Taper(cx, cy + 10, 12, cx, cy - 11, 1, {0.4f, 0.8f, 1, 1}); break;
        case 6: c.Taper(cx - 12, cy + 8, 0, cx, cy + 8, 10, White), c.Arc(cx + 2, cy + 10, 9, 11, 20, 160, White); break;
        case 7: c.Ring(cx, cy, 7, 11, White), c.Line(cx - 12, cy + 11, cx + 12, cy + 11, 2, White); break;
        case 8: c.Ring(cx, cy - 1, 6, 10, White), c.Line(cx - 13, cy + 10, cx + 13, cy + 10, 2.5f, White); break;
        // Signs 1, 2, 3 and 5 differ only in the dot's radius: 4, 5, 6 and 8 pixels.
        default: c.Disc(cx, cy, 3.f + i, {0.8f, 0.9f, 1, 0.9f}); break;
        }
    }
    return c.Save(path);
}

bool Keyboard(const std::string& path)
{
    Canvas c(1024, 391);
    c.Box(4, 4, 1016, 383, 20, {0.16f, 0.18f, 0.22f, 1}, {0.08f, 0.09f, 0.12f, 1}, {0.4f, 0.5f, 0.6f, 1}, 3);
    const Rgba keyTop{0.32f, 0.35f, 0.4f, 1}, keyBottom{0.22f, 0.24f, 0.28f, 1}, edge{0.5f, 0.55f, 0.6f, 1};
    // the letter block: five rows
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 13 - (r == 4 ? 6 : 0); ++k)
        {
            // The fourth key of the last row is 220 wide; the keys after it move right by the
            // extra 170, which keeps the 8 pixel gap.
            const float w = r == 4 && k == 3 ? 220.f : 50.f;
            const float x = 24 + k * 58.f + r * 12.f + (r == 4 && k > 3 ? 170.f : 0.f);
            // Keeps the letter block clear of the arrow keys: it drops the 13th key of rows 2 and
            // 3, counted from 0, which would end at 794 and 806.
            if (x + w > 790) continue;
            c.Box(x, 24 + r * 70.f, w, 58, 8, keyTop, keyBottom, edge, 2);
        }
    // the arrow keys inside (837, 204, 187, 187): up above left, down, right
    const Rgba hiTop{0.35f, 0.6f, 0.9f, 1}, hiBottom{0.2f, 0.4f, 0.7f, 1}, hiEdge{0.7f, 0.9f, 1, 1};
    const float ax = 837, ay = 204, s = 58, g = 6;
    // Three keys and two gaps take 3 * 58 + 2 * 6 = 186 of the 187 pixels. kx, ky, dx and dy share
    // the order up, left, down, right, so they must be changed together.
    const float kx[4] = {ax + s + g, ax, ax + s + g, ax + 2 * (s + g)};
    const float ky[4] = {ay + 30, ay + 30 + s + g, ay + 30 + s + g, ay + 30 + s + g};
    for (int i = 0; i < 4; ++i)
    {
        c.Box(kx[i], ky[i], s, s, 8, hiTop, hiBottom, hiEdge, 2);
        const float cx = kx[i] + s / 2, cy = ky[i] + s / 2, d = 16;
        const float dx[4] = {0, -d, 0, d}, dy[4] = {-d, 0, d, 0};
        Arrow(c, cx - dx[i], cy - dy[i], cx + dx[i], cy + dy[i], 5, White);
    }
    return c.Save(path);
}
