#pragma once
#include <OgreTexture.h>
#include <cstdint>
#include <map>
#include <memory>

namespace vl
{
class TerrainData;
}
namespace Ogre
{
class Terra;
class VertexData;
class VertexDeclaration;
class VertexBufferBinding;
struct RenderOperation;

// The terrain's GPU side: the height, normal, blend and shadow textures
// (made on the CPU, uploaded under their names) and the vertex-index buffer
// the cells' strips are drawn from.
class TerraGpu
{
public:
    TerraGpu(const Terra& terra, uint32_t id);
    ~TerraGpu();
    TerraGpu(const TerraGpu&) = delete;
    TerraGpu& operator=(const TerraGpu&) = delete;

    // blendWeights: RGBA8 per sample, as MakeBlendMap makes them.
    void create(const std::vector<uint8_t>& blendWeights, bool lowResShadow);
    void destroy();
    // Replaces the texels [x0, x1) x [z0, z1) of the height, normal and blend maps
    // (normals and weights given for that rectangle, RGBA8 rows of x1 - x0).
    void uploadRect(uint32_t x0, uint32_t z0, uint32_t x1, uint32_t z1, const std::vector<uint8_t>& normals,
                    const std::vector<uint8_t>& weights);
    void fillRenderOperation(RenderOperation& op, uint32_t vertexCount);

    const TexturePtr& heightMap() const { return mHeightMap; }
    const TexturePtr& normalMap() const { return mNormalMap; }
    const TexturePtr& blendMap() const { return mBlendMap; }
    const TexturePtr& shadowMap() const { return mShadowMap; }

private:
    void createHeightMap();
    void createNormalMap();
    void createBlendMap(const std::vector<uint8_t>& weights);
    void createShadowMap(bool lowRes);
    void growIndexBuffer(uint32_t vertexCount);

    const Terra& mTerra;
    uint32_t mId;
    TexturePtr mHeightMap, mNormalMap, mBlendMap, mShadowMap;
    VertexDeclaration* mDecl = nullptr;            // owned, through the buffer manager
    VertexBufferBinding* mBinding = nullptr;       // owned, through the buffer manager
    uint32_t mCapacity = 0;                        // vertices in the index buffer
    std::map<uint32_t, std::unique_ptr<VertexData>> mRanges;  // one per strip length
};
}  // namespace Ogre
