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
// A square is drawn from a camera in one of GrassSides orders of its tufts, one for
// each direction evenly round (direction k at angle k * 2 pi / GrassSides in x, z):
// the order of the direction nearest to that from the camera to the square, in which
// a first share holds every tuft that may still stand from there. A square spans a
// large part of the grass distance: its tufts on the far side end sooner than those
// on the near side, and each tuft drawn where it has sunk is shaded all the same.
constexpr int GrassSides = 8;
// The direction from a camera to a square offset by dx, dz from it.
int GrassSideOf(float dx, float dz);

// How near along each direction a tuft comes (the least offset of its corners from
// the square's centre), and its rank byte.
struct GrassTuftSpan
{
    float near[GrassSides];
    uint8_t rank;
};
std::vector<GrassTuftSpan> GrassTuftSpans(const std::vector<GrassVertex>& v);

// One direction's order for the grass distance `reach`: the tufts (indices into the
// spans) by falling key, a tuft's key being how far before the camera's offset along
// the direction it may still stand.
struct GrassSideOrder
{
    float reach = 0.f;
    int side = 0;
    std::vector<uint32_t> tufts;
    std::vector<float> keys;
};
GrassSideOrder GrassOrderFor(const std::vector<GrassTuftSpan>& spans, int side, float reach);
// How many of the order's first tufts a camera offset by ex, ez from the square's
// centre draws, `dy` above or below every corner: all those of which a corner may be
// nearer than the tuft's end (the distance along the direction is never more than
// the distance across).
size_t GrassTuftsFrom(const GrassSideOrder& order, float ex, float ez, float dy);
