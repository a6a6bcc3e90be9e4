#pragma once
#include "Hlms/PbsTerraShadows.h"
#include "TerraLayerMaterial.h"
#include "TerrainCollision.h"
#include "common/road/RoadTerrain.h"
#include <OgreMaterial.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class SceneManager;
class Terra;
}  // namespace Ogre
namespace vl
{
class TerrainData;
class HlmsTerra;
namespace render
{
class HlmsPbs;
}

// The terrains of the loaded track, built from the scene's terrain records:
// heightmaps, terrain objects and the height queries over all of them.
// The scene container owns one and forwards its terrain operations to it.
class TerrainSetup : public RoadTerrain
{
public:
    // Builds terrain k's material; the terrain is loaded (its maps exist).
    using MaterialMaker = std::function<Ogre::MaterialPtr(int k, Ogre::Terra& terra)>;

    // sceneManager null: heights and queries only, nothing drawn.
    TerrainSetup(std::vector<TerrainData>& records, const TerrainOptions& opt, Ogre::SceneManager* sceneManager,
                 Ogre::Camera* camera);
    ~TerrainSetup() override;
    TerrainSetup(const TerrainSetup&) = delete;
    TerrainSetup& operator=(const TerrainSetup&) = delete;

    void SetTrackDir(const std::string& dir) { trackDir = dir; }
    // Without a maker, materials come from the layers and the presets.
    void SetMaterialMaker(MaterialMaker m) { materialMaker = std::move(m); }
    void SetLayerInputs(const TerraLayerInputs& in) { layerInputs = in; }
    void SetHlms(HlmsTerra* h) { hlms = h; }  // null: materials made without a system
    // The lit materials that receive the main terrain's shadow map; null: none.
    void SetPbs(render::HlmsPbs* p) { pbs = p; }

    std::string HeightmapFileName(int k, bool edited) const;
    void CreateTerrains(bool loadHeightmaps);
    void CreateTerrain(int k, bool loadHeightmaps);
    void UpdateTerrainLod();
    // graph_detail.ter_lod and horiz_lod changed since the terrains were made.
    void SetLod(int terLod, int horizLod) { opt.terLod = terLod, opt.horizLod = horizLod; }
    // Heightfields and borders of all records; rebuilt with new heights.
    void CreateBulletTerrains(PhysicsWorld& world);
    void CreateBulletTerrains(btCollisionWorld& world);  // the shapes stay this object's
    void ForgetBulletTerrains();  // the physics world freed them (track end)
    void DestroyBulletTerrains() { collision.reset(); }  // out of the world, before heights change
    void DestroyTerrains();
    void DestroyTerrain(size_t k);

    float TerrainHeight(float x, float z) const;  // first terrain holding x, z; 0 when none
    bool TerrainHeightAt(Ogre::Vector3& p) const; // p.y set; false (untouched) when none

    // RoadTerrain
    float HeightAt(const Ogre::Vector3& p) const override;
    bool SampleHeight(float x, float z, float& h) const override;

    const std::vector<Ogre::Terra*>& Terrains() const { return terrains; }
    Ogre::Terra* MainTerrain() const { return mainTerrain; }
    // Lit materials' view of the main terrain's shadow map; null without one.
    const PbsTerraShadows* PbsShadows() const { return pbsShadows.get(); }
    int currentTerrain = -1;  // the editor's terrain; its heights are always read
    int editedTerrain = -1;   // the editor's terrain built from its working copy ("-new"), -1 none
    bool blendmapTest = false; // new terrains show their blend weights as colours (the editor)
    // Terrain k's material shows its blend weights (on) or its layers; false: no such
    // drawn terrain, or materials not made here.
    bool SetBlendmapTest(int k, bool on);
    bool BlendmapTest(int k) const { return k >= 0 && size_t(k) < blendTest.size() && blendTest[size_t(k)]; }

    static uint8_t RenderQueueFor(int horizon);

private:
    void CreateTerrainObject(int k);
    Ogre::MaterialPtr MakeMaterial(int k, const TerraDatablockDesc& desc, Ogre::Terra& terra);
    TerraDatablockDesc LayerDesc(int k, bool blendmapTest) const;

    std::vector<TerrainData>& records;      // the scene's, not owned
    TerrainOptions opt;
    Ogre::SceneManager* sceneManager;       // not owned, may be null
    Ogre::Camera* camera;                   // not owned, may be null
    std::string trackDir;
    MaterialMaker materialMaker;
    TerraLayerInputs layerInputs;
    HlmsTerra* hlms = nullptr;              // not owned
    render::HlmsPbs* pbs = nullptr;         // not owned
    std::unique_ptr<PbsTerraShadows> pbsShadows;
    std::unique_ptr<TerrainCollision> collision;
    std::vector<Ogre::Terra*> terrains;     // owned, index of the record; null: not drawn
    std::vector<bool> blendTest;            // per terrain: its material's blend map test
    Ogre::Terra* mainTerrain = nullptr;
};
}  // namespace vl
