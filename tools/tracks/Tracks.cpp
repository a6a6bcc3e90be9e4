#include "Noise.h"
#include "Track.h"
#include <algorithm>
#include <cmath>

namespace gen
{
namespace
{
constexpr float kPi = 3.14159265f;

// Island: beaches round a hilly middle, a flooded lagoon on the road in the
// north-east, sea floor beyond the coast.
Track Island()
{
    Track t;
    t.name = "Isl6-Flooded";
    t.horizonSide = 256;
    t.water = 0.f;
    t.smoothWindow = 45.f;
    const float th = 3.f * 2.f * kPi / 22.f;  // road point 3
    const float r0 = 360 + 40 * std::sin(3 * th) + 25 * std::cos(5 * th + 1);
    const float rr = r0 - 105 + 28 * std::sin(2 * th + 0.5f);
    const float lx = rr * std::cos(th), lz = -rr * std::sin(th);
    t.shape = [lx, lz](float x, float z) {
        const float r = std::hypot(x, z), a = std::atan2(-z, x);
        const float coast = 360 + 40 * std::sin(3 * a) + 25 * std::cos(5 * a + 1) + 12 * Fbm(x, z, 60, 3, 0.5f, 5);
        const float u = coast - r;  // metres inland
        float h;
        if (u < 0) h = 0.4f - 12.f * Smooth(0, 140, -u) - 1.5f * Smooth(0, 12, -u);
        else
            h = 0.4f + 14.f * Smooth(0, 200, u) + 9.f * Fbm(x, z, 150, 4, 0.5f, 9) * Smooth(25, 130, u) +
                38.f * std::exp(-(r / 105.f) * (r / 105.f));
        const float lagoon = 1.f - Smooth(60, 105, std::hypot(x - lx, z - lz));
        return h + (-0.6f - h) * lagoon;
    };
    t.low = {0.80f, 0.73f, 0.55f}, t.mid = {0.30f, 0.47f, 0.18f}, t.high = {0.36f, 0.42f, 0.22f};
    t.steep = {0.48f, 0.47f, 0.45f};
    t.lowTop = 1.6f, t.highBottom = 30.f, t.steepDeg = 30.f;
    t.sky = {0.55f, 0.72f, 0.92f}, t.fog = {0.72f, 0.82f, 0.92f};
    t.camX = 470, t.camY = 95, t.camZ = 430, t.lookX = 40, t.lookY = 5, t.lookZ = 0;
    return t;
}

// Forest hills: ridges and valleys, mountains at the border, a jump.
Track Hills()
{
    Track t;
    t.name = "For2-Hills";
    t.horizonSide = 256;
    t.smoothWindow = 55.f;
    t.jumps = {0.56f};
    t.shape = [](float x, float z) {
        const float edge = std::max(std::fabs(x), std::fabs(z));
        return 20.f + 55.f * Ridged(x, z, 420, 4, 21) + 12.f * Fbm(x, z, 130, 3, 0.5f, 23) +
               70.f * Smooth(400, 512, edge);
    };
    t.low = {0.30f, 0.27f, 0.16f}, t.mid = {0.22f, 0.36f, 0.13f}, t.high = {0.30f, 0.40f, 0.20f};
    t.steep = {0.45f, 0.44f, 0.42f};
    t.lowTop = 24.f, t.highBottom = 60.f, t.steepDeg = 30.f;
    t.sky = {0.60f, 0.68f, 0.78f}, t.fog = {0.62f, 0.68f, 0.72f};
    t.camX = 40, t.camY = 165, t.camZ = 385, t.lookX = 0, t.lookY = 35, t.lookZ = -60;
    return t;
}

// Desert: a plateau cut by a canyon, deep under the bridge in the south,
// shallow at the ford in the north.
Track Canyon()
{
    Track t;
    t.name = "Des4-Canyon";
    t.horizonSide = 256;
    t.smoothWindow = 60.f;
    t.carveMargin = 12.f;
    t.shape = [](float x, float z) {
        const float calm = Smooth(60, 220, std::hypot(x + 70, z + 210));  // flat by the bridge
        const float plateau = 40.f + calm * (2.5f * Fbm(x, z, 90, 3, 0.5f, 31) + 6.f * Fbm(x, z, 300, 2, 0.5f, 37));
        const float cx = 60.f * std::sin(z / 150.f) + 8.f * Fbm(0, z, 80, 2, 0.5f, 41);
        const float ford = Smooth(150, 270, z);
        const float depth = 40.f - 28.f * ford, top = 45.f + 45.f * ford, floorW = top * 0.35f;
        const float d = std::fabs(x - cx);
        float h = plateau - depth * (1.f - Smooth(floorW, top, d));
        const float mesa = std::exp(-std::pow(std::hypot(x - 200, z + 10) / 70.f, 4.f));  // a butte
        return h + 45.f * mesa;
    };
    t.low = {0.70f, 0.50f, 0.32f}, t.mid = {0.80f, 0.55f, 0.33f}, t.high = {0.85f, 0.62f, 0.40f};
    t.steep = {0.62f, 0.36f, 0.22f};
    t.lowTop = 14.f, t.highBottom = 48.f, t.steepDeg = 28.f;
    t.sky = {0.50f, 0.68f, 0.95f}, t.fog = {0.86f, 0.78f, 0.66f};
    t.camX = -300, t.camY = 95, t.camZ = -470, t.lookX = -60, t.lookY = 25, t.lookZ = -160;
    return t;
}

// Flat grass; side and spacing as the committed heightmap and the scene's triangle size.
Track Flat(const char* name, int side)
{
    Track t;
    t.name = name;
    t.side = side;
    t.spacing = 4.f;
    t.ownTerrain = false;
    t.shape = [](float, float) { return 0.f; };
    t.low = t.mid = t.high = {0.27f, 0.45f, 0.17f};
    t.steep = t.mid;
    t.lowTop = -10.f, t.highBottom = 100.f, t.steepDeg = 80.f;
    t.sky = {0.52f, 0.68f, 0.92f}, t.fog = {0.74f, 0.80f, 0.88f};
    return t;
}
}  // namespace

std::vector<Track> ScenicTracks() { return {Island(), Hills(), Canyon()}; }

std::vector<Track> FlatTracks()
{
    Track oval = Flat("Test1-Flat", 257);  // the oval round the middle
    oval.camX = -230, oval.camY = 60, oval.camZ = 170, oval.lookX = 0, oval.lookY = 0, oval.lookZ = 0;
    Track straight = Flat("Test10-FlatPerf", 513);  // the straight along x from its start
    straight.camX = -760, straight.camY = 22, straight.camZ = 40, straight.lookX = -560, straight.lookY = 0,
    straight.lookZ = 0;
    return {oval, straight};
}
}  // namespace gen
