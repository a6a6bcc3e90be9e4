/*
 * Makes and updates the sun, the fog, the atmosphere values that shaders read, and three sky domes
 * for the main, reflection and water views. CreateSky makes the sun and the atmosphere block
 * first, because UpdateFog does nothing unless both exist. UpdateSun takes the time passed and
 * refreshes light colours, wind, fluid fog and the points beside the car, while UpdateFog and
 * UpdateSkyScale apply changed settings. DestroySky frees the domes before their meshes and ends
 * with the sun.
 */
#include "SkyMath.h"
#include "common/road/SplineMath.h"
#include "common/log/Log.h"
#include "common/settings/GameSetup.h"
#include "common/settings/SettingsCom.h"
#include "common/data/DataSets.h"
#include "common/data/FluidsXml.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include "render/Views.h"
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <cassert>

namespace
{
const uint32_t kDomeFlags[SceneContainer::kDomes] = {vl::render::MainDomeFlag, vl::render::ReflectDomeFlag,
                                                     vl::render::WaterDomeFlag};
const uint8_t kSkyQueue = 5;                                          // drawn first, writes no depth
} // namespace

void SceneContainer::CreateSky()
{
    assert(app && app->SceneMgr());
    CreateSun();
    LogO("C--- create Atmosphere");
    atmo = std::make_unique<AtmoValues>();
    UpdateFog(false, false);
    CreateWeather();
    // Without its material a dome would show the fallback one: the fog and weather stay.
    if (!scn->skyMtr.empty() && Ogre::MaterialManager::getSingleton().resourceExists(scn->skyMtr))
        CreateSkyDomes(scn->skyMtr, scn->skyYaw);
    else
        LogO("Warning: sky material \"" + scn->skyMtr + "\" doesn't exist, no sky domes");
}

void SceneContainer::CreateSun()
{
    LogO("C--- create Sun");
    const SettingsCom& s = app->Com();
    sky::LightGrid g;
    // OGRE 1.12 has no clustered lights: the choice is only recorded.
    if (sky::LightGridFor(s.li_car, s.li_collection, s.li_grid_quality, g))
        LogO("Light grid: " + std::string(g.enabled ? "on " : "off ") + std::to_string(g.width) + "x" +
             std::to_string(g.height) + "x" + std::to_string(g.slices) + " lights " +
             std::to_string(g.lightsPerCell));
    Ogre::SceneManager* mgr = app->SceneMgr();
    sun = mgr->createLight();
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    sunNode = mgr->getRootSceneNode()->createChildSceneNode();
    sunNode->attachObject(sun);
    UpdateSun(0.f);
}

void SceneContainer::CreateSkyDomes(const std::string& material, float yawDeg)
{
    // The domes are made as a set, so the first item stands for the others. To change the material
    // they have to be destroyed first.
    if (skyItem[0]) return;
    LogO("C--- create SkyDomes");
    Ogre::SceneManager* mgr = app->SceneMgr();
    const sky::DomeMesh d = sky::BuildDome();
    if (!skyManual) skyManual = mgr->createManualObject();
    skyManual->clear();
    skyManual->begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST, "General");
    for (size_t i = 0; i < d.pos.size(); ++i)
    {
        skyManual->position(d.pos[i]);
        skyManual->normal(d.nrm[i]);
        skyManual->textureCoord(d.uv[i]);
    }
    // The bound i + 2 drops an incomplete last triple: 8 indices give two triangles and the last
    // two are ignored.
    for (size_t i = 0; i + 2 < d.idx.size(); i += 3)
        skyManual->triangle(d.idx[i], d.idx[i + 1], d.idx[i + 2]);
    skyManual->end();

    for (int i = 0; i < kDomes; ++i)
    {
        skyMeshName[i] = "skymesh" + std::to_string(i);
        // A mesh still registered under this name would make convertToMesh fail on the duplicate,
        // so it is removed first.
        if (Ogre::MeshManager::getSingleton().resourceExists(skyMeshName[i], "General"))
            Ogre::MeshManager::getSingleton().remove(skyMeshName[i], "General");
        skyManual->convertToMesh(skyMeshName[i], "General");
        skyItem[i] = mgr->createEntity(skyMeshName[i]);
        skyItem[i]->setCastShadows(false);
        skyItem[i]->setVisibilityFlags(kDomeFlags[i]);
        skyItem[i]->setRenderQueueGroup(vl::render::RenderQueue(kSkyQueue));
        skyNode[i] = mgr->getRootSceneNode()->createChildSceneNode();
        skyNode[i]->attachObject(skyItem[i]);
        skyNode[i]->setOrientation(Ogre::Quaternion(Ogre::Degree(-yawDeg), Ogre::Vector3::UNIT_Y));
    }
    UpdateSkyScale();
}

void SceneContainer::UpdateSkyScale()
{
    if (!app) return;
    const SettingsCom& s = app->Com();
    // The order has to match kDomeFlags, because the index ties a dome to its distance. A view
    // distance of 1000 gives the main dome a scale of 700.
    const float dist[kDomes] = {s.view_distance, s.refl_dist, s.water_dist};
    for (int i = 0; i < kDomes; ++i)
        if (skyNode[i]) skyNode[i]->setScale(Ogre::Vector3(dist[i] * 0.7f));
}

void SceneContainer::UpdateFog(bool on, bool off)
{
    if (!atmo || !sun) return;
    const vl::Scene& sc = *scn;
    // The off flag wins over on, and on wins over the host's switch. With both false, as CreateSky
    // passes them, the host's switch decides; with both true there is no fog.
    const bool enabled = !off && (on || app->FogSwitch());
    const sky::FogValues f =
        sky::FogFor(enabled, sc.fogEnd, sc.fogHeight, sc.fogHDensity, sc.fogHEnd, sc.fogHStart);
    atmo->fogStart = sc.fogStart;
    atmo->fogDensity = f.density;
    atmo->fogHeightParams = f.heightParams;
    atmo->fogColourH = sc.fogClrH.ToColourAlpha();
    atmo->fogColour = sc.fogClr.ToColourAlpha();
    atmo->fogColour2 = sc.fogClr2.ToColourAlpha();
    atmo->fogShape[0] = 0.25f;
    atmo->fogShape[1] = 0.1f;
    // Materials that are not ours read the scene manager's fog; the lit and terrain
    // shaders read these values through the program's atmosphere block.
    Ogre::SceneManager* mgr = app->SceneMgr();
    if (enabled)
        mgr->setFog(Ogre::FOG_LINEAR, atmo->fogColour, f.density, sc.fogStart, sc.fogEnd);
    else
        mgr->setFog(Ogre::FOG_NONE);
}

void SceneContainer::UpdateSun(float dt)
{
    if (!sun) return;
    const vl::Scene& sc = *scn;
    // The light's yaw is taken relative to the turn of the sky: ldYaw 100 with skyYaw 30 gives 70.
    // This keeps the sun tied to the domes, which CreateSkyDomes turns by the same skyYaw.
    const Ogre::Vector3 dir = DirFromAngles(sc.ldYaw - sc.skyYaw, -sc.ldPitch);
    sun->setDirection(dir);
    sunNode->_update(true, false);

    const SettingsCom& s = app->Com();
    const float bright = s.bright * 1.17f, contrast = s.contrast;
    // Contrast multiplies the direct light and divides the ambient, so raising it widens the gap:
    // going from 1 to 2 doubles the sun and halves the ambient.
    sun->setDiffuseColour(sc.lDiff.ToColour() * 2.2f * bright * contrast);
    sun->setSpecularColour(sc.lSpec.ToColour() * 0.75f * bright * contrast);
    // One ambient colour in this renderer: the upper hemisphere's.
    Ogre::ColourValue amb = sc.lAmb.ToColour() * 1.2f * bright / contrast;
    amb.a = 1.f;
    app->SceneMgr()->setAmbientLight(amb);

    if (!atmo) return;
    // A call with 0, as CreateSun makes, refreshes the light but leaves the wind time and the wind
    // settings as they were.
    if (dt > 0.f)
    {
        atmo->windTime += dt;
        atmo->windOfs = sc.windOfs;
        atmo->windAmp = sc.windAmp;
        atmo->windFreq = sc.windFreq;
        const float y = Ogre::Math::DegreesToRadians(sc.windYaw);
        atmo->windDir = {std::cos(y), -std::sin(y)};
    }

    SceneHost::CarInfo car;
    const bool hasCar = app->FirstCar(car);
    // There is one set of fluid fog values for the whole scene, so it follows the car only with a
    // single local player. With more, the block keeps what it had.
    if (hasCar && app->Played().local_players == 1)
    {
        const int fi = car.fluidIndex;
        const vl::FluidsXml* fx = data ? data->fluids.get() : nullptr;
        // The box index and the box's fluid id are both checked against their lists. A car with no
        // valid box or fluid gets the fixed values in the else branch.
        if (fi >= 0 && fi < static_cast<int>(sc.fluids.size()) && fx && sc.fluids[fi].id >= 0 &&
            sc.fluids[fi].id < static_cast<int>(fx->fls.size()))
        {
            const vl::FluidBox& fb = sc.fluids[fi];
            const vl::FluidParams& p = fx->fls[fb.id];
            // A box at height 10 and a fluidDepth of 2 give a first value of 12. The second is a
            // reciprocal, so a fogDens of 20 becomes 0.05, and the third grows by half the depth,
            // here by 1.
            atmo->fluidFogParams = {fb.pos.y + car.fluidDepth, 1.f / p.fogDens,
                                    p.fogDensH + car.fluidDepth * 0.5f, 0.f};
            atmo->fluidFogColour = p.fog;
        }
        else
        {
            atmo->fluidFogParams = {-1900.f, 0.05882353f, 0.15f, 0.f};
            atmo->fluidFogColour = Ogre::ColourValue(0.f, 0.f, 0.f, 0.f);
        }
    }
    // the points beside the car's body, for the shaders that bend around it
    if (hasCar)
    {
        atmo->carSide1 = {car.side1.x, car.side1.y, car.side1.z, 2.89f};
        atmo->carSide2 = {car.side2.x, car.side2.y, car.side2.z, 2.89f};
    }
    else
        atmo->carSide1 = atmo->carSide2 = {0.f, 0.f, 500.f, -1.f};
}

void SceneContainer::DestroySky()
{
    Ogre::SceneManager* mgr = app ? app->SceneMgr() : nullptr;
    if (!mgr) return;
    LogO("D--- destroy SkyDomes");
    for (int i = 0; i < kDomes; ++i)
    {
        if (skyNode[i]) mgr->destroySceneNode(skyNode[i]);
        if (skyItem[i]) mgr->destroyEntity(skyItem[i]);
        skyNode[i] = nullptr;
        skyItem[i] = nullptr;
        if (!skyMeshName[i].empty()) // after its item, which still holds it
        {
            Ogre::MeshManager::getSingleton().remove(skyMeshName[i], "General");
            skyMeshName[i].clear();
        }
    }
    if (skyManual) mgr->destroyManualObject(skyManual);
    skyManual = nullptr;
    LogO("D--- destroy Weather");
    DestroyWeather();
    LogO("D--- destroy Atmosphere");
    atmo.reset();
    if (sun) mgr->destroyLight(sun);
    if (sunNode) mgr->destroySceneNode(sunNode);
    // UpdateFog and UpdateSun return early when sun is null, so they may still be called between
    // DestroySky and the next CreateSky.
    sun = nullptr;
    sunNode = nullptr;
}
