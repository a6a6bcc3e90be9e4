#pragma once
// One scenic track's terrain: its shape, how its road is carved in, and the
// colours its preview images use.
#include "RoadPath.h"
#include <functional>
#include <string>
#include <vector>

namespace gen
{
struct Colour
{
    float r, g, b;
};

struct Track
{
    std::string name;
    int side = 512;                   // heightmap samples per row
    float spacing = 2.f;              // metres between samples
    float water = -1e9f;              // water surface height, none when very low
    std::function<float(float x, float z)> shape;  // raw height
    float smoothWindow = 40.f;        // road height: average of the raw heights this far along
    float carveMargin = 10.f;         // blend from the road edge to the raw ground
    std::vector<float> jumps;         // jump lips, as fractions of the road length
    Colour low, mid, high, steep;     // ground colours
    float lowTop = 2.f, highBottom = 40.f, steepDeg = 32.f;
    Colour sky, fog;
    float camX = 0, camY = 0, camZ = 0, lookX = 0, lookY = 0, lookZ = 0;  // view.jpg camera
    bool ownTerrain = true;           // false: heightmap and road density are committed, only previews made
    // The horizon terrain round the track: the same shape, coarser and wider, sunk under the
    // track's own terrain so that only its outside shows. side 0: none.
    int horizonSide = 0;
    float horizonSpacing = 8.f, horizonSink = 12.f;
};

std::vector<Track> ScenicTracks();
// The flat test tracks: level ground at height 0 of their committed heightmaps.
std::vector<Track> FlatTracks();

// Heights in file order: row 0 is the row of largest z, samples along +x.
struct Heightmap
{
    int n = 0;
    float spacing = 1, half = 0;  // world half size
    std::vector<float> h;
    float& At(int i, int r) { return h[size_t(r) * size_t(n) + size_t(i)]; }
    float At(int i, int r) const { return h[size_t(r) * size_t(n) + size_t(i)]; }
    float X(int i) const { return -half + float(i) * spacing; }
    float Z(int r) const { return -half + float(n - 1 - r) * spacing; }
    float Sample(float x, float z) const;  // bilinear, clamped
    float SlopeDeg(float x, float z) const;
};

Heightmap BuildHeightmap(const Track& t, const RoadPath& road, std::vector<float>& roadDist);
Heightmap BuildHorizon(const Track& t, const Heightmap& track);
}  // namespace gen
