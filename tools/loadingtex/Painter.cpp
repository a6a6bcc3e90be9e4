/*
 * Draws on a float RGB canvas by reading and rewriting its pixels in place, so later strokes act
 * on the result of earlier ones. Light is added without a ceiling, and a channel may pass 1 until
 * Bytes clamps it while turning the canvas into 8-bit rows.
 */
#include "Painter.h"
#include <algorithm>
#include <cmath>

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void Canvas::VerticalGradient(Rgb top, Rgb bottom)
{
    for (int y = 0; y < h; ++y)
    {
        const Rgb c = Mix(top, bottom, h > 1 ? float(y) / float(h - 1) : 0.f);
        for (int x = 0; x < w; ++x) At(x, y) = c;
    }
}

void Canvas::Glow(float x0, float y0, float x1, float y1, float width, Rgb colour)
{
    // The floor keeps a line of zero length from dividing by zero; it becomes a round spot.
    const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-6f, dx * dx + dy * dy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.f, 1.f);
            const float ex = x0 + t * dx - x, ey = y0 + t * dy - y;
            const float d = std::sqrt(ex * ex + ey * ey) / width;
            const float k = std::exp(-d * d);
            // The light ends about 2.5 widths from the line, where exp(-6.25) is 0.0019.
            if (k < 0.002f) continue;
            Rgb& p = At(x, y);
            p.r += colour.r * k, p.g += colour.g * k, p.b += colour.b * k;
        }
}

void Canvas::Vignette(float strength)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float u = 2.f * x / w - 1.f, v = 2.f * y / h - 1.f;
            // A corner has u and v at 1 or -1, so strength 0.7 leaves it 30% of its light.
            const float k = 1.f - strength * std::min(1.f, 0.5f * (u * u + v * v));
            Rgb& p = At(x, y);
            p.r *= k, p.g *= k, p.b *= k;
        }
}

void Canvas::Grain(float amount, unsigned seed)
{
    unsigned s = seed;
    for (Rgb& p : px)
    {
        // Relies on unsigned wrap-around; the same seed repeats the same grain.
        s = s * 1664525u + 1013904223u;
        const float n = (float(s >> 8) / float(1u << 24) - 0.5f) * amount;
        p.r += n, p.g += n, p.b += n;
    }
}

void Canvas::RoundedFrame(int radius, Rgb edge, float alpha)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            // A radius of 1 draws just the outermost pixel; from 2 up, a fainter second one joins
            // it.
            if (d < 2 && d < radius) At(x, y) = Mix(At(x, y), edge, alpha * (d == 0 ? 1.f : 0.5f));
        }
}

std::vector<uint8_t> Canvas::Bytes() const
{
    std::vector<uint8_t> out;
    out.reserve(px.size() * 3);
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (const Rgb& p : px)
    {
        out.push_back(byte(p.r));
        out.push_back(byte(p.g));
        out.push_back(byte(p.b));
    }
    return out;
}
