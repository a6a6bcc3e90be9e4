#pragma once
#include "common/grid/Grid.h"
#include "common/scene/AtmoValues.h"
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class Entity;
class Image;
class Light;
class MovableObject;
class ManualObject;
class ParticleSystem;
class SceneManager;
class SceneNode;
class Terra;
} // namespace Ogre
namespace vl
{
class DataSets;
class TerrainSetup;
class Scene;
struct SceneEmitter;
struct VegetLayer;
struct CollisionDef;
struct PVeget;
} // namespace vl
class btCollisionShape;
class btCollisionObject;
class BulletWorldOffset;
class Grass;
class PaceNotes;
class RoadCamera;
class RoadTerrain;
class SceneHost;
class SplineRoad;
class WaterFluids;
struct VegetPlace;
namespace treebatch
{
class Reloader;
}

// What the program asks of the terrains the scene builds; the game leaves both off.
struct TerrainSwitches
{
    bool allHorizons = false;  // horizons past graph_detail.horizons built too (an author edits them all)
    bool blendmapTest = false; // terrains made from now on start in the blend weights view
};

// Owner of everything built for the loaded track. Content is made and torn down by
// create/destroy pairs; the program's teardown runs the destroys before the destructor.
// Terrain operations are defined with the terrain code, the rest with the scene content.
class SceneContainer
{
public:
    static constexpr int kViews = 6, kDomes = 3, kWeather = 2;

    SceneContainer(SceneHost* app, const TerrainSwitches& terrainSwitches);
    ~SceneContainer();
    SceneContainer(const SceneContainer&) = delete;
    SceneContainer& operator=(const SceneContainer&) = delete;

    SceneHost* app = nullptr;           // not owned
    std::unique_ptr<vl::Scene> scn;     // the scene description
    std::unique_ptr<vl::DataSets> data; // tables loaded at start

    // Sky, sun, atmosphere, weather
    std::array<std::string, kDomes> skyMeshName;
    std::array<Ogre::Entity*, kDomes> skyItem{};
    std::array<Ogre::SceneNode*, kDomes> skyNode{};
    Ogre::ManualObject* skyManual = nullptr; // source of the dome meshes
    Ogre::Light* sun = nullptr;
    Ogre::SceneNode* sunNode = nullptr;
    std::unique_ptr<AtmoValues> atmo; // shader-side fog and wind values, null without sky
    // Weather of each view, by slot: each falls around its own view's camera and shows
    // only there. One view (and the editor) has view 0's alone, shared by every camera.
    std::array<std::array<Ogre::ParticleSystem*, kWeather>, kViews> weather{};
    std::array<std::array<Ogre::SceneNode*, kWeather>, kViews> weatherNode{};
    int weatherViews = 1;

    WaterFluids* water = nullptr; // water renderer, owned by the render code

    // Roads
    int roadIdx = 0;
    std::vector<SplineRoad*> roads; // made by the road loading stage
    SplineRoad* road = nullptr;     // the current road
    Grid grid;
    std::array<SplineRoad*, kViews> trail{}; // ghost trail of each view, owned
    std::array<PaceNotes*, kViews> pace{};   // owned

    // Terrains: built and freed by the terrain code
    std::vector<Ogre::Terra*> terrains;   // one per TerrainData of the scene
    Ogre::Terra* ter = nullptr;           // main terrain, null when none
    const RoadTerrain* roadTer = nullptr; // the terrains as roads query them
    vl::TerrainSetup* terSetup = nullptr; // owned by the terrain code, freed by DestroyTerrains
    int editedTerrain = -1;               // the editor's terrain built from its working copy, -1 none
    TerrainSwitches terrainSwitches;      // read by each terrain build

    // Vegetation
    std::unique_ptr<Ogre::Image> imgRoad; // road density, square
    int imgRoadSize = 0;
    int vegetCount = 0;
    // Trees and bushes drawn in batches: each item holds the instances of one square of
    // the ground that share a view distance, one draw per material.
    std::vector<Ogre::Entity*> vegetItems;
    std::vector<Ogre::SceneNode*> vegetNodes;
    std::vector<std::string> vegetMeshes; // the items' meshes, removed with them
    std::unique_ptr<treebatch::Reloader> treeReloader; // their loader: makes them again when reloaded
    std::vector<btCollisionObject*> vegetBodies; // owned; removed before a rebuild
    std::vector<btCollisionShape*> vegetShapes;  // owned

    std::unique_ptr<Grass> grass;

    // Placed objects: what their collision is made of, owned until the object is destroyed.
    // Each dynamic body has its own importer, so that one object can go alone.
    std::map<const btCollisionObject*, std::unique_ptr<BulletWorldOffset>> objBodies;
    std::vector<btCollisionShape*> objShapes; // triangle meshes of static objects
    unsigned objNames = 0;                    // item names "oE" + this counter, never reused

    // Terrains (terrain code)
    void CreateTerrains(bool bullet = true);
    void CreateBulletTerrains();
    void DestroyBulletTerrains(); // before the heights they read are moved or freed
    void DestroyTerrains();
    void UpdateTerrainLod(); // the created terrains follow graph_detail.ter_lod and horiz_lod
    float TerrainHeight(float x, float z) const; // render axes

    // Roads, trails, pace notes
    void DestroyRoads();
    void DestroyTrail(int i);
    void DestroyTrails();
    void DestroyPace();
    void CreateTrail(const RoadCamera* camera, int i, bool hide);
    // The racing line of view i from the reference lap of track (a plain name), either way round.
    void CreateTrailOf(const RoadCamera* camera, int i, const std::string& track, bool reversed, bool visible);

    // Sky, sun, fog, weather
    void CreateSky();
    void CreateSun();
    void CreateSkyDomes(const std::string& material, float yawDeg);
    void UpdateSkyScale();
    void CreateWeather();
    // Weather for that many player views (1 to kViews): a new count makes the weather
    // built so far again, with the flags that count gives.
    void SetWeatherViews(int views);
    void UpdateFog(bool on = false, bool off = false);
    void UpdateSun(float dt);
    // Moves view `view`'s weather ahead of its camera.
    void UpdateWeather(const Ogre::Camera* camera, int view, float invDt, float emitMul = 1.f);
    void DestroySky();

    // Particle emitters
    void CreateEmitters(bool force); // force: even when the owner's emitter switch is off
    void UpdateEmitter(vl::SceneEmitter& e);
    void DestroyEmitters(bool clear);

    // Placed objects, gems and fields; every collision object is removed and freed here,
    // before the physics world is cleared.
    void CreateObjects();
    void DestroyObjects(bool clear);
    bool CreateObject(size_t i);  // one object of the list, when not built yet; false: not built
    void DestroyObject(size_t i); // its item, node and collision; the record stays
    int ObjectOfItem(const Ogre::MovableObject* item) const; // index, -1 none
    void ResetObjects();                    // simulation thread, at a restart
    void CreateCollectibles(int groupMask); // groupMask: bits of the played collection
    bool CreateCollectible(int i, int groupMask);
    void DestroyCollectible(size_t i); // its looks and trigger; the record stays
    void DestroyCollectibles(bool clear);
    void ResetCollectibles(int groupMask);
    int CollectiblesTotal() const { return collectiblesTotal; }
    void CreateFields();
    void CreateField(int i);
    void DestroyField(size_t i); // its looks and trigger; the record stays
    void DestroyFields(bool clear);

    // Vegetation
    void LoadRoadDens();
    void DestroyRoadDens();
    void CreateTrees();
    void DestroyTrees();
    void AddTreeCollision(const VegetPlace& p, const vl::PVeget& preset, const vl::VegetLayer& layer,
                          const vl::CollisionDef* def, int& shapes);

    // All the track put into the scene, before the physics world is cleared (the roads
    // free their own collision); pace notes and trails too when asked, the sky with a scene manager.
    void DestroyTrackContent(bool paceAndTrails, bool sky);

private:
    bool BuildObject(size_t i, bool meshExists, bool hasPhysicsFile);
    void DestroyWeather(); // every view's weather
    int collectiblesTotal = 0;
};
