/*
 * Each image is painted by a function of u and v that returns one colour, and Write samples it
 * once per pixel and hands the bytes to the PNG writer. Patterns are built from Fbm, which sums
 * octaves of Noise, which in turn blends lattice values from Hash; Mix then turns the resulting
 * weights into colours. Seeds are fixed and no state is kept between calls, so the order of the
 * images does not matter and a rerun paints the same pixels. Soft particles and skies have shared
 * painters, Sprite and Sky, while the other patterns are written inline.
 */
#include "Textures.h"
#include "common/PngWriter.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Channels are nominally 0..1, but painters may overshoot: Write clamps them when it makes bytes.
struct Rgba
{
    float r, g, b, a;
};

// Gives a repeatable value in 0..1, both ends included, for a lattice point. The arithmetic is
// unsigned, so the large products wrap in a defined way, and only 16 bits of the mixed result are
// kept.
float Hash(int x, int y, unsigned seed)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

// Tiling value noise over a period of p cells.
float Noise(float x, float y, int p, unsigned seed)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // Wraps a cell index into 0..p-1, negatives included: with p = 8, index 8 reads cell 0 and -1
    // reads cell 7. This makes opposite edges share lattice values, so the noise repeats without a
    // seam. p must not be 0.
    auto h = [&](int a, int b) { return Hash(((a % p) + p) % p, ((b % p) + p) % p, seed); };
    // Smoothstep weights have zero slope at both ends of a cell, which hides the lattice lines
    // that plain linear blending would show.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
    const float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Fractal noise in 0..1, tiling over the texture (u, v in 0..1).
float Fbm(float u, float v, int base, unsigned seed, int oct = 4)
{
    float s = 0, w = 0.5f, tot = 0;
    // The period doubles together with the frequency, so every octave still spans a whole number
    // of periods over the texture and the sum keeps tiling.
    int p = base;
    for (int o = 0; o < oct; ++o, p *= 2, w *= 0.5f)
    {
        s += Noise(u * p, v * p, p, seed + o) * w;
        tot += w;
    }
    // Dividing by the summed weights brings the result back to 0..1: four octaves weigh 0.5 + 0.25
    // + 0.125 + 0.0625 = 0.9375. At least one octave is needed, or this is 0 / 0.
    return s / tot;
}

// Blends all four channels, alpha too. Clamping t lets painters add up weights that pass 1, such
// as n * 0.8 + f * 0.4, without leaving the range between the two colours.
Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Fills a w by h RGBA image, top row first, and returns whether the PNG was written.
bool Write(const std::string& path, int w, int h, const std::function<Rgba(float, float)>& f)
{
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Samples at pixel centres, so u and v never reach exactly 0 or 1 and the pattern sits
            // evenly between the edges.
            const Rgba c = f((x + 0.5f) / w, (y + 0.5f) / h);
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            const float v[4] = {c.r, c.g, c.b, c.a};
            // The clamp must come before the narrowing: 1.1 * 255 rounds to 281, which would wrap
            // to 25 in a byte.
            for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::lround(std::clamp(v[k], 0.f, 1.f) * 255));
        }
    return gen::WritePng(path, w, h, px);
}

// Round soft sprite with a power falloff.
Rgba Sprite(float u, float v, float power, Rgba c)
{
    const float dx = u * 2 - 1, dy = v * 2 - 1;
    // The corners lie about 1.41 from the centre, so the max keeps the base from going negative;
    // pow with a fractional power would give NaN there. A higher power gathers the glow into a
    // smaller core.
    c.a *= std::pow(std::max(0.f, 1.f - std::sqrt(dx * dx + dy * dy)), power);
    return c;
}

// Layers a vertical gradient, a glow around the sun's direction and then clouds, which therefore
// cover the glow. cover sets how much of the noise counts as cloud.
Rgba Sky(float u, float v, Rgba zenith, Rgba horizon, Rgba cloud, float cover, Rgba sunGlow, float sunU)
{
    // v: 0 top pole .. 1 horizon .. 2 below; the texture holds 0..1, clamped below.
    const float t = std::pow(v, 1.6f);
    Rgba c = Mix(zenith, horizon, t);
    // Distance around the horizon, taking the shorter way across the u = 0/1 edge: u 0.95 and sunU
    // 0.08 differ by 0.87, so du is 0.13. Without this the glow would be cut at the seam.
    const float du = std::min(std::fabs(u - sunU), 1.f - std::fabs(u - sunU));
    // The glow ends a third of a turn from the sun, and the cube of v keeps it near the horizon.
    c = Mix(c, sunGlow, std::pow(std::max(0.f, 1.f - du * 3.f), 3.f) * std::pow(v, 3.f) * 0.8f);
    const float n = Fbm(u, v * 0.5f, 8, 77, 5);
    // With cover 0.45, clouds start where the noise passes 0.55 and are full from about 0.88. The
    // second factor thins them to 30% at the horizon.
    const float cl = std::clamp((n - (1.f - cover)) * 3.f, 0.f, 1.f) * (1.f - std::pow(v, 6.f) * 0.7f);
    c = Mix(c, cloud, cl * 0.85f);
    c.a = 1;
    return c;
}
} // namespace

// Each call stands on the right of &=, which does not short-circuit, so one failed image does not
// stop the others; the result is false if at least one failed.
bool WriteSceneTextures(const std::string& d)
{
    bool ok = true;
    ok &= Write(d + "/bark.png", 128, 256,
                [](float u, float v)
                {
                    const float n = Fbm(u * 0.5f, v, 8, 1);
                    // Twelve ridges across the width, shifted by up to two whole ridges by the
                    // noise so that they wander instead of running straight.
                    const float stripes = 0.5f + 0.5f * std::sin((u * 24.f + n * 4.f) * 3.14159f);
                    return Mix({0.20f, 0.13f, 0.08f, 1}, {0.42f, 0.30f, 0.20f, 1}, stripes * 0.6f + n * 0.5f);
                });
    ok &= Write(d + "/needles.png", 256, 256,
                [](float u, float v)
                {
                    const float n = Fbm(u, v, 16, 2), f = Fbm(u, v, 64, 3, 2);
                    return Mix({0.05f, 0.20f, 0.08f, 1}, {0.22f, 0.42f, 0.16f, 1}, n * 0.8f + f * 0.4f);
                });
    ok &= Write(d + "/leaves.png", 256, 256,
                [](float u, float v)
                {
                    const float n = Fbm(u, v, 8, 4), f = Fbm(u, v, 32, 5, 2);
                    return Mix({0.10f, 0.28f, 0.06f, 1}, {0.45f, 0.62f, 0.20f, 1}, n * 0.6f + f * 0.6f);
                });
    ok &= Write(d + "/palm_leaf.png", 128, 256,
                [](float u, float v)
                {
                    // a frond: thin stem, leaflets narrowing to the tip (v 1 at the base)
                    const float half = 0.5f * std::sin(v * 3.14159f) * (0.4f + 0.6f * v);
                    // Measuring from the centre line mirrors the leaflets about the stem, and
                    // adding x to the phase below slants them.
                    const float x = std::fabs(u - 0.5f);
                    const float blades = 0.5f + 0.5f * std::sin((v * 40.f + x * 20.f) * 3.14159f);
                    // Alpha is fully on or off. The stem stays solid over the whole length;
                    // elsewhere a leaflet needs to be inside the outline and in the opaque two
                    // thirds of each wave.
                    const float a = x < 0.02f ? 1.f : (x < half && blades > 0.25f ? 1.f : 0.f);
                    Rgba c = Mix({0.12f, 0.35f, 0.08f, a}, {0.38f, 0.58f, 0.15f, a},
                                 v * 0.7f + Fbm(u, v, 16, 6) * 0.3f);
                    return c;
                });
    ok &= Write(d + "/rock.png", 256, 256,
                [](float u, float v)
                {
                    // The crack value falls to 0 where the noise crosses 0.5, which traces thin
                    // winding lines; from a distance of 0.05 on, the plain rock colour shows.
                    const float n = Fbm(u, v, 8, 7, 5), crack = std::fabs(Fbm(u, v, 4, 8) - 0.5f);
                    Rgba c = Mix({0.30f, 0.29f, 0.27f, 1}, {0.62f, 0.60f, 0.56f, 1}, n);
                    return Mix({0.12f, 0.11f, 0.10f, 1}, c, std::min(1.f, crack * 20.f));
                });
    ok &= Write(d + "/cactus.png", 128, 128,
                [](float u, float v)
                {
                    const float ribs = 0.5f + 0.5f * std::cos(u * 16.f * 3.14159f);
                    // A 64 by 64 grid on 128 pixels gives spines of 2 by 2 pixels, in roughly 7%
                    // of the cells.
                    const float dots = Hash(int(u * 64), int(v * 64), 9) > 0.93f ? 1.f : 0.f;
                    Rgba c = Mix({0.12f, 0.32f, 0.12f, 1}, {0.30f, 0.52f, 0.22f, 1}, ribs);
                    return Mix(c, {0.9f, 0.9f, 0.75f, 1}, dots * 0.7f);
                });
    ok &= Write(d + "/crate.png", 256, 256,
                [](float u, float v)
                {
                    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
                    // Few cells along u and many along v stretch the noise into grain that runs
                    // along the planks.
                    const float grain = Fbm(u * 0.2f, v * 2.f, 16, 10, 3);
                    const float plank = std::fmod(v * 5.f, 1.f) < 0.04f ? 0.5f : 1.f;
                    const float diag = std::fabs(u - v) < 0.05f ? 0.7f : 1.f;
                    Rgba c = Mix({0.42f, 0.27f, 0.12f, 1}, {0.70f, 0.52f, 0.30f, 1}, grain);
                    // The frame replaces the plank gaps and the diagonal brace instead of
                    // multiplying with them, so its shade stays even up to the corners.
                    const float k = (edge < 0.08f ? 0.65f : plank * diag);
                    return Rgba{c.r * k, c.g * k, c.b * k, 1};
                });
    ok &= Write(d + "/paint_worn.png", 128, 128,
                [](float u, float v)
                {
                    const float n = Fbm(u, v, 8, 11, 4);
                    const float band =
                        std::fabs(v - 0.25f) < 0.03f || std::fabs(v - 0.75f) < 0.03f ? 0.7f : 1.f;
                    const float g = (0.85f + 0.15f * n) * band;
                    return Rgba{g, g, g, 1};
                });
    ok &= Write(d + "/stripes.png", 64, 128,
                [](float, float v)
                {
                    const bool white = std::fmod(v * 4.f, 1.f) > 0.55f && std::fmod(v * 4.f, 1.f) < 0.85f;
                    return white ? Rgba{1, 1, 1, 1} : Rgba{1, 0.35f, 0.05f, 1};
                });
    ok &= Write(d + "/rubber.png", 64, 64,
                [](float u, float v)
                {
                    // 24 and 6 half waves make whole cycles in both directions, so the slanted
                    // tread tiles.
                    const float tread = 0.5f + 0.5f * std::sin((u * 24 + v * 6) * 3.14159f);
                    const float g = 0.07f + 0.05f * tread;
                    return Rgba{g, g, g * 1.1f, 1};
                });
    ok &= Write(d + "/grass_blades.png", 128, 128,
                [](float u, float v)
                {
                    // several blades from the bottom (v 1), alpha cut
                    float a = 0;
                    for (int b = 0; b < 9; ++b)
                    {
                        const float x0 = 0.08f + b * 0.105f + (Hash(b, 0, 12) - 0.5f) * 0.06f;
                        const float top = 0.15f + Hash(b, 1, 12) * 0.45f;
                        const float lean = (Hash(b, 2, 12) - 0.5f) * 0.25f;
                        // Runs from 0 at the bottom edge to 1 at the blade's tip. top stays within
                        // 0.15..0.60, so the divisor is at least 0.4.
                        const float t = (1.f - v) / (1.f - top);
                        if (t > 1.f) continue;
                        // The bend grows with the square of the height, keeping the root in place,
                        // while the half width shrinks to 0 at the tip.
                        const float cx = x0 + lean * t * t, w = 0.035f * (1.f - t);
                        if (std::fabs(u - cx) < w) a = 1;
                    }
                    Rgba c = Mix({0.12f, 0.30f, 0.06f, a}, {0.55f, 0.75f, 0.25f, a}, 1.f - v);
                    return c;
                });
    ok &= Write(d + "/sky_day.png", 512, 256,
                [](float u, float v)
                {
                    return Sky(u, v, {0.16f, 0.36f, 0.78f, 1}, {0.70f, 0.82f, 0.95f, 1}, {1, 1, 1, 1}, 0.45f,
                               {1, 0.95f, 0.8f, 1}, 0.08f);
                });
    ok &= Write(d + "/sky_dusk.png", 512, 256,
                [](float u, float v)
                {
                    return Sky(u, v, {0.10f, 0.12f, 0.35f, 1}, {0.98f, 0.55f, 0.28f, 1},
                               {0.85f, 0.45f, 0.40f, 1}, 0.35f, {1, 0.7f, 0.3f, 1}, 0.69f);
                });
    ok &= Write(d + "/sky_desert.png", 512, 256,
                [](float u, float v)
                {
                    return Sky(u, v, {0.20f, 0.45f, 0.85f, 1}, {0.88f, 0.86f, 0.80f, 1}, {1, 1, 1, 1}, 0.12f,
                               {1, 0.95f, 0.85f, 1}, 0.33f);
                });
    ok &= Write(d + "/p_rain.png", 16, 64,
                [](float u, float v)
                {
                    // the streak fills the width: drawn a few pixels wide, mipmaps would
                    // otherwise average a thin core away to nothing
                    const float x = std::fabs(u * 2 - 1), y = std::fabs(v * 2 - 1);
                    return Rgba{0.85f, 0.9f, 1.f, (1 - x * x) * (1 - y * y) * 0.95f};
                });
    ok &= Write(d + "/p_snow.png", 32, 32, [](float u, float v) { return Sprite(u, v, 1.2f, {1, 1, 1, 1}); });
    ok &= Write(d + "/p_smoke.png", 64, 64,
                [](float u, float v)
                {
                    Rgba c = Sprite(u, v, 1.5f, {0.9f, 0.9f, 0.9f, 1});
                    // Noise only lowers the alpha, to 60% at the least, so the puff turns uneven
                    // but keeps the soft round edge.
                    c.a *= 0.6f + 0.4f * Fbm(u, v, 4, 13);
                    return c;
                });
    ok &= Write(d + "/p_spark.png", 32, 32, [](float u, float v) { return Sprite(u, v, 3.f, {1, 1, 1, 1}); });
    ok &= Write(d + "/p_ring.png", 64, 64,
                [](float u, float v)
                {
                    const float r = std::sqrt((u * 2 - 1) * (u * 2 - 1) + (v * 2 - 1) * (v * 2 - 1));
                    // Peaks at radius 0.75 and reaches 0 a sixth to either side, at about 0.58 and
                    // 0.92, so the ring fades out before the image border.
                    return Rgba{1, 1, 1, std::max(0.f, 1 - std::fabs(r - 0.75f) * 6.f)};
                });
    return ok;
}
