#include "Terra.h"
#include "render/Views.h"
#include <OgreCamera.h>
#include <cassert>

namespace Ogre
{
void Terra::updateFrame(const Vector3& /*lightDir*/, Camera* camera, float /*lightEpsilon*/)
{
    if (camera) mCamera = camera;
    if (!mCamera) return;
    updateCellsAt(mCamera->getDerivedPosition());
}

void Terra::_notifyCurrentCamera(Camera* camera)
{
    MovableObject::_notifyCurrentCamera(camera);
    mCullCamera = camera;
    // Every camera that draws the terrain gets cells around itself: split
    // views and reflection cameras each see fine cells near them, and the
    // selection never waits for a per-frame call that may not come. A split
    // view's pixels are further apart: its cells go coarser at the same distance.
    if (camera) updateCellsAt(camera->getDerivedPosition(), vl::render::ViewCoarserLevels(vl::render::ViewPixelScale(camera)));
}

void Terra::addCell(int32_t x, int32_t z, uint32_t sizeX, uint32_t sizeZ, uint32_t level)
{
    const bool visible = x < int32_t(mWidth) && z < int32_t(mDepth) && x + int32_t(sizeX) > 0 &&
                         z + int32_t(sizeZ) > 0;
    if (!visible || mCurrentCell >= mTerrainCells[0].size()) return;  // never beyond the pool
    TerrainCell* cell = mTerrainCells[0][mCurrentCell++].get();
    cell->setOrigin(x, z, sizeX, sizeZ, level);
    mCollectedCells[0].push_back(cell);
}

void Terra::updateCellsAt(const Vector3& cameraPos, uint32_t coarserLevels)
{
    mRenderables.clear();
    mCoarserLevels = coarserLevels;
    mCurrentCell = 0;
    if (mTerrainCells[0].empty()) return;

    uint32_t b = mBasePixelDimension;
    uint32_t v = uint32_t(float(mBasePixelDimension) * mDepthWidthRatio);
    const GridPos g = gridPosition(cameraPos.x, cameraPos.z);
    // unsigned on purpose: a column of -1 wraps and comes back as -b
    const int32_t cx = int32_t((uint32_t(g.x) / b) * b);
    const int32_t cz = int32_t((uint32_t(g.z) / v) * v);

    for (int32_t row = -2; row < 2; ++row)
        for (int32_t col = -2; col < 2; ++col)
            addCell(cx + col * int32_t(b), cz + row * int32_t(v), b, v, coarserLevels);
    optimizeCellsAndAdd();
    mCurrentCell = 16;

    size_t last = size_t(-1);
    uint32_t level = 0;
    const uint64_t side = std::max(mWidth, mDepth);
    // rings double in size; past 22 of them no grid position fits in 32 bits,
    // and a level that stops growing would otherwise never end the loop
    for (int ring = 0; ring < 22 && (mCurrentCell != last || (mRenderables.empty() && (uint64_t(1) << level) <= side));
         ++ring)
    {
        b *= 2;
        v *= 2;
        if (mMaxLodLevel > 0 && int32_t(level) < mMaxLodLevel) ++level;
        last = mCurrentCell;
        const int32_t B = int32_t(b), V = int32_t(v);
        const uint32_t l = level + coarserLevels;
        for (int32_t col = -2; col < 2; ++col) addCell(cx + col * B, cz + V, b, v, l);
        for (int32_t col = -2; col < 2; ++col) addCell(cx + col * B, cz - 2 * V, b, v, l);
        for (int32_t row = -1; row < 1; ++row) addCell(cx - 2 * B, cz + row * V, b, v, l);
        for (int32_t row = -1; row < 1; ++row) addCell(cx + B, cz + row * V, b, v, l);
        optimizeCellsAndAdd();
    }
}

void Terra::optimizeCellsAndAdd()
{
    std::vector<TerrainCell*>& in = mCollectedCells[0];
    std::vector<TerrainCell*>& out = mCollectedCells[1];
    size_t before;
    do
    {
        before = in.size();
        if (in.size() < 2) break;
        out.clear();
        for (size_t i = 0; i < in.size();)
        {
            out.push_back(in[i]);
            if (i + 1 < in.size() && in[i]->merge(in[i + 1])) i += 2;
            else ++i;
        }
        in.swap(out);
    } while (in.size() < before);
    mRenderables.insert(mRenderables.end(), in.begin(), in.end());
    in.clear();
}
}  // namespace Ogre
