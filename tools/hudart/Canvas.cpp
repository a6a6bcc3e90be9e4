/*
 * Rasterises soft-edged shapes into a grid of float RGBA pixels and writes it out as a PNG. Shapes
 * walk the pixels of their bounding box, turn the distance from pixel centre to shape edge into a
 * coverage from 0 to 1 and pass that to Blend, which writes the pixel. Disc and Ring go through
 * Arc, and Text through Line. Later shapes blend over earlier ones, so call order matters. Colours
 * stay unpremultiplied from Blend to Save.
 */
#include "Canvas.h"
#include "common/PngWriter.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace
{
constexpr float Pi = 3.14159265f;
float Clamp01(float v)
{
    // The argument order turns NaN into 0, because std::max keeps its first argument when the
    // comparison fails. Taper with equal ends divides 0 by 0 and so draws nothing.
    return std::min(1.f, std::max(0.f, v));
}
float SegDist(float px, float py, float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
    // t is the nearest point along the segment, held to its ends. A segment of no length counts as
    // a point, so Line draws a round dot.
    const float t = l2 > 0 ? Clamp01(((px - x0) * dx + (py - y0) * dy) / l2) : 0.f;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}
Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    Rgba r;
    for (int i = 0; i < 4; ++i) r[i] = a[i] + (b[i] - a[i]) * t;
    return r;
}

// Stroke glyphs on a 4 x 6 grid (x right, y down), polylines separated by -1.
const std::map<char, std::vector<float>>& Glyphs()
{
    static const std::map<char, std::vector<float>> g{
        {'0', {0.5f, 0, 3.5f, 0, 4, 0.5f, 4, 5.5f, 3.5f, 6, 0.5f, 6, 0, 5.5f, 0, 0.5f, 0.5f, 0}},
        {'1', {1, 1, 2.5f, 0, 2.5f, 6}},
        {'2', {0, 1, 0.8f, 0, 3.2f, 0, 4, 1, 4, 2.3f, 0, 6, 4, 6}},
        {'3', {0, 0, 4, 0, 1.8f, 2.6f, 3, 2.6f, 4, 3.5f, 4, 5, 3, 6, 1, 6, 0, 5.2f}},
        {'4', {3, 6, 3, 0, 0, 4.2f, 4, 4.2f}},
        {'5', {4, 0, 0.3f, 0, 0, 2.8f, 2.8f, 2.4f, 4, 3.4f, 4, 5, 3, 6, 1, 6, 0, 5.2f}},
        {'6', {3.6f, 0, 1.5f, 0, 0, 2, 0, 5, 1, 6, 3, 6, 4, 5, 4, 3.6f, 3, 2.7f, 1, 2.7f, 0, 3.6f}},
        {'7', {0, 0, 4, 0, 1.4f, 6}},
        {'8', {1,  0, 3,    0, 3.8f, 0.8f, 3.8f, 2, 3, 2.8f, 1, 2.8f, 0.2f, 2, 0.2f, 0.8f, 1,   0,
               -1, 1, 2.8f, 0, 3.8f, 0,    5,    1, 6, 3,    6, 4,    5,    4, 3.8f, 3,    2.8f}},
        {'9', {0.4f, 6, 2.5f, 6, 4, 4, 4, 1, 3, 0, 1, 0, 0, 1, 0, 2.4f, 1, 3.3f, 3, 3.3f, 4, 2.4f}},
        {'k', {0, 0, 0, 6, -1, 3.6f, 2.2f, 0, 4.4f, -1, 1.3f, 3.5f, 3.6f, 6}},
        {'m', {0, 6, 0,  2.2f, -1, 0,    3,    0.6f, 2.2f, 1.4f, 2.2f, 2, 2.8f,
               2, 6, -1, 2,    3,  2.6f, 2.2f, 3.4f, 2.2f, 4,    2.8f, 4, 6}},
        {'h', {0, 0, 0, 6, -1, 0, 3, 0.8f, 2.2f, 3.2f, 2.2f, 4, 3, 4, 6}},
        {'p', {0, 2.2f, 0, 8, -1, 0, 2.8f, 0.8f, 2.2f, 3.2f, 2.2f, 4, 3, 4, 5, 3.2f, 6, 0.8f, 6, 0, 5.4f}},
        {'r', {0, 2.2f, 0, 6, -1, 0, 3.2f, 1, 2.2f, 3.4f, 2.2f}},
        {'x', {0, 2.2f, 3.5f, 6, -1, 3.5f, 2.2f, 0, 6}},
        {'/', {3.5f, -0.3f, 0.5f, 6.3f}},
    };
    return g;
}
} // namespace

void Canvas::Blend(int x, int y, const Rgba& c, float cov)
{
    // Shapes may run past the canvas and rely on this test to clip them.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const float a = Clamp01(c[3] * cov);
    if (a <= 0) return;
    Rgba& d = px[size_t(y) * w + x];
    // Alpha 0.5 over 0.5 gives 0.75, so the new colour weighs 0.5 / 0.75 = 2/3. The colours need
    // the old d[3], so it is overwritten last.
    const float outA = a + d[3] * (1 - a);
    for (int i = 0; i < 3; ++i) d[i] = outA > 0 ? (c[i] * a + d[i] * d[3] * (1 - a)) / outA : 0;
    d[3] = outA;
}

void Canvas::Disc(float cx, float cy, float r, const Rgba& c)
{
    // An inner radius of -1 keeps the inner coverage at 1 right to the centre; 0 would thin out
    // the pixels there.
    Ring(cx, cy, -1.f, r, c);
}

void Canvas::RadialDisc(float cx, float cy, float r, const Rgba& inner, const Rgba& outer)
{
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
        {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            Blend(x, y, Mix(inner, outer, Clamp01(d / r)), Clamp01(r - d + 0.5f));
        }
}

void Canvas::Ring(float cx, float cy, float r0, float r1, const Rgba& c)
{
    // A span of 1440 degrees makes Arc skip its angle test.
    Arc(cx, cy, r0, r1, -720.f, 720.f, c);
}

void Canvas::Arc(float cx, float cy, float r0, float r1, float a0, float a1, const Rgba& c)
{
    for (int y = int(cy - r1 - 1); y <= int(cy + r1 + 1); ++y)
        for (int x = int(cx - r1 - 1); x <= int(cx + r1 + 1); ++x)
        {
            const float dx = x + 0.5f - cx, dy = cy - (y + 0.5f);
            const float d = std::hypot(dx, dy);
            // Each radius is softened over one pixel: with r1 = 10, d = 9.5 gives 1, 10 gives 0.5
            // and 10.5 gives 0.
            float cov = Clamp01(r1 - d + 0.5f) * Clamp01(d - r0 + 0.5f);
            if (cov <= 0) continue;
            if (a1 - a0 < 360.f)
            {
                // atan2 yields -180 to 180, so the angle is moved into the turn that starts at a0:
                // for an arc from 210 to 360, -90 becomes 270.
                float a = std::atan2(dy, dx) * 180.f / Pi;
                while (a < a0) a += 360.f;
                while (a > a0 + 360.f) a -= 360.f;
                const float edge = std::min(a - a0, a1 - a) * Pi / 180.f * d; // pixels to the nearer end
                cov *= Clamp01(edge + 0.5f);
            }
            Blend(x, y, c, cov);
        }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, const Rgba& c)
{
    const float r = width * 0.5f;
    for (int y = int(std::min(y0, y1) - r - 1); y <= int(std::max(y0, y1) + r + 1); ++y)
        for (int x = int(std::min(x0, x1) - r - 1); x <= int(std::max(x0, x1) + r + 1); ++x)
            Blend(x, y, c, Clamp01(r - SegDist(x + 0.5f, y + 0.5f, x0, y0, x1, y1) + 0.5f));
}

void Canvas::Box(float bx, float by, float bw, float bh, float rad, const Rgba& top, const Rgba& bottom,
                 const Rgba& border, float borderW)
{
    for (int y = int(by); y < int(by + bh + 1); ++y)
        for (int x = int(bx); x < int(bx + bw + 1); ++x)
        {
            const float px0 = x + 0.5f, py0 = y + 0.5f;
            // Folds the box onto one corner and measures from that corner's circle centre. For bx
            // = 6, bw = 116 and rad = 18, pixel 8 at mid height gives 55.5 - 40 = 15.5, so d =
            // -2.5, its depth inside the left edge.
            const float qx = std::max(std::fabs(px0 - (bx + bw * 0.5f)) - (bw * 0.5f - rad), 0.f);
            const float qy = std::max(std::fabs(py0 - (by + bh * 0.5f)) - (bh * 0.5f - rad), 0.f);
            const float d = std::hypot(qx, qy) - rad; // negative inside
            const float inside = Clamp01(0.5f - d);
            if (inside <= 0) continue;
            Blend(x, y, Mix(top, bottom, Clamp01((py0 - by) / bh)), inside);
            if (borderW > 0) Blend(x, y, border, inside * Clamp01(d + borderW + 0.5f));
        }
}

void Canvas::Taper(float x0, float y0, float w0, float x1, float y1, float w1, const Rgba& c)
{
    const float len = std::hypot(x1 - x0, y1 - y0);
    const float ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    const float m = std::max(w0, w1);
    for (int y = int(std::min(y0, y1) - m - 1); y <= int(std::max(y0, y1) + m + 1); ++y)
        for (int x = int(std::min(x0, x1) - m - 1); x <= int(std::max(x0, x1) + m + 1); ++x)
        {
            const float dx = x + 0.5f - x0, dy = y + 0.5f - y0;
            const float t = dx * ux + dy * uy, s = std::fabs(-dx * uy + dy * ux);
            if (t < -1 || t > len + 1) continue;
            // The width changes linearly: from 56 to 4, the midpoint has half = 15.
            const float half = 0.5f * (w0 + (w1 - w0) * Clamp01(t / len));
            Blend(x, y, c, Clamp01(half - s + 0.5f) * Clamp01(t + 0.5f) * Clamp01(len - t + 0.5f));
        }
}

void Canvas::Text(const std::string& s, float cx, float cy, float size, float stroke, const Rgba& c)
{
    const float k = size / 6.f, adv = 5.2f * k;
    // A glyph is 4 units wide plus a 1.2 gap, and the gap after the last character is taken off.
    // At size 48, k is 8 and three characters span 3 * 41.6 - 9.6 = 115.2 pixels.
    const float width = adv * float(s.size()) - 1.2f * k;
    float x = cx - width * 0.5f;
    const float y = cy - size * 0.5f;
    for (char ch : s)
    {
        // A character without a glyph draws nothing but still advances x, so it shows as a gap.
        auto it = Glyphs().find(ch);
        if (it != Glyphs().end())
        {
            const std::vector<float>& p = it->second;
            bool pen = false; // a -1 lifts the pen between polylines
            float lx = 0, ly = 0;
            for (size_t i = 0; i < p.size();)
            {
                // Tested only where an x is due, so no glyph may use an x of -1, and each polyline
                // needs whole x, y pairs.
                if (p[i] == -1.f)
                {
                    pen = false;
                    ++i;
                    continue;
                }
                const float nx = x + p[i] * k, ny = y + p[i + 1] * k;
                if (pen) Line(lx, ly, nx, ny, stroke, c);
                lx = nx, ly = ny, pen = true;
                i += 2;
            }
        }
        x += adv;
    }
}

void Canvas::Glow(float cx, float cy, float r, const Rgba& c)
{
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x)
        {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d < 1) Blend(x, y, c, (1 - d) * (1 - d));
        }
}

bool Canvas::Save(const std::string& path) const
{
    std::vector<uint8_t> out(size_t(w) * h * 4);
    // Blend doesn't clamp colours, so they are limited here before rounding; 0.5 becomes 128.
    for (size_t i = 0; i < px.size(); ++i)
        for (int k = 0; k < 4; ++k) out[i * 4 + k] = uint8_t(std::lround(Clamp01(px[i][k]) * 255.f));
    return gen::WritePng(path, w, h, out);
}
