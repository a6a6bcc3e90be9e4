/*
 * A small software renderer that draws shaded triangles into a float colour buffer with a depth
 * buffer. SetCamera comes first, since Project and Shade depend on it. Then Backdrop overwrites
 * every pixel, Shadow darkens some of them, and Tri draws on top. Neither Backdrop nor Shadow
 * touches depth, so the order of these calls matters. Downsample finally averages blocks of pixels
 * and turns them into 8-bit RGB.
 */
#include "Raster.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const Ogre::Vector3 KeyLight = Ogre::Vector3(0.45f, 0.85f, -0.3f).normalisedCopy();
const Ogre::Vector3 RimLight = Ogre::Vector3(-0.6f, 0.35f, 0.7f).normalisedCopy();
} // namespace

Raster::Raster(int w, int h)
    : w(w), h(h), colour(size_t(w) * h), depth(size_t(w) * h, std::numeric_limits<float>::max())
{
}

void Raster::SetCamera(const Ogre::Vector3& e, const Ogre::Vector3& target, float fovY)
{
    eye = e;
    fwd = (target - e).normalisedCopy();
    // The view must not run straight up or down: the cross product with the Y axis would be zero
    // and leave no right vector.
    right = fwd.crossProduct(Ogre::Vector3::UNIT_Y).normalisedCopy();
    up = right.crossProduct(fwd);
    // Pixels per unit of x/z or y/z, from a vertical angle in degrees: at 90 degrees it is half
    // the image height.
    focal = 0.5f * float(h) / std::tan(fovY * 0.5f * float(M_PI) / 180.f);
}

Ogre::Vector3 Raster::Project(const Ogre::Vector3& p) const
{
    const Ogre::Vector3 d = p - eye;
    // Held at 0.01 or more, so the divisions here and in Tri don't meet zero.
    const float z = std::max(d.dotProduct(fwd), 0.01f);
    // Gives pixel x and y, with y growing downwards, and in z the depth along the view, which Tri
    // needs for its weights.
    return {0.5f * w + focal * d.dotProduct(right) / z, 0.5f * h - focal * d.dotProduct(up) / z, z};
}

void Raster::Backdrop()
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float v = float(y) / h, u = (float(x) / w - 0.5f) * 2.f;
            // dark blue studio, lighter towards the floor's centre
            Ogre::Vector3 c = Ogre::Vector3(0.05f, 0.07f, 0.11f) * (1.f - v) + Ogre::Vector3(0.13f, 0.17f, 0.23f) * v;
            const float glow = std::exp(-(u * u * 1.6f + (v - 0.78f) * (v - 0.78f) * 14.f));
            c += Ogre::Vector3(0.16f, 0.24f, 0.32f) * glow;
            colour[size_t(y) * w + x] = c;
        }
}

// Darkens a flat ellipse on the ground by projecting a grid of samples. It ignores depth, so it
// has to run before the triangles or it would darken them too.
void Raster::Shadow(const Ogre::Vector3& centre, float rx, float rz)
{
    const int steps = 160;
    for (int i = 0; i < steps; ++i)
        for (int j = 0; j < steps; ++j)
        {
            const float a = (i + 0.5f) / steps * 2.f - 1.f, b = (j + 0.5f) / steps * 2.f - 1.f;
            const float r = a * a + b * b;
            if (r > 1.f) continue;
            const Ogre::Vector3 s = Project(centre + Ogre::Vector3(a * rx, 0.f, b * rz));
            const int x = int(s.x), y = int(s.y);
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            Ogre::Vector3& c = colour[size_t(y) * w + x];
            // r is the squared distance from the middle: one sample leaves 45% of the colour at
            // the centre and nearly all of it at the rim. Samples that share a pixel multiply, so
            // `steps` also affects the darkness.
            c *= 1.f - 0.55f * (1.f - r) * (1.f - r);
        }
}

Ogre::Vector3 Raster::Shade(const Ogre::Vector3& pos, Ogre::Vector3 n, const Look& look) const
{
    if (look.glow) return look.colour;
    const Ogre::Vector3 toEye = (eye - pos).normalisedCopy();
    if (n.dotProduct(toEye) < 0.f) n = -n; // both faces lit alike
    const float key = std::max(n.dotProduct(KeyLight), 0.f);
    const float rim = std::max(n.dotProduct(RimLight), 0.f);
    // Maps the normal's height from -1..1 to 0..1: faces looking up get the full sky light, those
    // looking down none.
    const float sky = 0.5f + 0.5f * n.y;
    Ogre::Vector3 c = look.colour * (0.16f + 0.24f * sky + 0.75f * key + 0.2f * rim);
    const Ogre::Vector3 half = (KeyLight + toEye).normalisedCopy();
    // Gloss sets both size and strength of the highlight: the power runs from 8 at gloss 0 to 128
    // at gloss 1, and at 0 nothing is added.
    const float spec = std::pow(std::max(n.dotProduct(half), 0.f), 8.f + 120.f * look.gloss) * look.gloss;
    const float fresnel = std::pow(1.f - std::max(n.dotProduct(toEye), 0.f), 4.f) * 0.35f * look.gloss;
    c += Ogre::Vector3(1.f, 1.f, 1.f) * spec + Ogre::Vector3(0.5f, 0.6f, 0.75f) * fresnel;
    return c;
}

void Raster::Tri(const Ogre::Vector3 p[3], const Ogre::Vector3 n[3], const Look& look)
{
    Ogre::Vector3 s[3];
    for (int i = 0; i < 3; ++i) s[i] = Project(p[i]);
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // Seen edge-on or shrunk to a point, the triangle covers nothing, and the weights below would
    // divide by almost zero.
    if (std::fabs(area) < 1e-6f) return;
    const int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(w - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(h - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            float b[3];
            // The signed area makes all three weights positive inside for either winding, so
            // triangles are drawn from both sides.
            b[0] = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
            b[1] = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
            b[2] = 1.f - b[0] - b[1];
            if (b[0] < 0.f || b[1] < 0.f || b[2] < 0.f) continue;
            // perspective-correct weights
            const float iz = b[0] / s[0].z + b[1] / s[1].z + b[2] / s[2].z;
            const float z = 1.f / iz;
            float& d = depth[size_t(y) * w + x];
            // At equal depth the triangle drawn first stays.
            if (z >= d) continue;
            d = z;
            Ogre::Vector3 pos = Ogre::Vector3::ZERO, nor = Ogre::Vector3::ZERO;
            for (int i = 0; i < 3; ++i)
            {
                // 1/z is linear on the screen, z is not. Halfway between corners at depth 1 and 3,
                // iz is 0.667 and z 1.5, so the weights are 0.75 and 0.25, not a half each.
                const float k = b[i] / s[i].z * z;
                pos += p[i] * k;
                nor += n[i] * k;
            }
            colour[size_t(y) * w + x] = Shade(pos, nor.normalisedCopy(), look);
        }
}

std::vector<uint8_t> Raster::Downsample(int f, int& outW, int& outH) const
{
    // f must be at least 1. Columns and rows that don't fill a whole block are dropped: 1281 wide
    // with f 2 gives 640.
    outW = w / f;
    outH = h / f;
    std::vector<uint8_t> rgb(size_t(outW) * outH * 3);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x)
        {
            Ogre::Vector3 sum = Ogre::Vector3::ZERO;
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) sum += colour[size_t(y * f + j) * w + (x * f + i)];
            sum /= float(f * f);
            for (int k = 0; k < 3; ++k)
            {
                // soft shoulder instead of hard clipping of the highlights
                const float v = (1.f - std::exp(-sum[k] * 1.6f)) / (1.f - std::exp(-1.6f));
                rgb[(size_t(y) * outW + x) * 3 + k] = uint8_t(std::clamp(v * 255.f, 0.f, 255.f));
            }
        }
    return rgb;
}
