#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An RGB float canvas with the few strokes the loading images need.
struct Rgb
{
    float r = 0.f, g = 0.f, b = 0.f;
};
Rgb Mix(Rgb a, Rgb b, float t);

class Canvas
{
public:
    Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height) {}

    int Width() const { return w; }
    int Height() const { return h; }
    Rgb& At(int x, int y) { return px[size_t(y) * w + x]; }

    void VerticalGradient(Rgb top, Rgb bottom);
    // Adds light along a soft line from (x0,y0) to (x1,y1); width in pixels.
    void Glow(float x0, float y0, float x1, float y1, float width, Rgb colour);
    void Vignette(float strength);
    void Grain(float amount, unsigned seed);
    void RoundedFrame(int radius, Rgb edge, float alpha);

    // 8-bit RGB rows, top first.
    std::vector<uint8_t> Bytes() const;

private:
    int w, h;
    std::vector<Rgb> px;
};
