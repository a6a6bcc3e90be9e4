/*
 * Keeps one patch of the terrain's grid and turns it into a strip length and a set of shader
 * parameters. The skirt choice must be made before the patch is placed, because placing it
 * computes the vertex counts and uploads the record. Merging places the patch again over the
 * joined area. Geometry, material and lights come from the parent terrain, which has to outlive
 * the cell.
 */
#include "TerrainCell/TerrainCell.h"
#include "Terra.h"
#include <OgreCamera.h>
#include <OgreMatrix4.h>
#include <algorithm>
#include <cassert>
#include <cstring>

namespace Ogre
{
TerrainCell::TerrainCell(Terra* parent) : mParent(parent) { assert(parent); }

TerrainCell::~TerrainCell() = default;

void TerrainCell::initialize(bool useSkirts) { mUseSkirts = useSkirts; }

bool TerrainCell::isZUp() const { return mParent->isZUp(); }

// The cap of 16 keeps the shift in setOrigin in range. The counts are stored there, so a changed
// bias needs another setOrigin.
uint32_t TerrainCell::drawLevel() const { return std::min(mLodLevel + mParent->mLodBias, 16u); }

void TerrainCell::setOrigin(int32_t gridX, int32_t gridZ, uint32_t sizeX, uint32_t sizeZ, uint32_t lodLevel)
{
    mGridX = gridX;
    mGridZ = gridZ;
    mLodLevel = lodLevel;
    // The corner must lie within the grid, as the unsigned difference would wrap past its edge.
    mSizeX = std::min(uint32_t(mParent->getWidth() - uint32_t(gridX)), sizeX);
    mSizeZ = std::min(uint32_t(mParent->getDepth() - uint32_t(gridZ)), sizeZ);

    // the vertex step of the drawing: the level plus the terrain's detail bias
    const uint32_t draw = drawLevel();
    const uint32_t step = 1u << draw;
    // Rounds up, so a clipped rest still gets its own quad: size 64 at draw level 2 gives 16 steps
    // and 17 vertices, size 65 gives 18. The minimum of 2 keeps at least one quad.
    uint32_t vx = std::max(((mSizeX + step - 1) >> draw) + 1, 2u);
    uint32_t vz = std::max(((mSizeZ + step - 1) >> draw) + 1, 2u);
    if (mUseSkirts)
    {
        vx += 2;
        vz += 2;
    }
    // Two rows of vx vertices plus 2 more. With skirts, a 64 by 64 cell at draw level 2 has vx =
    // vz = 19, so 40 per line and 18 * 40 = 720 in all.
    mVerticesPerLine = vx * 2 + 2;
    mVertexCount = (vz - 1) * mVerticesPerLine;
    uploadParams();
}

bool TerrainCell::merge(const TerrainCell* next)
{
    assert(next);
    // A cell has a single level for its whole area, so patches of different levels can't be
    // joined.
    if (mLodLevel != next->mLodLevel) return false;
    // Cells join only along a full shared edge, on either side, so the result is still a
    // rectangle. The other cell is not changed, and dropping it is left to the caller.
    const bool alongX = (mGridX + int32_t(mSizeX) == next->mGridX || mGridX == next->mGridX + int32_t(next->mSizeX)) &&
                        mGridZ == next->mGridZ && mSizeZ == next->mSizeZ;
    if (alongX)
    {
        setOrigin(std::min(mGridX, next->mGridX), mGridZ, mSizeX + next->mSizeX, mSizeZ, mLodLevel);
        return true;
    }
    const bool alongZ = (mGridZ + int32_t(mSizeZ) == next->mGridZ || mGridZ == next->mGridZ + int32_t(next->mSizeZ)) &&
                        mGridX == next->mGridX && mSizeX == next->mSizeX;
    if (alongZ)
    {
        setOrigin(mGridX, std::min(mGridZ, next->mGridZ), mSizeX, mSizeZ + next->mSizeZ, mLodLevel);
        return true;
    }
    return false;
}

void TerrainCell::uploadToGpu(uint32_t* dst) const
{
    auto f = [&](int i, float v) { std::memcpy(dst + i, &v, 4); };
    auto s = [&](int i, int32_t v) { std::memcpy(dst + i, &v, 4); };
    dst[0] = mVerticesPerLine;
    dst[1] = drawLevel();
    // Strip lines without the two skirt ones: 18 - 2 = 16 in the example of a 64 by 64 cell with
    // skirts.
    dst[2] = mVertexCount / mVerticesPerLine - 2;
    f(3, mParent->getSkirtSize());
    s(4, mGridX);
    s(5, mGridZ);
    s(6, int32_t(mParent->getWidth()) - 1);
    s(7, int32_t(mParent->getDepth()) - 1);
    const Vector3 o = mParent->getTerrainOrigin();
    f(8, o.x);
    f(9, o.y);
    f(10, o.z);
    f(11, 1.f / float(mParent->getWidth()));
    f(12, mParent->getXZSpacing().x);
    f(13, mParent->getHeightScaleForShader());
    f(14, mParent->getXZSpacing().y);
    f(15, 1.f / float(mParent->getDepth()));
}

// OGRE 1.12 has no per-draw buffer: the record goes in as four custom
// parameters, every word as a float (all values are small integers or floats).
void TerrainCell::uploadParams()
{
    uint32_t w[16];
    uploadToGpu(w);
    // Each word must be read back as the type uploadToGpu wrote: a grid position of -1 read as
    // unsigned would become about 4.29e9. Changing the record's layout means changing both
    // methods.
    auto asFloat = [&](int i) { float v; std::memcpy(&v, w + i, 4); return v; };
    auto asInt = [&](int i) { int32_t v; std::memcpy(&v, w + i, 4); return float(v); };
    setCustomParameter(0, Vector4(float(w[0]), float(w[1]), float(w[2]), asFloat(3)));
    setCustomParameter(1, Vector4(asInt(4), asInt(5), asInt(6), asInt(7)));
    setCustomParameter(2, Vector4(asFloat(8), asFloat(9), asFloat(10), asFloat(11)));
    setCustomParameter(3, Vector4(asFloat(12), asFloat(13), asFloat(14), asFloat(15)));
    setCustomParameter(4, Vector4(mUseSkirts ? 1.f : 0.f, 0.f, 0.f, 0.f));  // one material for all cells
}

const MaterialPtr& TerrainCell::getMaterial() const { return mParent->getMaterial(); }

void TerrainCell::getRenderOperation(RenderOperation& op)
{
    mParent->fillRenderOperation(op, mVertexCount);
}

// The terrain's origin is already in the record, so a transform here would move the cell twice.
void TerrainCell::getWorldTransforms(Matrix4* xform) const { *xform = Matrix4::IDENTITY; }

Real TerrainCell::getSquaredViewDepth(const Camera* cam) const
{
    const Vector3 o = mParent->getTerrainOrigin();
    const Vector2 sp = mParent->getXZSpacing();
    // The centre sits at the origin's height; the samples' own heights don't count in the sorting.
    const Vector3 centre(o.x + (mGridX + mSizeX * 0.5f) * sp.x, o.y, o.z + (mGridZ + mSizeZ * 0.5f) * sp.y);
    return cam->getDerivedPosition().squaredDistance(centre);
}

const LightList& TerrainCell::getLights() const { return mParent->queryLights(); }
}  // namespace Ogre
