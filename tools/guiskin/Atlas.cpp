/*
 * Packs the skin's boxes, marks, arrows and pointer into one square RGBA picture and saves it as a
 * PNG. Each drawing method first gets its place from Alloc, then visits the pixels of that place,
 * turns the distance to the shape into a coverage from 0 to 1, and lets Blend lay the colour over
 * what is there. Layers drawn later cover earlier ones, so the order of the Blend calls matters.
 */
#include "Atlas.h"
#include "Shape.h"
#include "common/PngWriter.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
// Signed distance from p to a rounded box centred at c with half size h.
float BoxDist(float px, float py, float cx, float cy, float hx, float hy, float r)
{
    // Measured against the box shrunk by the radius, which rounds the corners once r is taken off
    // again. Negative inside: the centre of a 20 x 10 box gives -5, the way to the nearest edge.
    const float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    Rgba r;
    for (int i = 0; i < 4; ++i) r[i] = a[i] + (b[i] - a[i]) * t;
    return r;
}

}  // namespace

// Fills rows from left to right and starts a new one below the tallest box of the last. Places are
// never given back, and a full atlas throws.
Rect Atlas::Alloc(const std::string& name, int w, int h)
{
    if (penX + w + 1 > size)
    {
        penX = 1;
        penY += rowH + 2;
        rowH = 0;
    }
    if (penY + h + 1 > size) throw std::runtime_error("skin atlas full at " + name);
    Rect r{penX, penY, w, h};
    penX += w + 2;  // a gap, so filtering never bleeds between boxes
    rowH = std::max(rowH, h);
    rects[name] = r;
    return r;
}

// Draws over the pixel with colour not multiplied by alpha. Coordinates aren't checked, so callers
// must stay within their own rectangle.
void Atlas::Blend(int x, int y, const Rgba& c, float coverage)
{
    const float a = Clamp01(c[3] * coverage);
    if (a <= 0.f) return;
    uint8_t* p = &pixels[(size_t(y) * size + x) * 4];
    // Dividing by the combined alpha keeps edges from darkening: a half-covered white over an
    // empty pixel stays white with alpha 128.
    const float da = p[3] / 255.f, oa = a + da * (1.f - a);
    for (int i = 0; i < 3; ++i)
    {
        const float dc = p[i] / 255.f;
        p[i] = uint8_t(std::lround(255.f * (c[i] * a + dc * da * (1.f - a)) / std::max(oa, 1e-6f)));
    }
    p[3] = uint8_t(std::lround(255.f * oa));
}

Rect Atlas::Box(const std::string& name, int w, int h, const BoxStyle& s)
{
    const Rect r = Alloc(name, w, h);
    const float hx = w * 0.5f, hy = h * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = BoxDist(px, py, hx, hy, hx, hy, s.radius);
            const float outer = Clamp01(0.5f - d);
            if (outer <= 0.f) continue;
            // Blends from border to fill over one pixel. With a border of 1, the outermost pixels
            // (d = -0.5) get 0 and the next ones (d = -1.5) get 1.
            const float inner = s.borderWidth > 0.f ? Clamp01(0.5f - (d + s.borderWidth)) : 1.f;
            const Rgba fill = Mix(s.top, s.bottom, py / h);
            Blend(r.x + x, r.y + y, Mix(s.border, fill, inner), outer);
        }
    return r;
}

Rect Atlas::Check(const std::string& name, int sz, const BoxStyle& box, const Rgba& mark)
{
    const Rect r = Box(name, sz, sz, box);
    // A mark with no alpha gives the unchecked box.
    if (mark[3] <= 0.f) return r;
    // The tick is laid out on a 16-unit grid and scaled to the asked size.
    const float k = sz / 16.f;
    for (int y = 0; y < sz; ++y)
        for (int x = 0; x < sz; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = std::min(SegDist(px, py, 4 * k, 8.5f * k, 7 * k, 11.5f * k),
                                     SegDist(px, py, 7 * k, 11.5f * k, 12.5f * k, 4.5f * k));
            Blend(r.x + x, r.y + y, mark, Clamp01(1.1f * k - d + 0.5f));
        }
    return r;
}

Rect Atlas::Arrow(const std::string& name, int sz, const Rgba& c, int dir)
{
    const Rect r = Alloc(name, sz, sz);
    const float m = sz * 0.5f, a = sz * 0.22f;
    for (int y = 0; y < sz; ++y)
        for (int x = 0; x < sz; ++x)
        {
            float px = x + 0.5f - m, py = y + 0.5f - m;
            // The chevron is drawn pointing down; 1 points up, 2 left and 3 right. For 2 the flip
            // must follow the swap, since flipping first would only mirror the symmetric chevron
            // and leave it pointing right.
            if (dir == 1) py = -py;
            if (dir >= 2) std::swap(px, py);
            if (dir == 2) py = -py;
            // A chevron: two strokes meeting below the centre.
            const float d = std::min(SegDist(px, py, -a, -a * 0.5f, 0, a * 0.5f), SegDist(px, py, 0, a * 0.5f, a, -a * 0.5f));
            Blend(r.x + x, r.y + y, c, Clamp01(sz * 0.07f - d + 0.5f));
        }
    return r;
}

Rect Atlas::Pointer(const std::string& name, int sz)
{
    const Rect r = Alloc(name, sz, sz);
    const float k = sz / 32.f;
    // The arrow's outline, tip at (1, 1).
    const float poly[][2] = {{1, 1}, {1, 23}, {7, 18}, {11, 27}, {15, 25}, {11, 17}, {19, 17}};
    const int n = 7;
    for (int y = 0; y < sz; ++y)
        for (int x = 0; x < sz; ++x)
        {
            // Pixels are scaled back to the outline's 32-unit grid, so the widths below are in
            // those units and grow with the picture.
            const float px = (x + 0.5f) / k, py = (y + 0.5f) / k;
            const float sd = PolyDist(poly, n, px, py);
            Blend(r.x + x, r.y + y, {0.f, 0.f, 0.f, 0.45f}, Clamp01(2.2f - sd));  // soft outline
            Blend(r.x + x, r.y + y, {0.02f, 0.05f, 0.1f, 1.f}, Clamp01(0.5f - sd));
            // The white starts 0.8 units inside the outline, leaving a dark rim.
            Blend(r.x + x, r.y + y, {0.96f, 0.98f, 1.f, 1.f}, Clamp01(0.5f - (sd + 1.3f)));
        }
    return r;
}

Rect Atlas::Knob(const std::string& name, int sz, const BoxStyle& s)
{
    BoxStyle round = s;
    // With the radius at half the size, the rounded box becomes a circle.
    round.radius = sz * 0.5f;
    return Box(name, sz, sz, round);
}

bool Atlas::Save(const std::string& path) const { return gen::WritePng(path, size, size, pixels); }
