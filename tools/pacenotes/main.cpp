// Draws the pace-note atlas: 8 x 8 cells of 128 pixels, white signs on dark plates so
// that each note's colour tints them. Turns point right; the notes mirror them for left.
// Usage: gen_pacenotes <data folder>
#include "Canvas.h"
#include <cmath>
#include <iostream>
#include <vector>

namespace
{
constexpr int S = 128; // cell size
constexpr float Pi = 3.14159265f;
const Rgba White{1, 1, 1, 1}, Ink{0.02f, 0.02f, 0.03f, 0.95f};

struct P
{
    float x, y;
};

// A round-jointed polyline, outlined dark first, then white.
void Stroke(Canvas& c, const std::vector<P>& pts, float w, int ox, int oy)
{
    // The whole dark line is laid before any white, so the outline of one segment can't cut across
    // the white of its neighbour at a joint. The extra 7 pixels show as 3.5 on either side.
    for (int pass = 0; pass < 2; ++pass)
    {
        const float ww = pass == 0 ? w + 7.f : w;
        const Rgba& col = pass == 0 ? Ink : White;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            c.Line(ox + pts[i].x, oy + pts[i].y, ox + pts[i + 1].x, oy + pts[i + 1].y, ww, col);
    }
}

// An arrow head at the end of pts, along its last direction.
void Head(Canvas& c, const std::vector<P>& pts, float w, int ox, int oy)
{
    // Needs at least two points, and the last two must differ, or the division by l below fails.
    const P a = pts[pts.size() - 2], b = pts.back();
    const float dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    const float ux = dx / l, uy = dy / l, len = w * 1.6f;
    for (int pass = 0; pass < 2; ++pass)
    {
        // The dark pass starts 3 pixels further back and reaches 6 further ahead. With w = 10 the
        // white tip lies 16 pixels past the end of the path and the dark one 22.
        const float g = pass == 0 ? 6.f : 0.f;
        c.Taper(ox + b.x - ux * g * 0.5f, oy + b.y - uy * g * 0.5f, w * 2.6f + g, ox + b.x + ux * (len + g),
                oy + b.y + uy * (len + g), 1.f + g * 0.5f, pass == 0 ? Ink : White);
    }
}

// Has to be drawn before the sign, which it would otherwise cover. The outer box keeps 7 pixels
// clear on each side of the cell, and the inner one starts 8 further in, leaving a light border.
void Plate(Canvas& c, int ox, int oy)
{
    c.Glow(ox + 64.f, oy + 64.f, 62.f, {0, 0, 0, 0.35f});
    c.Box(ox + 7.f, oy + 7.f, 114.f, 114.f, 22.f, {1, 1, 1, 0.95f}, {0.85f, 0.85f, 0.85f, 0.95f}, Ink, 2.f);
    c.Box(ox + 15.f, oy + 15.f, 98.f, 98.f, 16.f, {0.16f, 0.16f, 0.18f, 0.88f}, {0.08f, 0.08f, 0.09f, 0.88f},
          Ink, 1.5f);
}

// Up, then curving right by deg over an arc of radius r; centred in the cell.
std::vector<P> TurnPath(float deg, float r)
{
    // y grows downwards, so -18 is a short straight piece upwards.
    std::vector<P> p{{0, 0}, {0, -18}};
    const int n = 24;
    const float a = deg * Pi / 180.f;
    for (int i = 1; i <= n; ++i)
    {
        const float t = a * i / n;
        // The circle's centre is at (r, -18), so the arc leaves the straight piece without a kink.
        // At 90 degrees it has reached (r, -18 - r) and heads right.
        p.push_back({r - r * std::cos(t), -18 - r * std::sin(t)});
    }
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const P& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    // Shrinks a path whose longer side exceeds 60 pixels but never enlarges a small one. With r =
    // 34 and 174 degrees the path is about 68 wide, so sc is about 0.88. The straight piece keeps
    // the divisor at 18 or more.
    const float sc = std::min(1.f, 60.f / std::max(x1 - x0, y1 - y0));
    for (P& q : p) q = {64 + (q.x - (x0 + x1) * 0.5f) * sc, 66 + (q.y - (y0 + y1) * 0.5f) * sc};
    return p;
}

void Turn(Canvas& c, int col, int row)
{
    const int ox = col * S, oy = row * S;
    Plate(c, ox, oy);
    // Columns 0 to 6 give 18 to 174 degrees in steps of 26.
    const float deg = 18.f + col * 26.f;  // column 6: a hairpin
    const float r = row == 6 ? 34.f : 16.f; // long turns sweep wider
    const std::vector<P> p = TurnPath(deg, r);
    Stroke(c, p, 10.f, ox, oy);
    Head(c, p, 10.f, ox, oy);
}

void Start(Canvas& c, int ox, int oy)
{
    Plate(c, ox, oy);
    // The dark line is 4 pixels wider than the white one over it, which leaves an edge of 2 on
    // each side.
    c.Line(ox + 36.f, oy + 30.f, ox + 36.f, oy + 102.f, 9.f, Ink);
    c.Line(ox + 36.f, oy + 30.f, ox + 36.f, oy + 102.f, 5.f, White);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // The top left square is white, and colours alternate along both rows and columns.
            const bool w = (x + y) % 2 == 0;
            c.Box(ox + 40.f + x * 14.f, oy + 32.f + y * 13.f, 14.f, 13.f, 0.f, w ? White : Ink, w ? White : Ink,
                  Ink, 0.f);
        }
}

void Pipe(Canvas& c, int ox, int oy, bool entry)
{
    Plate(c, ox, oy);
    c.Ring(ox + 64.f, oy + 54.f, 24.f, 34.f, Ink);
    // Leaves 3 dark pixels inside and outside the white band.
    c.Ring(ox + 64.f, oy + 54.f, 27.f, 31.f, White);
    // Entry runs from below the ring and its tip stops inside, near y 50. Exit starts inside and
    // its tip passes the ring's upper edge at y 20.
    const std::vector<P> p = entry ? std::vector<P>{{64, 104}, {64, 64}} : std::vector<P>{{64, 70}, {64, 32}};
    Stroke(c, p, 9.f, ox, oy);
    Head(c, p, 9.f, ox, oy);
}

void TerrainJump(Canvas& c, int ox, int oy, bool isLong)
{
    Plate(c, ox, oy);
    std::vector<P> hill;
    for (int i = 0; i <= 20; ++i)
    {
        const float t = i / 20.f;
        // Half a sine wave: both ends lie at y 98 and the crest at y 76.
        hill.push_back({24 + 80 * t, 98 - 22 * std::sin(t * Pi)});
    }
    Stroke(c, hill, 7.f, ox, oy);
    const float span = isLong ? 70.f : 42.f, h = isLong ? 40.f : 30.f;
    for (int i = 0; i < 7; ++i) // dotted flight
    {
        const float t = i / 6.f;
        // 4t(1 - t) is 0 at both ends and 1 in the middle, so h is the height of the flight: the
        // long jump peaks at y 30, the short one at y 40.
        c.Disc(ox + 40 + span * t, oy + 70 - h * 4 * t * (1 - t), 6.f, Ink);
        c.Disc(ox + 40 + span * t, oy + 70 - h * 4 * t * (1 - t), 3.8f, White);
    }
}

void Ramp(Canvas& c, int ox, int oy, int length)
{
    Plate(c, ox, oy);
    // The first point is repeated to close the wedge.
    const std::vector<P> ramp{{20, 100}, {54, 100}, {54, 78}, {20, 100}};
    Stroke(c, ramp, 6.f, ox, oy);
    const float span = 36.f + length * 18.f;
    std::vector<P> fly;
    for (int i = 0; i <= 16; ++i)
    {
        const float t = i / 16.f;
        // The flight ends at y 98, 24 below its start. Lengths 0, 1 and 2 end at about x 88, 105
        // and 121, so a fourth length would leave the cell.
        fly.push_back({56 + span * t * 0.9f, 74 - 44 * 4 * t * (1 - t) + 24 * t * t});
    }
    Stroke(c, fly, 7.f, ox, oy);
    Head(c, fly, 7.f, ox, oy);
}

void Loop(Canvas& c, int ox, int oy, int kind)
{
    Plate(c, ox, oy);
    std::vector<P> p{{36, 104}, {64, 96}};
    const int n = 32;
    for (int i = 0; i <= n; ++i) // once round a circle above the road, leaving to the right
    {
        const float t = -Pi * 0.5f + 2 * Pi * 0.9f * i / n;
        p.push_back({64 + 26 * std::cos(t) * 0.9f + 8.f * i / n, 66 + 26 * std::sin(-t + Pi)});
    }
    p.push_back({96, 100});
    Stroke(c, p, 7.f, ox, oy);
    Head(c, p, 7.f, ox, oy);
    // Kind 0 shows one dot and kind 7 shows eight, the last at x 96.
    for (int i = 0; i <= kind; ++i) c.Disc(ox + 26.f + i * 10.f, oy + 26.f, 3.f, White); // loop kind
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: gen_pacenotes <data folder>\n";
        return 1;
    }
    Canvas c(8 * S, 8 * S);
    // Offsets are column * S, then row * S.
    Pipe(c, 0 * S, 2 * S, true);
    Start(c, 1 * S, 2 * S);
    Pipe(c, 2 * S, 2 * S, false);
    TerrainJump(c, 0 * S, 3 * S, false);
    TerrainJump(c, 1 * S, 3 * S, true);
    // l serves as both the column and the ramp length.
    for (int l = 0; l < 3; ++l) Ramp(c, l * S, 4 * S, l);
    for (int k = 0; k < 8; ++k) Loop(c, k * S, 5 * S, k);
    // Both rows repeat the same seven angles; Turn takes the wider radius for row 6.
    for (int row = 6; row <= 7; ++row)
        for (int col = 0; col <= 6; ++col) Turn(c, col, row);
    const std::string out = std::string(argv[1]) + "/textures/pacenotes.png";
    if (!c.Save(out))
    {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
