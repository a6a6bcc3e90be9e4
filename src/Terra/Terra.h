#pragma once
#include "TerrainCell/TerrainCell.h"
#include <OgreAxisAlignedBox.h>
#include <OgreMovableObject.h>
#include <OgreTexture.h>
#include <OgreVector.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vl
{
class TerrainData;
class HlmsTerra;
}
namespace Ogre
{
class TerraGpu;

// One heightmap terrain: its height samples, the textures made from them and
// the pool of cells that cover it, finer near the camera. Answers the height,
// slope and inside queries of roads, vegetation and car placement.
class Terra : public MovableObject
{
public:
    static constexpr uint32_t kNotLinked = 0xFFFFFFFFu;

    // record: the terrain's scene entry (layers for the blend map), may be null.
    // sceneManager null: no GPU resources (queries and cell selection only).
    Terra(uint32_t id, const vl::TerrainData* record, SceneManager* sceneManager, uint8_t renderQueueId,
          Camera* camera, bool zUp);
    ~Terra() override;
    Terra(const Terra&) = delete;
    Terra& operator=(const Terra&) = delete;

    // Replaces all content. stride: source samples per row (>= width); the
    // source holds at least depth rows. Source row 0 is the row of largest z.
    void load(uint32_t width, uint32_t depth, const std::vector<float>& source, uint32_t stride,
              const Vector3& centre, const Vector3& dimensions, bool minimizeMemory, bool lowResShadow);

    // The heights for editing (row j grows with z, world units). After a change, call
    // updateHeightRect with the changed samples: normals and layer weights are made
    // again for that rectangle and one sample around it, and only that goes to the GPU.
    std::vector<float>& editHeights() { return mHeightMap; }
    void updateHeightRect(uint32_t x0, uint32_t z0, uint32_t x1, uint32_t z1);
    // Heights in the heightmap file's row order (row 0 the largest z), stride samples a row.
    void getHeights(std::vector<float>& out, uint32_t stride) const;

    bool sampleHeight(Vector3& p) const;  // y = height; false (p untouched) outside
    float heightAtXZ(float x, float z) const;
    float slopeAngle(float x, float z, float d) const;  // degrees
    bool isInside(const Vector3& p) const;

    // Per frame: picks the cells around the camera (null: the stored camera).
    void updateFrame(const Vector3& lightDir, Camera* camera, float lightEpsilon);
    // The same around a camera position (headless callers, tests); coarserLevels is
    // added to every cell's level (a small view: its pixels are further apart).
    void updateCellsAt(const Vector3& cameraPos, uint32_t coarserLevels = 0);
    // The levels added for the camera that picked the cells last.
    uint32_t getCoarserLevels() const { return mCoarserLevels; }

    // system: the terrain material system to link with (null: none); an
    // empty material unlinks.
    void setDatablock(const MaterialPtr& material, vl::HlmsTerra* system = nullptr);
    const MaterialPtr& getMaterial() const { return mMaterial; }

    // Sizes and placement.
    uint32_t getWidth() const { return mWidth; }
    uint32_t getDepth() const { return mDepth; }
    float getSkirtSize() const { return mSkirtSize; }
    bool isZUp() const { return mZUp; }
    const Vector3& getTerrainOrigin() const { return mTerrainOrigin; }
    const Vector2& getXZDimensions() const { return mXZDimensions; }
    const Vector2& getXZInvDimensions() const { return mXZInvDimensions; }
    const Vector2& getXZSpacing() const { return mXZRelativeSize; }
    float getHeightScale() const { return mHeight; }
    float getHeightScaleForShader() const { return mHeightScaleForShader; }
    const std::vector<float>& getHeightData() const { return mHeightMap; }
    // Per sample (row z, column x, row-major) the used layer with the largest blend weight:
    // what the wheels drive on. Empty before load.
    const std::vector<int8_t>& getBlendLayers() const { return mBlendLayers; }
    uint32_t getBaseCellSize() const { return mBasePixelDimension; }

    // Cells.
    size_t getPoolSize() const { return mTerrainCells[0].size(); }
    const TerrainCell& getPoolCell(size_t i) const { return *mTerrainCells[0][i]; }
    const std::vector<TerrainCell*>& getSelectedCells() const { return mRenderables; }
    // The selected cells the last drawing camera could see.
    const std::vector<TerrainCell*>& getDrawnCells() const { return mDrawn; }
    AxisAlignedBox cellBounds(const TerrainCell& cell) const;  // world box, skirts included
    static size_t poolSizeFor(uint32_t width, uint32_t depth);

    // Textures ("HeightMapTex", "NormalMapTex_", "BlendMapTex_", "ShadowMap" + index).
    const TexturePtr& getHeightMapTex() const;
    const TexturePtr& getNormalMapTex() const;
    const TexturePtr& getBlendMapTex() const;
    const TexturePtr& getShadowMapTex() const;

    int32_t mMaxLodLevel = 4;                  // vertex step limit of far rings
    uint32_t mLodBias = 0;                     // added to every cell's level: coarser everywhere
    uint32_t mHlmsTerraIndex = kNotLinked;     // position in the material system's list
    std::string mMaterialName;                 // set by the terrain set-up
    SceneNode* mNode = nullptr;                // set by the terrain set-up

    // MovableObject
    const String& getMovableType() const override;
    const AxisAlignedBox& getBoundingBox() const override { return mBounds; }
    Real getBoundingRadius() const override { return mBounds.getHalfSize().length(); }
    void _updateRenderQueue(RenderQueue* queue) override;
    // Picks its cells around each camera that draws it.
    void _notifyCurrentCamera(Camera* camera) override;
    void visitRenderables(Renderable::Visitor* visitor, bool debugRenderables) override;

    // For the cells.
    void fillRenderOperation(RenderOperation& op, uint32_t vertexCount);
    const LightList& queryLights() const { return MovableObject::queryLights(); }

private:
    struct GridPos
    {
        int32_t x, z;
    };
    GridPos gridPosition(float x, float z) const;
    bool insideGrid(GridPos g) const;
    float sample(int32_t x, int32_t z) const { return mHeightMap[size_t(z) * mWidth + size_t(x)]; }
    void resizePools();
    void addCell(int32_t x, int32_t z, uint32_t sizeX, uint32_t sizeZ, uint32_t level);
    void optimizeCellsAndAdd();
    void updateBounds();

    std::vector<float> mHeightMap;                       // world heights, row j grows with z
    uint32_t mWidth = 0, mDepth = 0;                     // samples per row, rows
    float mDepthWidthRatio = 1.f;
    float mSkirtSize = 10.f;                             // skirt drop in world units
    float mInvWidth = 1.f, mInvDepth = 1.f;
    bool mZUp;
    Vector2 mXZDimensions{1, 1}, mXZInvDimensions{1, 1}; // world size and its reciprocal
    Vector2 mXZRelativeSize{1, 1};                       // sample spacing
    float mHeight = 1.f, mHeightScaleForShader = 1.f;
    Vector3 mTerrainOrigin{0, 0, 0};                     // sample (0, 0) at height 0
    uint32_t mBasePixelDimension = 256;                  // side of the finest cells
    std::vector<std::unique_ptr<TerrainCell>> mTerrainCells[2];  // pool 1 only holds the material
    std::vector<TerrainCell*> mCollectedCells[2];        // work lists of the selection
    std::vector<TerrainCell*> mRenderables;              // this frame's cells
    std::vector<TerrainCell*> mDrawn;                    // of them, in the last camera's view
    Camera* mCullCamera = nullptr;                       // the camera drawing now, not owned
    size_t mCurrentCell = 0;                             // next free cell of pool 0
    uint32_t mCoarserLevels = 0;                         // of the last selection
    uint32_t mId;
    const vl::TerrainData* mRecord;                      // not owned, may be null
    SceneManager* mSceneManager;                         // not owned, may be null
    Camera* mCamera;                                     // not owned
    MaterialPtr mMaterial;
    vl::HlmsTerra* mHlms = nullptr;                      // linked with, not owned
    AxisAlignedBox mBounds;
    std::vector<int8_t> mBlendLayers;
    std::unique_ptr<TerraGpu> mGpu;                      // textures and the shared strip
};
}  // namespace Ogre
