#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class VegetTerrain;
struct RoadDensityMap;

// One corner of a grass blade, 16 bytes: position relative to its square's
// centre; texture u, v, the corner's height above the ground (a share of
// GrassHeightRange) and the tuft's rank, all as bytes read as 0 .. 1.
struct GrassVertex
{
    float x, y, z;
    uint8_t u, v, height, rank;
};
static_assert(sizeof(GrassVertex) == 16, "packed for the vertex buffer");

// Tallest blade a vertex can hold, in metres.
constexpr float GrassHeightRange = 8.f;

// Where one layer's tufts may stand and how big they are.
struct GrassLayerRule
{
    float minSx = 1.f, maxSx = 1.f, minSy = 1.f, maxSy = 1.f;  // blade width, height
    float angMin = 0.f, angMax = 90.f, angSm = 1.f;           // terrain slope, degrees
    float hMin = -1e4f, hMax = 1e4f, hSm = 0.f;               // terrain height
};

// One page of side `size` around (cx, cz), cut into `squares` per side; `tries`
// random places, the same for the same seed. `half` is half the terrain's side:
// nothing within 1 % of its edge.
struct GrassPageSpec
{
    float cx = 0.f, cz = 0.f, size = 100.f, half = 500.f;
    int squares = 1, tries = 0;
    uint32_t seed = 0;
};

// The tufts of one page: for each square (row-major, z outer) the vertices of the
// tufts it draws, 8 a tuft (two crossed quads, each blade end on the terrain),
// relative to the square's centre at the page centre's height. Within a square the
// tufts come in random order with rising rank, so any first share of them is an
// even thinning of the whole.
struct GrassPageTufts
{
    float groundY = 0.f;  // terrain height at the page's centre
    int tufts = 0;        // placed by the layer's rules, drawn or not
    std::vector<std::vector<GrassVertex>> squares;
};
// Of the tufts placed in a square, those drawn: the first half (the odd one rounded
// up), each with both its quads, as many quads as tufts placed. Drawing every tuft
// would give the density settings twice their effect and cost twice the fragments.
size_t GrassTuftsDrawn(size_t placed);

GrassPageTufts BuildGrassPage(const GrassPageSpec& page, const GrassLayerRule& rule, const VegetTerrain& ter,
                              const RoadDensityMap* road);

// Centre of square `i` of a page cut into n per side, from the page's centre.
void GrassSquareCentre(float pageSize, int n, int i, float& ox, float& oz);

// Thinning with distance: a tuft of rank r (0 .. 1) is drawn up to
// far * (1 - GrassThinning * r), shrinking into the ground over the last
// GrassFadeShare of that. So all tufts stand in the near quarter and ever fewer
// further away, down to none at `far`.
constexpr float GrassThinning = 0.75f, GrassFadeShare = 0.2f;
// The detail levels of a square: level i draws the first share GrassLodShare[i]
// of its tufts from the distance share GrassLodFrom[i] of `far` on (the level
// with share 1 from 0), enough for every tuft the thinning leaves there.
// Eight levels: a square spans a large part of the grass distance, and every tuft
// a level holds past its end is still shaded (sunk into the ground) each frame.
constexpr int GrassLodLevels = 8;
constexpr float GrassLodShare[GrassLodLevels] = {1.f, 0.8f, 0.62f, 0.47f, 0.34f, 0.23f, 0.13f, 0.06f};
float GrassLodFrom(int level);
