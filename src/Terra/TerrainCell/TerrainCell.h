#pragma once
#include <OgreRenderable.h>
#include <OgreRenderOperation.h>
#include <cstdint>

namespace Ogre
{
class Terra;

// One square patch of a terrain, drawn as a triangle strip whose vertices the
// vertex shader places from the height texture and the cell's 16-word record.
class TerrainCell : public Renderable
{
public:
    explicit TerrainCell(Terra* parent);
    ~TerrainCell() override;

    void initialize(bool useSkirts);
    // Places the cell at a sample position; sizes are clipped to the grid.
    void setOrigin(int32_t gridX, int32_t gridZ, uint32_t sizeX, uint32_t sizeZ, uint32_t lodLevel);
    // Grows this cell over a touching one of the same level; false: untouched.
    bool merge(const TerrainCell* next);
    // The 16 words the shader reads: unsigned, signed and float as stated.
    void uploadToGpu(uint32_t* dst) const;

    int32_t getGridX() const { return mGridX; }
    int32_t getGridZ() const { return mGridZ; }
    uint32_t getSizeX() const { return mSizeX; }
    uint32_t getSizeZ() const { return mSizeZ; }
    uint32_t getLodLevel() const { return mLodLevel; }
    uint32_t drawLevel() const;  // the level with the terrain's detail bias: vertex step 2^drawLevel
    uint32_t getVerticesPerLine() const { return mVerticesPerLine; }
    uint32_t getVertexCount() const { return mVertexCount; }  // strip length
    bool getUseSkirts() const { return mUseSkirts; }
    bool isZUp() const;
    Terra* getParent() const { return mParent; }

    // Renderable: OGRE 1.12 draws through the render operation.
    const MaterialPtr& getMaterial() const override;
    void getRenderOperation(RenderOperation& op) override;
    void getWorldTransforms(Matrix4* xform) const override;
    Real getSquaredViewDepth(const Camera* cam) const override;
    const LightList& getLights() const override;
    bool getCastsShadows() const override { return false; }

private:
    void uploadParams();

    int32_t mGridX = 0, mGridZ = 0;  // first corner, in samples
    uint32_t mLodLevel = 0;          // vertex step is 2^level samples
    uint32_t mVerticesPerLine = 1;   // vertices of one strip row pair
    uint32_t mSizeX = 0, mSizeZ = 0; // samples covered
    uint32_t mVertexCount = 0;       // primitive range of the strip
    Terra* mParent;                  // not owned
    bool mUseSkirts = false;         // skirt rows and columns hide LOD cracks
};
}  // namespace Ogre
