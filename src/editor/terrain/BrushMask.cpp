/*
 * Evaluates a brush shape cell by cell, as the weights a stroke multiplies by and as a coloured
 * picture. Build and BrushPicture each hold their own copy of the shape formulas, so a change to
 * one has to be repeated in the other; NgonL and FractalNoise are shared. Build must run again
 * after a brush setting changes, while the blur kernel compares its one input itself.
 */
#include "terrain/BrushMask.h"
#include "terrain/SimplexNoise.h"
#include "terrain/TerrainBrush.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;

// The N-gon's weight before its power: w = pi / sides.
float NgonL(const TerrainBrush& b, float u, float v, float w)
{
    const float half = float(Pi * 0.5);
    const float a = std::sin(u * b.offsetY * half), c = std::sin(v * b.offsetY * half);
    const float rho = std::sqrt(a * a + c * c);
    const float m = std::max(1.f - rho, 0.f);
    // Becomes the angle of (a, -c) in 0..2 pi. It must not be negative, because fmod keeps the
    // sign of its first operand and would shift the sectors below.
    float th = 0.f;
    if (a == 0.f && c == 0.f)
        th = 0.f;
    else if (c == 0.f)
        th = a < 0.f ? float(Pi) : 0.f;
    else if (c < 0.f)
        th = std::atan2(-c, a);
    else
        th = float(2 * Pi) - std::atan2(c, a);
    // Folds the angle into one sector, -w..w, around the middle of a side. With 4 sides w is pi /
    // 4, and cos(w) / cos(phi) runs from 0.707 at the middle of a side to 1 at a corner.
    const float phi = std::fmod(th, 2.f * w) - w;
    return m / (std::cos(w) / std::cos(phi) + b.offsetX - 1.f);
}
} // namespace

void BrushMask::Build(TerrainBrush& b)
{
    // The limits keep the formulas defined: a power above 0 makes pow(0, P) 0 rather than 1 at the
    // rim, frequency is a divisor in the noise, and octaves divides pi.
    b.size = std::clamp(b.size, 2.f, float(Stride));
    b.frequency = std::max(b.frequency, 0.01f);
    b.power = std::max(b.power, 0.02f);
    b.octaves = std::max(b.octaves, 1);
    side = int(b.size);
    const float D = float(side) * 0.5f, E = 1.f / D, P = b.power, F5 = b.frequency * 5.f;
    const float w = float(Pi / b.octaves);
    for (int j = 0; j < side; ++j)
    {
        // Rows lie Stride apart at every brush size; cells beyond side keep what an earlier,
        // larger brush left there.
        float* row = &weights[size_t(j) * Stride];
        for (int k = 0; k < side; ++k)
        {
            // With side 4, D is 2 and u takes -1, -0.5, 0, 0.5, so the peak M = 1 falls on cell 2,
            // and M is 0 in row and column 0.
            const float u = (float(k) - D) * E, v = (float(j) - D) * E;
            const float M = std::max(1.f - std::sqrt(u * u + v * v), 0.f);
            float& m = row[k];
            switch (BrushShape(b.shape))
            {
            case BrushShape::Triangle: m = std::pow(M, P); break;
            case BrushShape::Sinus: m = float(std::pow(std::sin(double(M) * Pi * 0.5), double(P))); break;
            case BrushShape::Ngon: m = std::clamp(std::pow(std::fabs(NgonL(b, u, v, w)), P) * F5, 0.f, 1.f); break;
            case BrushShape::Noise:
            {
                const float n = FractalNoise(float(k) * E + b.offsetX, float(j) * E + b.offsetY, F5, b.octaves, 0.5f);
                m = std::min(std::pow(std::fabs(n), P * 0.5f) * M, 1.f);
                break;
            }
            case BrushShape::Noise2:
            {
                const float n = FractalNoise(float(k) * E + b.offsetX, float(j) * E + b.offsetY, F5, b.octaves, 0.5f);
                // At the rim M = 0 makes the inner power 1 and the weight 0.
                m = float(std::clamp((1.0 - std::pow(std::fabs(n), M * P)) * M * (1.5 - P * 0.1), 0.0, 1.0));
                break;
            }
            default: break; // a shape from nowhere leaves the mask
            }
        }
    }
}

bool FilterKernel::Update(float& filter)
{
    // The empty test makes the first call build even when filter equals the initial builtFrom.
    if (filter == builtFrom && !weights.empty()) return false;
    // A non-finite value becomes 2. Storing the clamped value on both sides makes the next call
    // compare equal and return early.
    float f = std::clamp(std::isfinite(filter) ? filter : 2.f, 0.f, 8.f);
    filter = builtFrom = f;
    radius = std::max(1, int(std::ceil(f)));
    // f = 1.5 gives R = 2 and G = 1.5: before scaling, the centre weighs 1.5, a direct neighbour 1
    // and a cell two steps out 0.5. A whole f gives G = 1, so the weights reach 0 at distance R.
    const float G = f + 1.f - std::floor(f);
    const int n = 2 * radius + 1;
    weights.assign(size_t(n) * n, 0.f);
    double sum = 0;
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
        {
            const float fx = float(x) / float(radius), fy = float(y) / float(radius);
            const float k = std::max(G - std::sqrt(fx * fx + fy * fy), 0.f);
            weights[size_t(y + radius) * n + size_t(x + radius)] = k;
            sum += k;
        }
    assert(sum > 0); // the centre weighs G >= 1
    const float inv = float(1.0 / sum);
    for (float& k : weights) k *= inv;
    return true;
}

std::vector<uint32_t> BrushPicture(const TerrainBrush& b, bool fromSet)
{
    const int n = fromSet ? 128 : 256;
    const int threshold = fromSet ? 32 : 5;
    const float g = fromSet ? 1.f : 2.1f;
    float rgb[3];
    BrushModeColour(b.mode, rgb);
    const float R = rgb[0] * 255.f, G = rgb[1] * 255.f, B = rgb[2] * 255.f;
    std::vector<uint32_t> out(size_t(n) * n, 0u);
    const int oct = std::max(b.octaves, 1);
    const float c = float(n) * 0.5f, e = 1.f / c, w = float(Pi / oct), F5 = b.frequency * 5.f, P = b.power;
    const bool noise = b.shape >= int(BrushShape::Noise);
    if (b.shape < 0 || b.shape >= int(BrushShape::Count)) return out;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
        {
            const float u = (float(k) - c) * e, v = (float(i) - c) * e;
            const float M = std::max(1.f - std::sqrt(u * u + v * v), 0.f);
            float V = 0.f;
            switch (BrushShape(b.shape))
            {
            case BrushShape::Triangle: V = std::pow(std::pow(M, P), g); break;
            case BrushShape::Sinus: V = std::pow(std::pow(std::sin(M * float(Pi) * 0.5f), P), g); break;
            case BrushShape::Ngon:
                V = std::pow(std::clamp(std::pow(std::fabs(NgonL(b, u, v, w)), P) * F5, 0.f, 1.f), g);
                break;
            case BrushShape::Noise:
            case BrushShape::Noise2:
            {
                const float nn = FractalNoise(float(k) * e + b.offsetX, float(i) * e + b.offsetY, F5, oct, 0.5f);
                V = b.shape == int(BrushShape::Noise)
                        ? std::pow(std::pow(std::fabs(nn), P * 0.5f) * M * 0.8f * 1.4f, g)
                        : std::pow((1.f - std::pow(std::fabs(nn), M * P)) * M * (1.82f - P * 0.1f), g);
                break;
            }
            default: break;
            }
            // Converting NaN or a negative float to uint32_t is undefined, so such values become 0
            // first; large ones are cut by the min calls.
            V = std::isfinite(V) ? std::max(V, 0.f) : 0.f;
            uint32_t r, gr, bl;
            if (noise)
            {
                r = uint32_t(std::min(V * R, 255.f));
                gr = uint32_t(std::min(V * G, 255.f));
                // Noise is not capped at 1 here: the excess runs into blue, so V = 1.5 with G =
                // 200 gives blue 100.
                bl = uint32_t(std::min(std::max(V - 1.f, 0.f) * G, 255.f));
            }
            else
            {
                r = uint32_t(std::min(V * R, 255.f)), gr = uint32_t(std::min(V * G, 255.f)),
                bl = uint32_t(std::min(V * B, 255.f));
            }
            // Opacity hangs on green alone, so the visible outline depends on the mode's colour as
            // well as on the shape.
            const uint32_t a = gr > uint32_t(threshold) ? 255u : 0u;
            out[size_t(i) * n + size_t(k)] = r | gr << 8 | bl << 16 | a << 24;
        }
    return out;
}
