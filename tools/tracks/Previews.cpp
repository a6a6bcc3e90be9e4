/*
 * Renders a heightmap and its road distance field into JPEG and PNG images. The map writers turn
 * each pixel centre into a world point and look up height or road distance there; WriteView
 * instead follows a ray per pixel until it meets ground or water. The terrain map and the view
 * share GroundColour, so their ground matches. The distance field must have the layout and size of
 * the heightmap, with negative values on the road.
 */
#include "Previews.h"
#include "../common/JpegWriter.h"
#include "../common/PngWriter.h"
#include "Noise.h"
#include <algorithm>
#include <cmath>

namespace gen
{
namespace
{
Colour Mix(Colour a, Colour b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Road distance at a world point from the per-sample field (nearest sample).
float DistAt(const Heightmap& m, const std::vector<float>& dist, float x, float z)
{
    // Adding 0.5 rounds to the nearest sample, and clamping keeps points beyond the border on the
    // outermost one.
    const int i = std::clamp(int((x + m.half) / m.spacing + 0.5f), 0, m.n - 1);
    const int r = std::clamp(m.n - 1 - int((z + m.half) / m.spacing + 0.5f), 0, m.n - 1);
    return dist[size_t(r) * size_t(m.n) + size_t(i)];
}

const Colour kRoad{0.33f, 0.33f, 0.34f}, kWater{0.10f, 0.32f, 0.42f};
}  // namespace

Colour GroundColour(const Track& t, const Heightmap& m, float x, float z)
{
    const float h = m.Sample(x, z), slope = m.SlopeDeg(x, z);
    // The order matters: the height bands blend first, low to mid over 2 units and mid to high
    // over 12, then steep ground covers whichever band it lies in.
    Colour c = Mix(t.low, t.mid, Smooth(t.lowTop - 1.f, t.lowTop + 1.f, h));
    c = Mix(c, t.high, Smooth(t.highBottom - 6.f, t.highBottom + 6.f, h));
    c = Mix(c, t.steep, Smooth(t.steepDeg - 4.f, t.steepDeg + 4.f, slope));
    const float grain = 0.9f + 0.2f * ValueNoise(x * 0.3f, z * 0.3f, 3);
    // sun from the south-west, high
    const float e = m.spacing;
    // The differences are taken backwards, so (nx, 1, nz) is the surface normal and tilts
    // downhill.
    const float nx = (m.Sample(x - e, z) - m.Sample(x + e, z)) / (2 * e);
    const float nz = (m.Sample(x, z - e) - m.Sample(x, z + e)) / (2 * e);
    const float len = std::sqrt(nx * nx + 1 + nz * nz);
    // Level ground gets 0.45 + 0.75 * 0.8 = 1.05, and slopes turned away from the sun keep 0.45.
    // Values above 1 are cut off later by Byte.
    const float lit = 0.45f + 0.75f * std::max(0.f, (nx * -0.4f + 0.8f + nz * 0.45f) / len);
    return {c.r * lit * grain, c.g * lit * grain, c.b * lit * grain};
}

bool WriteTerrainMap(const std::string& path, const Track& t, const Heightmap& m, const std::vector<float>& dist,
                     int size)
{
    std::vector<uint8_t> rgb(size_t(size) * size_t(size) * 3);
    for (int v = 0; v < size; ++v)
        for (int u = 0; u < size; ++u)
        {
            // Pixel centres, from the smallest z in the top row. With a half size of 512 and 4
            // pixels, the first centre lies at -384.
            const float x = -m.half + (u + 0.5f) / size * 2 * m.half, z = -m.half + (v + 0.5f) / size * 2 * m.half;
            Colour c = GroundColour(t, m, x, z);
            const float depth = t.water - m.Sample(x, z);
            // Shallow water lets the ground show through: a depth of 1 mixes in 47 % water colour,
            // and from about 5.4 on it covers fully.
            if (depth > 0) c = Mix(c, kWater, std::min(1.f, 0.35f + depth * 0.12f));
            if (DistAt(m, dist, x, z) < 0.f) c = Mix(c, kRoad, 0.6f);
            uint8_t* p = &rgb[(size_t(v) * size_t(size) + size_t(u)) * 3];
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b);
        }
    return WriteJpeg(path, size, size, rgb, 90);
}

bool WriteRoadMap(const std::string& path, const Heightmap& m, const std::vector<float>& dist, int size)
{
    // Starting from zeros leaves the pixels skipped below fully transparent.
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4, 0);
    for (int v = 0; v < size; ++v)
        for (int u = 0; u < size; ++u)
        {
            const float x = -m.half + (u + 0.5f) / size * 2 * m.half, z = -m.half + (v + 0.5f) / size * 2 * m.half;
            const float d = DistAt(m, dist, x, z);
            if (d > 2.f) continue;
            uint8_t* p = &rgba[(size_t(v) * size_t(size) + size_t(u)) * 4];
            // A dark rim runs from 1.2 inside the road edge outwards, round a light middle. Alpha
            // is full on the road and fades to 0 at 2 outside, where the skip above begins.
            const bool edge = d > -1.2f;
            p[0] = p[1] = p[2] = edge ? 40 : 235;
            p[3] = Byte(1.f - Smooth(0.f, 2.f, d));
        }
    return WritePng(path, size, size, rgba);
}

bool WriteRoadDensity(const std::string& path, const Heightmap& m, const std::vector<float>& dist, int size)
{
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4, 255);
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col)
        {
            // rows go along x, columns along z (as the vegetation reads it)
            const float x = -m.half + (row + 0.5f) / size * 2 * m.half;
            const float z = -m.half + (col + 0.5f) / size * 2 * m.half;
            const float d = DistAt(m, dist, x, z);
            uint8_t* p = &rgba[(size_t(row) * size_t(size) + size_t(col)) * 4];
            // Black on the road, 14 at its very edge and white from 3 outside. Alpha keeps the 255
            // of the initial fill.
            p[0] = p[1] = p[2] = Byte(Smooth(-0.5f, 3.f, d));
        }
    return WritePng(path, size, size, rgba);
}

bool WriteView(const std::string& path, const Track& t, const Heightmap& m, const std::vector<float>& dist, int w,
               int h, float aspect)
{
    float fx = t.lookX - t.camX, fy = t.lookY - t.camY, fz = t.lookZ - t.camZ;
    const float fl = std::sqrt(fx * fx + fy * fy + fz * fz);
    fx /= fl, fy /= fl, fz /= fl;
    // Forward crossed with the world's up axis. The camera must not look straight up or down, nor
    // sit on its target, as the lengths divided by would be zero.
    float rx = -fz, rz = fx;  // right, level
    const float rl = std::hypot(rx, rz);
    rx /= rl, rz /= rl;
    const float ux = -rz * fy, uy = rz * fx - rx * fz, uz = rx * fy;  // up = right x forward
    // The vertical field of view is 60 degrees. The width follows from aspect, not from w and h,
    // so the stored picture may be squeezed.
    const float tanHalf = std::tan(0.5f * 60.f * 3.14159265f / 180.f);
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float sx = (2.f * (x + 0.5f) / w - 1.f) * tanHalf * aspect, sy = (1.f - 2.f * (y + 0.5f) / h) * tanHalf;
            float dx = fx + rx * sx + ux * sy, dy = fy + uy * sy, dz = fz + rz * sx + uz * sy;
            const float dl = std::sqrt(dx * dx + dy * dy + dz * dz);
            dx /= dl, dy /= dl, dz /= dl;
            // Colour of a ray that hits nothing: fog at the horizon and below, plain sky once dy
            // reaches a third.
            Colour c = Mix(t.fog, t.sky, std::clamp(dy * 3.f, 0.f, 1.f));
            float s = 1.f, px = 0, py = 0, pz = 0;
            bool hit = false, wet = false;
            // Steps of 0.5 up to a distance of 125, then growing with it, 4 at 1000: far ground
            // covers fewer pixels, so coarser steps suffice there.
            for (; s < 2500.f; s += std::max(0.5f, s * 0.004f))
            {
                px = t.camX + dx * s, py = t.camY + dy * s, pz = t.camZ + dz * s;
                // Beyond the grid Sample would stretch the border heights outwards, so only the
                // water surface can be hit there. The ray goes on, as it may still reach the grid.
                if (std::fabs(px) > m.half || std::fabs(pz) > m.half)
                {
                    if (py < t.water) { wet = hit = true; break; }  // open sea
                    continue;
                }
                const float g = m.Sample(px, pz);
                if (py <= std::max(g, t.water))
                {
                    hit = true, wet = g < t.water;
                    break;
                }
            }
            if (hit)
            {
                Colour g = wet ? Mix(kWater, t.sky, 0.35f) : GroundColour(t, m, px, pz);
                if (!wet && std::fabs(px) < m.half && std::fabs(pz) < m.half && DistAt(m, dist, px, pz) < 0.f)
                    g = Mix(g, kRoad, 0.75f);
                // Distance fades the hit into fog, at most 85 % from 1870 on.
                c = Mix(g, t.fog, std::clamp(s / 2200.f, 0.f, 0.85f));
            }
            uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b);
        }
    return WriteJpeg(path, w, h, rgb, 88);
}
}  // namespace gen
