#pragma once
#include <OgreVector.h>
#include <cstdint>
#include <random>
#include <vector>

namespace Ogre
{
class Image;
}
namespace vl
{
class Scene;
struct VegetLayer;
} // namespace vl

// Terrain answers the vegetation needs; the game's terrain and test terrains provide them.
class VegetTerrain
{
public:
    virtual ~VegetTerrain() = default;
    virtual bool IsInside(float x, float z) const = 0;
    virtual float Slope(float x, float z, float step) const = 0;     // degrees
    virtual bool SampleHeight(float x, float z, float& y) const = 0; // false outside
};

// Red channel of the road density image, read once: dark pixels are road.
struct RoadDensityMap
{
    int size = 0;           // square
    std::vector<float> red; // row-major, row follows x, column follows z
    float At(int col, int row) const { return red[static_cast<size_t>(row) * size + col]; }
};

// The map of a road density image of side `size`; empty without an image.
RoadDensityMap ReadRoadMap(const Ogre::Image* img, int size);

// Smallest |j| + |k| to a road pixel within r of (col cz, row cx), 3000 when none.
int RoadDistance(const RoadDensityMap& map, int cx, int cz, int r);

// Uniform draws in [0, 1) from MT19937 outputs times 2^-32.
class VegetRandom
{
public:
    explicit VegetRandom(uint32_t seed) : gen(seed) {}
    float Next();

private:
    std::mt19937 gen;
};

// One accepted instance.
struct VegetPlace
{
    Ogre::Vector3 colPos; // (x0, 0, z0): where the simple shapes stand
    Ogre::Vector3 pos;    // render position on the terrain
    float yaw = 0.f, scale = 1.f;
    int index = 0; // attempt number within the layer
};

struct VegetPass
{
    float L = 0.f;                         // side of the filled square
    float triangleSize = 1.f;              // slope step
    const VegetTerrain* ter = nullptr;     // terrain placed on
    const VegetTerrain* mainTer = nullptr; // horizon only: keep off the main terrain
    const RoadDensityMap* road = nullptr;  // null: no road test
    int limit = 20000;                     // most instances over all layers
};

// Attempts n placements of layer V; accepted ones are appended. Draws yaw, x, z, scale
// in this order for every attempt below the limit; count grows with each instance.
void PlaceLayer(const vl::Scene& scn, const vl::VegetLayer& V, int n, float ox, float oy,
                const VegetPass& pass, VegetRandom& rnd, int& count, std::vector<VegetPlace>& out);
