/*
 * Holds one terrain's height samples and turns them into grid cells to draw. load() stores the
 * heights, derives the bounds, layer weights and dominant layers from them, creates the GPU
 * textures when there is a scene manager, and makes the cell pools. updateHeightRect() refreshes
 * the derived data for an edited rectangle. For drawing, _updateRenderQueue() filters the selected
 * cells in mRenderables into mDrawn and queues those, provided setDatablock() has set a material.
 */
#include "Terra.h"
#include "Hlms/HlmsTerra.h"
#include "TerraGpu.h"
#include "TerraMaps.h"
#include "common/log/Log.h"
#include <OgreCamera.h>
#include <OgreRenderQueue.h>
#include <OgreSceneManager.h>
#include <algorithm>
#include <cassert>

namespace Ogre
{
// No heights or textures yet: the bounds stay null until load().
Terra::Terra(uint32_t id, const vl::TerrainData* record, SceneManager* sceneManager, uint8_t renderQueueId,
             Camera* camera, bool zUp)
    : MovableObject("Terra" + std::to_string(id)), mZUp(zUp), mId(id), mRecord(record),
      mSceneManager(sceneManager), mCamera(camera)
{
    setRenderQueueGroup(renderQueueId);
    mBounds.setNull();
}

Terra::~Terra()
{
    // Unlinks from the material system while this object is still whole, so the system keeps no
    // pointer to a dead terrain.
    setDatablock(MaterialPtr());
    mGpu.reset();  // shadow, blend, normal and height textures
    for (auto& pool : mTerrainCells) pool.clear();
}

const String& Terra::getMovableType() const
{
    static const String type = "Terra";
    return type;
}

// Counts 16 cells for the innermost block and 12 for each ring around it, with the reach doubling
// per ring. For 1024 x 1024, p is 64 and acc runs 0, 128, 384, 896, 1920; the fifth pass stops,
// giving 16 + 5 * 12 = 76. The 12 are added before the test, so the ring that ends the loop is
// counted too.
size_t Terra::poolSizeFor(uint32_t width, uint32_t depth)
{
    const uint64_t p = std::max<uint64_t>(64, uint64_t(64.f * float(depth) / float(width)));
    const uint64_t m = std::max(width, depth);
    size_t n = 16;
    uint64_t acc = 0;
    for (uint32_t k = 1;; ++k)
    {
        n += 12;
        if (acc >= m) break;
        acc += p << k;
    }
    return n;
}

void Terra::load(uint32_t width, uint32_t depth, const std::vector<float>& source, uint32_t stride,
                 const Vector3& centre, const Vector3& dimensions, bool /*minimizeMemory*/, bool lowResShadow)
{
    assert(width >= 2 && depth >= 2 && stride >= width);
    // The last row needs no padding: width 3, depth 2 and stride 4 need 7 samples, not 8.
    assert(source.size() >= size_t(depth - 1) * stride + width);
    // centre is the middle of the box in y as well: with centre.y 50 and dimensions.y 100 the
    // origin lies at y 0, and the samples count up from there.
    mTerrainOrigin = centre - dimensions * 0.5f;
    mXZDimensions = Vector2(dimensions.x, dimensions.z);
    mXZInvDimensions = Vector2(1.f / dimensions.x, 1.f / dimensions.z);
    mHeight = dimensions.y;
    mBasePixelDimension = 64;

    mWidth = width;
    mDepth = depth;
    mDepthWidthRatio = float(depth) / float(width);
    mInvWidth = 1.f / float(width);
    mInvDepth = 1.f / float(depth);
    mHeightMap.assign(size_t(width) * depth, 0.f);

    // rows flipped: source row 0 is the far (largest z) row
    mHeightScaleForShader = mHeight;
    // With depth 4, map row 0 is source row 3. Only width samples of a row are copied, which drops
    // the padding of a wider stride.
    for (uint32_t j = 0; j < depth; ++j)
        std::copy_n(source.begin() + ptrdiff_t(size_t(depth - 1 - j) * stride), width,
                    mHeightMap.begin() + ptrdiff_t(size_t(j) * width));
    LogO("Terrain Hmap dim " + std::to_string(width) + " x " + std::to_string(depth) + "  " +
         std::to_string(stride));
    // World distance between neighbouring samples, dividing by the sample count: 1000 units over
    // 500 samples give 2.
    mXZRelativeSize = Vector2(mXZDimensions.x / float(width), mXZDimensions.y / float(depth));
    updateBounds();

    // The layer weights once: drawn by the GPU, driven on by the physics.
    const std::vector<uint8_t> weights = MakeBlendMap(*this, MakeBlendParams(*this, mRecord));
    mBlendLayers = DominantLayers(weights);
    // Without a scene manager mGpu stays null and the texture getters return empty pointers, while
    // heights and dominant layers still work. A second load() reuses the same TerraGpu.
    if (mSceneManager)
    {
        if (!mGpu) mGpu = std::make_unique<TerraGpu>(*this, mId);
        mGpu->create(weights, lowResShadow);
    }
    resizePools();
}

// Call it after the heights in mHeightMap have changed; it writes none itself. The rectangle is in
// map rows, not source rows, and x1 and z1 are exclusive. An empty one, or a terrain not loaded,
// does nothing.
void Terra::updateHeightRect(uint32_t x0, uint32_t z0, uint32_t x1, uint32_t z1)
{
    if (mWidth < 2 || x1 <= x0 || z1 <= z0) return;
    // a sample's normal reads its neighbours: one more around
    x0 = x0 > 0 ? x0 - 1 : 0, z0 = z0 > 0 ? z0 - 1 : 0;
    // A rectangle from 10 to 20 becomes 9 to 21, so w is 12; at the map's edge it is clamped
    // instead.
    x1 = std::min(x1 + 1, mWidth), z1 = std::min(z1 + 1, mDepth);
    const std::vector<uint8_t> normals = MakeNormalRect(*this, x0, z0, x1, z1);
    const std::vector<uint8_t> weights = MakeBlendRect(*this, MakeBlendParams(*this, mRecord), x0, z0, x1, z1);
    const uint32_t w = x1 - x0;
    // The patch is written only over a full-size layer map, since its rows are addressed by
    // mWidth.
    if (mBlendLayers.size() == size_t(mWidth) * mDepth)
    {
        const std::vector<int8_t> layers = DominantLayers(weights);
        for (uint32_t z = z0; z < z1; ++z)
            std::copy_n(&layers[size_t(z - z0) * w], w, &mBlendLayers[size_t(z) * mWidth + x0]);
    }
    // Scans the whole map, not just the rectangle, because lowering the highest peak can shrink
    // the range.
    updateBounds();
    if (mGpu) mGpu->uploadRect(x0, z0, x1, z1, normals, weights);
}

// Undoes the row flip of load(). stride must be at least mWidth, or the last row would run past
// the end of out; samples between mWidth and stride are not written.
void Terra::getHeights(std::vector<float>& out, uint32_t stride) const
{
    out.resize(size_t(mDepth) * stride);
    for (uint32_t i = 0; i < mDepth; ++i)
        std::copy_n(&mHeightMap[size_t(mDepth - 1 - i) * mWidth], mWidth, &out[size_t(i) * stride]);
}

void Terra::resizePools()
{
    const size_t n = poolSizeFor(mWidth, mDepth);
    for (auto& pool : mTerrainCells)
    {
        pool.clear();
        for (size_t i = 0; i < n; ++i)
        {
            pool.push_back(std::make_unique<TerrainCell>(this));
            // The first 16 cells of a pool are set up differently from the rest, matching the 16
            // that poolSizeFor() starts from.
            pool.back()->initialize(i >= 16);
        }
    }
    // These are raw pointers to the cells just destroyed, so the selection has to start afresh.
    mRenderables.clear();
    mCurrentCell = 0;
}

void Terra::updateBounds()
{
    // Needs a non-empty map, as both iterators are dereferenced. The bottom is lowered by the
    // skirt size so that skirts stay inside the box; mXZDimensions.y is the length along z.
    const auto [mn, mx] = std::minmax_element(mHeightMap.begin(), mHeightMap.end());
    const Vector3 lo(mTerrainOrigin.x, mTerrainOrigin.y + *mn - mSkirtSize, mTerrainOrigin.z);
    const Vector3 hi(mTerrainOrigin.x + mXZDimensions.x, mTerrainOrigin.y + *mx, mTerrainOrigin.z + mXZDimensions.y);
    mBounds.setExtents(lo, hi);
}

void Terra::setDatablock(const MaterialPtr& material, vl::HlmsTerra* system)
{
    mMaterial = material;
    // Another material of the same system keeps the link. A null material, or a different or null
    // system, unlinks first, so the terrain is linked to one system at a time.
    if (mHlms && (!material || system != mHlms))
    {
        mHlms->_unlinkTerra(this);
        mHlms = nullptr;
    }
    if (material && system && !mHlms)
    {
        system->_linkTerra(this);
        mHlms = system;
    }
}

const TexturePtr& Terra::getHeightMapTex() const
{
    // The getter returns a reference, so the empty pointer must outlive the call.
    static const TexturePtr none;
    return mGpu ? mGpu->heightMap() : none;
}
const TexturePtr& Terra::getNormalMapTex() const
{
    static const TexturePtr none;
    return mGpu ? mGpu->normalMap() : none;
}
const TexturePtr& Terra::getBlendMapTex() const
{
    static const TexturePtr none;
    return mGpu ? mGpu->blendMap() : none;
}
const TexturePtr& Terra::getShadowMapTex() const
{
    static const TexturePtr none;
    return mGpu ? mGpu->shadowMap() : none;
}

// World box of a cell, with the whole terrain's height range in y, so it may be taller than the
// ground in it but does not cut any off. With spacing 2, a cell at grid x -32 of size 64 spans 0
// to 64 units from the origin. The signed casts keep negative grid positions from wrapping.
AxisAlignedBox Terra::cellBounds(const TerrainCell& c) const
{
    // the strip reaches one sample past the cell (clamped to the grid)
    const float x0 = mTerrainOrigin.x + float(std::max(c.getGridX(), 0)) * mXZRelativeSize.x;
    const float z0 = mTerrainOrigin.z + float(std::max(c.getGridZ(), 0)) * mXZRelativeSize.y;
    const float x1 = mTerrainOrigin.x + float(std::min(c.getGridX() + int32_t(c.getSizeX()), int32_t(mWidth) - 1)) *
                                            mXZRelativeSize.x;
    const float z1 = mTerrainOrigin.z + float(std::min(c.getGridZ() + int32_t(c.getSizeZ()), int32_t(mDepth) - 1)) *
                                            mXZRelativeSize.y;
    return AxisAlignedBox(x0, mBounds.getMinimum().y, z0, x1, mBounds.getMaximum().y, z1);
}

void Terra::_updateRenderQueue(RenderQueue* queue)
{
    // Emptied before the material check, so a terrain without a material has no drawn cells left
    // from an earlier call.
    mDrawn.clear();
    if (!mMaterial) return;
    // Cells behind the camera cost vertex work for nothing on a software
    // renderer: only those in the view go to the queue (the selection stays).
    for (TerrainCell* c : mRenderables)
        if (!mCullCamera || mCullCamera->isVisible(cellBounds(*c))) mDrawn.push_back(c);
    // Near cells first: the depth test then rejects the far ground they
    // cover before it is shaded (the queue keeps this order within the pass).
    if (mCullCamera)
    {
        const Vector3 eye = mCullCamera->getDerivedPosition();
        auto distance = [&](const TerrainCell* c) { return cellBounds(*c).squaredDistance(eye); };
        // The distance is 0 for a box that holds the eye; the stable sort keeps such ties in
        // selection order.
        std::stable_sort(mDrawn.begin(), mDrawn.end(),
                         [&](const TerrainCell* a, const TerrainCell* b) { return distance(a) < distance(b); });
    }
    for (TerrainCell* c : mDrawn) queue->addRenderable(c, mRenderQueueID, mRenderQueuePriority);
}

void Terra::visitRenderables(Renderable::Visitor* visitor, bool /*debugRenderables*/)
{
    // Visits the whole selection, including cells that the view test kept out of mDrawn.
    for (TerrainCell* c : mRenderables) visitor->visit(c, 0, false);
}

void Terra::fillRenderOperation(RenderOperation& op, uint32_t vertexCount)
{
    // Holds only for a terrain loaded with a scene manager, as load() creates mGpu just then.
    assert(mGpu);
    mGpu->fillRenderOperation(op, vertexCount);
}
}  // namespace Ogre
