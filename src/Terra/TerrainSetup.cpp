/*
 * Builds the drawn and height-queried terrain objects from the track's terrain records, and takes
 * them down again. Creation fills a record's heights, syncs the collision shapes, then makes the
 * object, its material and its scene node. The record index ties everything together: objects,
 * blend test flags and material names share it, and a null entry marks a terrain that was not
 * built. The terrain built while no main one exists becomes the main terrain, which feeds the
 * shadow listener and SampleHeight. Track folder, material system and lit materials have to be set
 * before creation, because they are read during it.
 */
#include "TerrainSetup.h"
#include "HeightmapFile.h"
#include "Hlms/HlmsTerra.h"
#include "Hlms/TerraMaterial.h"
#include "Terra.h"
#include "TerraTuning.h"
#include "common/log/Log.h"
#include "common/scene/TerrainData.h"
#include "render/HlmsPbs.h"
#include "render/RenderQueue.h"
#include <OgreMaterialManager.h>
#include <filesystem>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>

namespace vl
{
namespace
{
// The renderer's device name; software GL is told by it (terrain tuning).
std::string DeviceName()
{
    // Any link of this chain may be missing, for example without a started renderer; the name is
    // then empty.
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    const Ogre::RenderSystem* rs = root ? root->getRenderSystem() : nullptr;
    const Ogre::RenderSystemCapabilities* caps = rs ? rs->getCapabilities() : nullptr;
    return caps ? caps->getDeviceName() : std::string();
}

using Clock = std::chrono::steady_clock;
// Whole milliseconds padded to three places so the log columns line up: 7.4 becomes "  7".
std::string Ms(Clock::time_point since)
{
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3.0f", ms);
    return buf;
}
}  // namespace

// The records are held by reference and must outlive this object. The options are copied, so a
// later change of the detail levels arrives only through SetLod.
TerrainSetup::TerrainSetup(std::vector<TerrainData>& records, const TerrainOptions& opt,
                           Ogre::SceneManager* sceneManager, Ogre::Camera* camera)
    : records(records), opt(opt), sceneManager(sceneManager), camera(camera)
{
}

// Runs while the members still exist. The scene manager, material system and lit materials are
// used during this teardown without being owned, so they have to be alive here.
TerrainSetup::~TerrainSetup() { DestroyTerrains(); }

void TerrainSetup::CreateBulletTerrains(PhysicsWorld& world)
{
    // The assignment destroys any earlier collision object before Create adds the shapes for the
    // current records.
    collision = std::make_unique<TerrainCollision>(world, opt);
    collision->Create(records);
}

void TerrainSetup::CreateBulletTerrains(btCollisionWorld& world)
{
    collision = std::make_unique<TerrainCollision>(world, opt);
    collision->Create(records);
}

void TerrainSetup::ForgetBulletTerrains()
{
    // Forget has to come before reset: the world has already freed the shapes, and the collision
    // object must know that when it is destroyed.
    if (collision) collision->Forget();
    collision.reset();
}

std::string TerrainSetup::HeightmapFileName(int k, bool edited) const
{
    return vl::HeightmapFileName(trackDir, k, edited);
}

// After the road, cars, rocks and trunks that cover it, before the road's blended
// edges; each horizon after the ground nearer to it.
uint8_t TerrainSetup::RenderQueueFor(int horizon)
{
    // The clamp limits the group to 71, 72 or 73 before the conversion: horizon 1 gives 72,
    // horizon 5 gives 73 and -1 gives 71.
    return vl::render::RenderQueue(uint8_t(71 + std::clamp(horizon, 0, 2)));
}

// Ascending order matters: starting from an empty set, the first record within the horizon limit
// becomes the main terrain.
void TerrainSetup::CreateTerrains(bool loadHeightmaps)
{
    for (size_t k = 0; k < records.size(); ++k) CreateTerrain(int(k), loadHeightmaps);
}

void TerrainSetup::CreateTerrain(int k, bool loadHeightmaps)
{
    assert(k >= 0 && size_t(k) < records.size());
    // Started before the heights are read, so the "Ter" time logged at the end includes the "Hmap"
    // time.
    const auto all = Clock::now();
    TerrainData& td = records[size_t(k)];
    // Terrain k stays at index k, a horizon left out as a hole, so the
    // editor's and the scene's numbers name the same terrain.
    if (terrains.size() <= size_t(k)) terrains.resize(size_t(k) + 1, nullptr);
    // The slot already exists at this point, so a skipped horizon keeps its null entry and later
    // terrains keep their numbers.
    if (td.iHorizon > opt.horizons && !opt.allHorizons) return;

    const auto hmap = Clock::now();
    // Without loading, the heights already in the record are reused, except for the current
    // terrain, which is read again.
    if (loadHeightmaps || k == currentTerrain)
    {
        const std::string work = HeightmapFileName(k, true);
        std::error_code ec;
        // The working copy is used only for the edited terrain and only when its file exists. The
        // error code form of exists returns false on a file system error instead of throwing, so
        // the normal heightmap is read then.
        const bool edited = k == editedTerrain && std::filesystem::exists(work, ec);
        ReadHeightmap(edited ? work : HeightmapFileName(k, false), td);
    }
    // A size mismatch flattens the whole map, not just the missing part. With iTerSize 513 the
    // record needs 263169 heights.
    if (td.hfHeight.size() < size_t(td.iTerSize) * size_t(td.iTerSize))  // never loaded: flat
        td.hfHeight.assign(size_t(td.iTerSize) * size_t(td.iTerSize), 0.f);
    if (collision) collision->Sync(records);  // it read the old heights in place
    LogO(":::* Time ter-" + std::to_string(k + 1) + " Hmap: " + Ms(hmap) + " ms");

    CreateTerrainObject(k);
    UpdateTerrainLod();
    LogO(":::* Time ter-" + std::to_string(k + 1) + " Ter: " + Ms(all) + " ms");
}

void TerrainSetup::CreateTerrainObject(int k)
{
    const TerrainData& td = records[size_t(k)];
    const std::string mtrName = "ZA3_TerraMtr" + std::to_string(k);
    TerraDatablockDesc desc;
    if (sceneManager && !materialMaker)
    {
        LogO("C--T Terrain create mat " + std::to_string(k));
        desc = LayerDesc(k, blendmapTest);
    }
    LogO("---T Terrain create " + std::to_string(k) + "  n " + std::to_string(k));
    auto* terra = new Ogre::Terra(uint32_t(k), &td, sceneManager, RenderQueueFor(td.iHorizon), camera, false);
    terra->mMaterialName = mtrName;
    terra->setCastShadows(false);
    // The slot holds the only owning pointer, so terrain k has to be destroyed before it is
    // created again.
    assert(!terrains[size_t(k)]);
    terrains[size_t(k)] = terra;
    if (blendTest.size() <= size_t(k)) blendTest.resize(size_t(k) + 1, false);
    blendTest[size_t(k)] = blendmapTest;
    if (!mainTerrain) mainTerrain = terra;

    LogO("---T Terrain Hmap load");
    // The side length is vertices times triangle size: 513 vertices at size 2 give 1026.
    const float n = float(td.iVertsX), t = td.fTriangleSize;
    terra->load(uint32_t(td.iVertsX), uint32_t(td.iVertsX), td.hfHeight, uint32_t(td.iTerSize),
                Ogre::Vector3(td.posX, 0.5f, td.posZ + td.ofsZ), Ogre::Vector3(n * t, 1.f, n * t), false, false);

    // The material comes after load because a material maker expects the terrain's maps to exist.
    // Without a scene manager the terrain gets no material and no node and only answers height
    // queries.
    if (sceneManager)
    {
        terra->setDatablock(materialMaker ? materialMaker(k, *terra) : MakeMaterial(k, desc, *terra), hlms);
        terra->mNode = sceneManager->getRootSceneNode()->createChildSceneNode();
        terra->mNode->attachObject(terra);
    }
    if (terra == mainTerrain && !pbsShadows)
    {
        LogO("---T Terrain shadows  Pbs + set Listener");
        pbsShadows = std::make_unique<PbsTerraShadows>();
        pbsShadows->setTerra(terra);
        if (pbs) pbs->SetListener(pbsShadows.get());
    }
    LogO("C--T Terrain created " + std::to_string(k));
}

TerraDatablockDesc TerrainSetup::LayerDesc(int k, bool test) const
{
    TerraDatablockDesc desc = MakeTerraLayerDesc(records[size_t(k)], k, layerInputs);
    // The blend map is named per terrain, so terrain 2 reads "BlendMapTex_2" and not another
    // terrain's weights.
    desc.textures[TerraDatablockDesc::DETAIL_WEIGHT].name = "BlendMapTex_" + std::to_string(k);
    desc.blendmapTest = test;
    return desc;
}

bool TerrainSetup::SetBlendmapTest(int k, bool on)
{
    if (k < 0 || size_t(k) >= terrains.size() || !terrains[size_t(k)] || !sceneManager || materialMaker)
        return false;
    // Already in the wanted state counts as success, and the material is not rebuilt.
    if (blendTest[size_t(k)] == on) return true;
    // The flag is a shader switch: the terrain gets its material again, built with it.
    Ogre::Terra& terra = *terrains[size_t(k)];
    terra.setDatablock(MakeMaterial(k, LayerDesc(k, on), terra), hlms);
    blendTest[size_t(k)] = on;
    LogO("C--T Terrain " + std::to_string(k + 1) + " blend map test " + (on ? "on" : "off"));
    return true;
}

Ogre::MaterialPtr TerrainSetup::MakeMaterial(int k, const TerraDatablockDesc& desc, Ogre::Terra& terra)
{
    // This must be the same name CreateTerrainObject stores in the terrain, since DestroyTerrain
    // removes the material by that stored name.
    const std::string name = "ZA3_TerraMtr" + std::to_string(k);
    if (hlms) return hlms->CreateTerraDatablock(name, desc, terra, "General");
    return CreateTerraMaterial(name, desc, terra, "General");
}

// Every built terrain is updated, not just the newest, so calling this after SetLod applies the
// new levels without a rebuild.
void TerrainSetup::UpdateTerrainLod()
{
    for (size_t i = 0; i < terrains.size() && i < records.size(); ++i)
        if (terrains[i])
        {
            // A larger option lowers the maximum level: terLod 2 gives 4 on horizon 0, while
            // farther horizons use horizLod.
            terrains[i]->mMaxLodLevel = 6 - (records[i].iHorizon > 0 ? opt.horizLod : opt.terLod);
            // A negative bias option means automatic: the tuning picks a value from the device
            // name.
            terrains[i]->mLodBias =
                opt.lodBias >= 0 ? uint32_t(opt.lodBias) : TerraTuning::Get().LodBiasFor(DeviceName());
        }
}

// The heights stay in the records, so CreateTerrains(false) can build the terrains again from
// them.
void TerrainSetup::DestroyTerrains()
{
    for (size_t k = 0; k < terrains.size(); ++k) DestroyTerrain(k);
    terrains.clear();
    blendTest.clear();
    mainTerrain = nullptr;
}

// Empties the slot but keeps it, so the other terrains' indices do not move. An empty slot is
// accepted and left alone.
void TerrainSetup::DestroyTerrain(size_t k)
{
    assert(k < terrains.size());
    Ogre::Terra* terra = terrains[k];
    if (!terra) return;
    LogO("D--T destroy Terrain " + std::to_string(k + 1));
    if (terra->mNode && sceneManager)
    {
        terra->mNode->detachObject(terra);
        sceneManager->destroySceneNode(terra->mNode);
        terra->mNode = nullptr;
    }
    if (terra == mainTerrain && pbsShadows)
    {
        LogO("D--T Terrain shadows  Pbs - unset Listener");
        // The listener is cleared before the shadows are freed, or the lit materials would keep a
        // dangling pointer. A listener set by someone else stays.
        if (pbs && pbs->GetListener() == pbsShadows.get()) pbs->SetListener(nullptr);
        pbsShadows.reset();
    }
    // Copied because the terrain is deleted before its material is removed by name.
    const std::string mtrName = terra->mMaterialName;
    if (terra == mainTerrain) mainTerrain = nullptr;
    delete terra;
    terrains[k] = nullptr;
    if (mtrName.empty() || !sceneManager) return;
    LogO("D--T Terrain dest mat " + std::to_string(k));
    try
    {
        if (hlms) hlms->DestroyTerraDatablock(mtrName, "General");
        else Ogre::MaterialManager::getSingleton().remove(mtrName, "General");
    }
    catch (const Ogre::Exception&)  // a material that can't go is left
    {
    }
}

bool TerrainSetup::TerrainHeightAt(Ogre::Vector3& p) const
{
    for (const Ogre::Terra* t : terrains)
    {
        // Each terrain samples into a copy, which keeps p unchanged on a miss. Where terrains
        // overlap, the lowest index wins.
        Ogre::Vector3 q = p;
        if (t && t->sampleHeight(q))
        {
            p.y = q.y;
            return true;
        }
    }
    return false;
}

float TerrainSetup::TerrainHeight(float x, float z) const
{
    Ogre::Vector3 p(x, 0.f, z);
    return TerrainHeightAt(p) ? p.y : 0.f;
}

// Off every terrain the point's own height comes back, because TerrainHeightAt leaves it alone: y
// 12 returns 12.
float TerrainSetup::HeightAt(const Ogre::Vector3& p) const
{
    Ogre::Vector3 q = p;
    TerrainHeightAt(q);
    return q.y;
}

// Asks the main terrain only, unlike the other queries, and leaves h untouched on failure.
bool TerrainSetup::SampleHeight(float x, float z, float& h) const
{
    Ogre::Vector3 p(x, 0.f, z);
    if (!mainTerrain || !mainTerrain->sampleHeight(p)) return false;
    h = p.y;
    return true;
}
}  // namespace vl
