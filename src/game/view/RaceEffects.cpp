#include "game/view/RaceEffects.h"
#include "OgreCommon/MiscUtils.h"
#include "game/view/EsmFilters.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/scene/SceneItems.h"
#include "render/HlmsPbs.h"
#include "render/Views.h"
#include "render/WaterFluids.h"
#include <OgreCamera.h>
#include <OgreException.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <cassert>

vl::render::ShadowSettings ShadowSettingsOf(const Settings& s)
{
    vl::render::ShadowSettings o;
    o.type = s.shadow_type;
    o.sizeIndex = s.shadow_size;
    o.count = s.shadow_count;
    o.dist = s.shadow_dist;
    o.filter = s.shadow_filter;
    o.carLights = s.li_car;
    return o;
}

vl::render::CubeSettings CubeSettingsOf(const Settings& s)
{
    vl::render::CubeSettings o;
    o.sizeIndex = s.refl_size;
    o.skipFrames = s.refl_skip;
    o.facesOnce = s.refl_faces;
    o.dist = s.refl_dist;
    o.lod = s.refl_lod;
    o.ibl = s.refl_ibl;
    return o;
}

RaceEffects::RaceEffects(Ogre::SceneManager* s, Ogre::RenderWindow* w, vl::render::HlmsPbs* p)
    : sm(s), window(w), pbs(p), shadows(s, p)
{
    assert(sm && window);
}

RaceEffects::~RaceEffects() { BeforeViewsGo(); }

void RaceEffects::Hook(vl::render::Views& v, const Settings& s)
{
    views = &v;
    set = &s;
    // Shadow nodes are made once per run: later changes apply after a restart.
    v.onSetupShadows = [this](const vl::render::ViewOptions&) {
        const vl::render::ShadowSettings s = ShadowSettingsOf(*set);
        if (s.type == 2 && !shadows.NodesBuilt()) SetupEsmFilters();  // the maps' blurs first
        shadows.SetupNodes(s);
    };
    v.onCreateCubemap = [this](vl::render::Views& vs) {
        if (!cube) cube = std::make_unique<vl::render::CubeReflect>(sm, pbs);
        cube->Create(CubeSettingsOf(*set), &vs);
    };
}

void RaceEffects::ApplyShadowFilter()
{
    if (set) shadows.ApplyFilter(ShadowSettingsOf(*set));
}

void RaceEffects::CreateCubeReflect()
{
    if (!views || !set) return;
    if (!cube) cube = std::make_unique<vl::render::CubeReflect>(sm, pbs);
    // The views keep the cubemap's workspace record from their rebuild: only a first one is added.
    bool listed = false;
    for (const auto& w : views->Workspaces()) listed = listed || w->definition == "ZA3_ReflCubemap";
    cube->Create(CubeSettingsOf(*set), listed ? nullptr : views);
}

bool RaceEffects::SetReflectCamera(float farClip, float lodBias)
{
    if (!cube || !sm->hasCamera("CubemapCam")) return false;
    Ogre::Camera* c = sm->getCamera("CubemapCam");
    c->setFarClipDistance(farClip);
    c->setLodBias(lodBias);
    return true;
}

void RaceEffects::AfterViews(vl::render::Views& v)
{
    // Made ready whether SSAO is on or not, so that the option can be switched at once.
    if (!set) return;
    ssao.Create(v.MainCamera(), window, set->ssao_radius, set->ssao_scale);
    if (ssao.Ready())
        try
        {
            for (const char* blur : {"SSAO/BlurH", "SSAO/BlurV"}) // no log-space constant: K 0
                MiscUtils::SetGaussianMaterialParams(blur, SsaoBlurRadius, SsaoBlurDeviation, 0);
        }
        catch (const Ogre::Exception& e)
        {
            LogO("!SSAO: the blurs keep no kernel: " + e.getDescription()); // they pass the occlusion unblurred
        }
    if (!set->ssao || !ssao.Ready()) return;
    std::vector<Ogre::Viewport*> vps;
    for (const auto& w : v.Workspaces())
        if (w->viewport) vps.push_back(w->viewport);
    if (!ssaoChain) ssaoChain = std::make_unique<vl::render::SsaoChain>();
    // What every view sees: no view's own objects, no GUI geometry.
    ssaoChain->Attach(vps, vl::render::ViewVisibilityMask(0) & ~vl::render::ViewVisibilityFlag(0));
}

void RaceEffects::BeforeViewsGo()
{
    DestroyWater();
    ssaoChain.reset(); // it leaves the compositors and the material manager while they are there
    cube.reset();
    views = nullptr;
}

void RaceEffects::CreateWater(const std::vector<vl::FluidBox>& boxes, const vl::FluidsXml* table)
{
    if (!set) return;
    DestroyWater();
    water = std::make_unique<WaterFluids>(sm, *set, views, pbs);
    water->CreateRTT(boxes);
    water->CreateFluids(boxes, table);
}

void RaceEffects::DestroyWater()
{
    if (!water) return;
    water->DestroyFluids();
    water->DestroyRTT();
    water.reset();
}

void RaceEffects::PlaceCube(const Ogre::Vector3& p)
{
    if (cube) cube->SetPosition(p.x, p.y, p.z);
}

void RaceEffects::Update()
{
    if (!views || !set) return;
    Ogre::Camera* cam = views->MainCamera();
    if (cube) cube->Update();
    if (set->ssao) ssao.Update(cam, set->ssao_radius, set->ssao_scale);
}
