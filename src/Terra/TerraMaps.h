#pragma once
#include <OgreVector.h>
#include <array>
#include <cstdint>
#include <vector>

namespace vl
{
class TerrainData;
}
namespace Ogre
{
class Terra;

// The blend-map shader parameters, one component per used layer (at most 4).
struct TerraBlendParams
{
    Vector4 heightMapResolution{0, 0, 1, 1};
    Vector3 vScale{0, 0, 0};
    Vector4 hMin{0, 0, 0, 0}, hMax{0, 0, 0, 0}, hSmooth{0, 0, 0, 0};
    Vector4 aMin{0, 0, 0, 0}, aMax{0, 0, 0, 0}, aSmooth{0, 0, 0, 0};
    Vector4 nOnly{0, 0, 0, 0};
    Vector3 nNext{0, 0, 0}, nPrev{0, 0, 0};
    Vector2 nNext2{0, 0};
    Vector3 nFreq{0, 0, 0}, nOct{0, 0, 0}, nPers{0, 0, 0}, nPow{0, 0, 0};
    Vector2 nFreq2{0, 0}, nOct2{0, 0}, nPers2{0, 0}, nPow2{0, 0};
    float terrainWorldSize = 0.f;
    int layers = 0;  // used layers described (n)
};

TerraBlendParams MakeBlendParams(const Terra& terra, const vl::TerrainData* record);

// Normals from central differences, RGBA8 (xyz * 0.5 + 0.5), row j = grid row j.
std::vector<uint8_t> MakeNormalMap(const Terra& terra);
// The same for the samples [x0, x1) x [z0, z1) only, rows of x1 - x0 texels.
std::vector<uint8_t> MakeNormalRect(const Terra& terra, uint32_t x0, uint32_t z0, uint32_t x1, uint32_t z1);
Vector3 TerraNormalAt(const Terra& terra, uint32_t x, uint32_t z);

// Layer weights of the used layers, RGBA8 summing to 255 (see the .cpp).
std::vector<uint8_t> MakeBlendMap(const Terra& terra, const TerraBlendParams& p);
std::vector<uint8_t> MakeBlendRect(const Terra& terra, const TerraBlendParams& p, uint32_t x0, uint32_t z0,
                                   uint32_t x1, uint32_t z1);
// Per RGBA8 weight texel the index of its largest channel (the first of equal ones).
std::vector<int8_t> DominantLayers(const std::vector<uint8_t>& weights);
std::array<float, 4> BlendWeights(const TerraBlendParams& p, float height, float slopeDeg, float wx, float wz);

// The constant shadow map: every texel the word 0x59682F64.
constexpr uint32_t kShadowTexel = 0x59682F64u;
std::vector<uint32_t> MakeShadowMap(uint32_t width, uint32_t height);
}  // namespace Ogre
