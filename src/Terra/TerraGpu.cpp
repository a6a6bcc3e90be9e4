/*
 * Makes the terrain's textures from CPU data, patches them after edits and gives the cells a
 * vertex range to draw. create reads the Terra's size and heights, so those must be in place
 * first; uploadRect then overwrites part of three of the textures. Drawing does not depend on
 * them: fillRenderOperation uses one shared buffer of running numbers, grown on demand, with a
 * cached VertexData per strip length. destroy drops just the textures, while the vertex objects
 * last until the destructor.
 */
#include "TerraGpu.h"
#include "Terra.h"
#include "TerraMaps.h"
#include "common/log/Log.h"
#include <OgreHardwareBufferManager.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderOperation.h>
#include <OgreTextureManager.h>
#include <OgreVertexIndexData.h>
#include <cassert>

namespace Ogre
{
namespace
{
TexturePtr makeTexture(const std::string& name, uint32_t w, uint32_t h, PixelFormat fmt, bool mips)
{
    TextureManager& tm = TextureManager::getSingleton();
    // createManual throws when the name is already taken in the group, so a texture left under it
    // goes first.
    if (tm.resourceExists(name, "General")) tm.remove(name, "General");
    return tm.createManual(name, "General", TEX_TYPE_2D, w, h, mips ? int(MIP_UNLIMITED) : 0, fmt,
                           mips ? int(TU_DEFAULT | TU_AUTOMIPMAP) : int(TU_DEFAULT));
}

void upload(const TexturePtr& tex, uint32_t w, uint32_t h, PixelFormat fmt, const void* data)
{
    const PixelBox box(w, h, 1, fmt, const_cast<void*>(data));
    tex->getBuffer()->blitFromMemory(box);
}

void drop(TexturePtr& tex)
{
    // Removing takes the texture out of the manager; its memory is freed once the last shared
    // pointer to it is gone.
    if (tex) TextureManager::getSingleton().remove(tex);
    tex.reset();
}
}  // namespace

TerraGpu::TerraGpu(const Terra& terra, uint32_t id) : mTerra(terra), mId(id) {}

TerraGpu::~TerraGpu()
{
    destroy();
    // The ranges point at the declaration and binding, so they go before them. A VertexData built
    // from existing ones does not delete them, which is why both are destroyed by hand below.
    mRanges.clear();
    if (mDecl) HardwareBufferManager::getSingleton().destroyVertexDeclaration(mDecl);
    if (mBinding) HardwareBufferManager::getSingleton().destroyVertexBufferBinding(mBinding);
}

void TerraGpu::destroy()
{
    drop(mShadowMap);
    drop(mBlendMap);
    drop(mNormalMap);
    drop(mHeightMap);
}

void TerraGpu::create(const std::vector<uint8_t>& blendWeights, bool lowResShadow)
{
    destroy();
    createHeightMap();
    createNormalMap();
    createBlendMap(blendWeights);
    createShadowMap(lowResShadow);
}

void TerraGpu::uploadRect(uint32_t x0, uint32_t z0, uint32_t x1, uint32_t z1, const std::vector<uint8_t>& normals,
                          const std::vector<uint8_t>& weights)
{
    // The rectangle is half-open. Returning on an empty or reversed one also keeps the unsigned
    // differences below from wrapping.
    if (!mHeightMap || x1 <= x0 || z1 <= z0) return;
    const uint32_t w = x1 - x0, d = z1 - z0, stride = mTerra.getWidth();
    const Box dst(x0, z0, x1, z1);
    // the height rows stay in place: the source box walks the whole array with its row pitch
    PixelBox hb(Box(x0, z0, x1, z1), PF_FLOAT32_R, const_cast<float*>(mTerra.getHeightData().data()));
    // Pitches count pixels, not bytes, and the constructor set them to the box's own width. For x
    // 10 to 14 in a map 1025 wide, each row must step 1025 floats, not 4.
    hb.rowPitch = stride, hb.slicePitch = size_t(stride) * mTerra.getDepth();
    mHeightMap->getBuffer()->blitFromMemory(hb, dst);
    assert(normals.size() >= size_t(w) * d * 4 && weights.size() >= size_t(w) * d * 4);
    // Normals and weights are packed for this rectangle alone, so the default pitch of w fits and
    // their box starts at 0.
    mNormalMap->getBuffer()->blitFromMemory(PixelBox(w, d, 1, PF_BYTE_RGBA, const_cast<uint8_t*>(normals.data())), dst);
    mBlendMap->getBuffer()->blitFromMemory(PixelBox(w, d, 1, PF_BYTE_RGBA, const_cast<uint8_t*>(weights.data())), dst);
}

void TerraGpu::createHeightMap()
{
    const uint32_t w = mTerra.getWidth(), d = mTerra.getDepth();
    mHeightMap = makeTexture("HeightMapTex" + std::to_string(mId), w, d, PF_FLOAT32_R, false);
    upload(mHeightMap, w, d, PF_FLOAT32_R, mTerra.getHeightData().data());
}

void TerraGpu::createNormalMap()
{
    const uint32_t w = mTerra.getWidth(), d = mTerra.getDepth();
    const std::vector<uint8_t> px = MakeNormalMap(mTerra);
    mNormalMap = makeTexture("NormalMapTex_" + std::to_string(mId), w, d, PF_BYTE_RGBA, true);
    upload(mNormalMap, w, d, PF_BYTE_RGBA, px.data());
}

void TerraGpu::createBlendMap(const std::vector<uint8_t>& px)
{
    const uint32_t w = mTerra.getWidth(), d = mTerra.getDepth();
    assert(px.size() >= size_t(w) * d * 4);
    mBlendMap = makeTexture("BlendMapTex_" + std::to_string(mId), w, d, PF_BYTE_RGBA, true);
    upload(mBlendMap, w, d, PF_BYTE_RGBA, px.data());
}

void TerraGpu::createShadowMap(bool lowRes)
{
    uint32_t w = mTerra.getWidth(), d = mTerra.getDepth();
    // A quarter of each side, rounded down: 1025 samples become 256 texels. The map is then
    // smaller than the terrain's grid.
    if (lowRes) w /= 4, d /= 4;
    // 8-bit RGBA everywhere: the word's bytes are the texel's red to alpha
    LogO("Terrain shadowmap format (17): 20");
    const std::vector<uint32_t> px = MakeShadowMap(w, d);
    mShadowMap = makeTexture("ShadowMap" + std::to_string(mId), w, d, PF_BYTE_RGBA, false);
    upload(mShadowMap, w, d, PF_BYTE_RGBA, px.data());
}

// Vertex i holds the float i: the shader turns it into the strip position
// (GL3Plus in OGRE 1.12 draws nothing without a vertex buffer).
void TerraGpu::growIndexBuffer(uint32_t vertexCount)
{
    HardwareBufferManager& hbm = HardwareBufferManager::getSingleton();
    if (!mDecl)
    {
        mDecl = hbm.createVertexDeclaration();
        mDecl->addElement(0, 0, VET_FLOAT1, VES_POSITION);
        mBinding = hbm.createVertexBufferBinding();
    }
    // Doubling from at least 4096 keeps regrowth rare: a request for 10000 vertices gives 16384.
    uint32_t cap = std::max<uint32_t>(mCapacity, 4096);
    while (cap < vertexCount) cap *= 2;
    std::vector<float> idx(cap);
    for (uint32_t i = 0; i < cap; ++i) idx[i] = float(i);
    HardwareVertexBufferSharedPtr vb = hbm.createVertexBuffer(4, cap, HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    vb->writeData(0, cap * 4, idx.data(), true);
    // Only the buffer behind the binding is swapped. The VertexData already cached in mRanges
    // share this binding, so they stay valid and read the same numbers from the larger buffer.
    mBinding->setBinding(0, vb);
    mCapacity = cap;
}

void TerraGpu::fillRenderOperation(RenderOperation& op, uint32_t vertexCount)
{
    // This must come before a range is made: the declaration and binding are null until the first
    // growth, which a capacity of 0 triggers.
    if (vertexCount > mCapacity) growIndexBuffer(vertexCount);
    std::unique_ptr<VertexData>& range = mRanges[vertexCount];
    if (!range)
    {
        range = std::make_unique<VertexData>(mDecl, mBinding);
        range->vertexStart = 0;
        range->vertexCount = vertexCount;
    }
    // The operation borrows this pointer; mRanges keeps ownership, and later insertions into it do
    // not move the VertexData.
    op.vertexData = range.get();
    op.indexData = nullptr;
    op.useIndexes = false;
    op.operationType = RenderOperation::OT_TRIANGLE_STRIP;
}
}  // namespace Ogre
