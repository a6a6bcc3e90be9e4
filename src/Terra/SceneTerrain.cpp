// The scene container's terrain operations: its terrains come from the
// scene's terrain records through one TerrainSetup.
#include "Hlms/HlmsTerra.h"
#include "Terra.h"
#include "TerrainSetup.h"
#include "common/settings/GameSetup.h"
#include "common/log/Log.h"
#include "common/settings/SettingsCom.h"
#include "common/PathManager.h"
#include "common/data/DataSets.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/CubeReflect.h"
#include <OgreTextureManager.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>

namespace
{
// Without a host the defaults of TerrainOptions stay. drive_horiz comes from host->Played(), the
// rest from host->Com().
vl::TerrainOptions OptionsOf(const SceneHost* host)
{
    vl::TerrainOptions o;
    if (!host) return o;
    const SettingsCom& s = host->Com();
    o.horizons = s.horizons, o.terLod = s.ter_lod, o.horizLod = s.horiz_lod;
    o.terTripl = s.ter_tripl, o.triplHoriz = s.tripl_horiz;
    o.driveHoriz = host->Played().drive_horiz;
    o.texFilter = s.tex_filter, o.anisotropy = s.anisotropy;
    return o;
}
}  // namespace

void SceneContainer::CreateTerrains(bool loadHeightmaps)
{
    // Drops the previous setup first, so a second call rebuilds instead of leaking it. With no
    // scene the container is then left without terrains.
    DestroyTerrains();
    if (!scn) return;
    Ogre::SceneManager* sm = app ? app->SceneMgr() : nullptr;
    vl::TerrainOptions opt = OptionsOf(app);
    opt.allHorizons = terrainSwitches.allHorizons;
    // Owned by this container through a raw pointer and deleted in DestroyTerrains(). Without an
    // app the scene manager is null.
    terSetup = new vl::TerrainSetup(scn->tds, opt, sm, nullptr);
    terSetup->blendmapTest = terrainSwitches.blendmapTest;
    if (app) terSetup->SetTrackDir(app->TrackDir());
    if (app) terSetup->SetPbs(app->LitMaterials());
    if (app) terSetup->SetHlms(app->TerrainMaterials());
    vl::TerraLayerInputs in;
    in.texDir = PathManager::DataDir + "/textures/terrain/";
    in.presets = data ? data->presets.get() : nullptr;
    in.opt = OptionsOf(app);
    // The game's reflection cubemap, when its views made one (the editor has none).
    if (Ogre::TextureManager::getSingletonPtr() &&
        Ogre::TextureManager::getSingleton().resourceExists(vl::render::CubeReflect::TextureName, Ogre::RGN_DEFAULT))
        in.reflection = vl::render::CubeReflect::TextureName;
    // The inputs, the edited terrain and the setters above are all handed over before
    // CreateTerrains() runs on them.
    terSetup->SetLayerInputs(in);
    terSetup->editedTerrain = editedTerrain;
    terSetup->CreateTerrains(loadHeightmaps);
    terrains = terSetup->Terrains();
    ter = terSetup->MainTerrain();
    // roadTer is the setup itself under another pointer, not a second owner, so it must be cleared
    // whenever terSetup is deleted.
    roadTer = terSetup;
}

void SceneContainer::CreateBulletTerrains()
{
    btDynamicsWorld* world = app ? app->Physics() : nullptr;
    // Needs CreateTerrains() to have run and a physics world; otherwise nothing is made and
    // nothing is reported.
    if (!terSetup || !world) return;
    terSetup->CreateBulletTerrains(*world);
}

void SceneContainer::DestroyBulletTerrains()
{
    if (terSetup) terSetup->DestroyBulletTerrains();
}

void SceneContainer::DestroyTerrains()
{
    // Leaves the pointers null and the list empty, so a repeated call, such as the one at the
    // start of CreateTerrains(), finds nothing to delete.
    if (terSetup) terSetup->DestroyTerrains();
    delete terSetup;  // with its collision, before the physics world clears
    terSetup = nullptr;
    terrains.clear();
    ter = nullptr;
    roadTer = nullptr;
}

void SceneContainer::UpdateTerrainLod()
{
    if (!terSetup || !app) return;
    // The settings are read again on each call, so a changed detail level takes effect without
    // rebuilding the terrains. It is set before the update that uses it.
    const vl::TerrainOptions o = OptionsOf(app);
    terSetup->SetLod(o.terLod, o.horizLod);
    terSetup->UpdateTerrainLod();
}

float SceneContainer::TerrainHeight(float x, float z) const
{
    // 0 also stands for no terrain; a caller cannot tell it from ground at height 0.
    return terSetup ? terSetup->TerrainHeight(x, z) : 0.f;
}
