#pragma once
// A float RGBA canvas with smooth-edged shapes, enough for gauge dials and HUD panels.
#include <array>
#include <string>
#include <vector>

using Rgba = std::array<float, 4>;

class Canvas
{
public:
    Canvas(int w, int h) : w(w), h(h), px(size_t(w) * h, Rgba{0, 0, 0, 0}) {}

    int W() const { return w; }
    int H() const { return h; }
    // Source-over with a coverage factor.
    void Blend(int x, int y, const Rgba& c, float coverage);
    // Shapes; coordinates in pixels, edges anti-aliased over one pixel.
    void Disc(float cx, float cy, float r, const Rgba& c);
    void RadialDisc(float cx, float cy, float r, const Rgba& inner, const Rgba& outer);
    void Ring(float cx, float cy, float r0, float r1, const Rgba& c);
    // Ring part between two angles (degrees, counter-clockwise, y up).
    void Arc(float cx, float cy, float r0, float r1, float a0, float a1, const Rgba& c);
    void Line(float x0, float y0, float x1, float y1, float width, const Rgba& c);
    // Rounded box with a vertical gradient and a border.
    void Box(float x, float y, float bw, float bh, float radius, const Rgba& top, const Rgba& bottom,
             const Rgba& border, float borderWidth);
    // Tapered quad from (x0, y0) of width w0 to (x1, y1) of width w1.
    void Taper(float x0, float y0, float w0, float x1, float y1, float w1, const Rgba& c);
    // Stroke text of digits and a few letters, centred on (cx, cy), of cap height size.
    void Text(const std::string& s, float cx, float cy, float size, float stroke, const Rgba& c);
    // Soft glow: a blurred copy of a shape is the caller's job; this adds a radial halo.
    void Glow(float cx, float cy, float r, const Rgba& c);

    bool Save(const std::string& path) const;

private:
    int w, h;
    std::vector<Rgba> px;
};
