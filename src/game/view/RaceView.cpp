/*
 * Owns the per-player views and the helpers that hang on them: the effects, the tree and road
 * listeners and the detail log. Create builds the views and registers the helpers, Rebuild remakes
 * the workspaces on the same objects, and Destroy takes the views down but keeps effects and
 * listeners for the next Create. Most other calls do nothing, or return null or 0, while no views
 * exist.
 */
#include "game/view/RaceView.h"
#include "game/view/GameViews.h"
#include "game/view/RaceEffects.h"
#include <MyGUI_OgrePlatform.h>
#include <OgreRenderWindow.h>
#include <cassert>

RaceView::RaceView() = default;
// Defined here because the header only forward-declares RaceEffects, and unique_ptr needs the full
// type to delete it.
RaceView::~RaceView() = default;

void RaceView::Create(Ogre::SceneManager* sm, Ogre::RenderWindow* window, const Settings& s, MyGUI::OgrePlatform* gui,
                      vl::render::HlmsPbs* pbs)
{
    assert(sm && window);
    if (views) return;
    if (!effects) effects = std::make_unique<RaceEffects>(sm, window, pbs);
    views = std::make_unique<vl::render::Views>(sm, window);
    if (vegetReach) views->AddListener(vegetReach.get());
    if (roadReach) views->AddListener(roadReach.get());
    detail = std::make_unique<ViewDetail>(window, *views, roadReach.get());
    // The hooks must be in place before the workspaces are made, since that rebuild sets up
    // shadows and the cubemap through them; AfterViews then needs the finished main camera and
    // viewports.
    effects->Hook(*views, s);
    CreateGameWorkspaces(*views, s, false, gui);
    effects->AfterViews(*views);
}

void RaceView::Rebuild(const Settings& s, MyGUI::OgrePlatform* gui)
{
    assert(views && effects);
    CreateGameWorkspaces(*views, s, false, gui);
    effects->AfterViews(*views);
}

void RaceView::Destroy(MyGUI::OgrePlatform* gui)
{
    if (!views) return;
    // Water and cubemap go while the views still exist. The detail log follows, as it holds a
    // reference to them.
    if (effects) effects->BeforeViewsGo();
    detail.reset();
    views.reset();
    // Back to the first viewport when one is left: with none MyGUI logs an error, and the next views set theirs.
    MyGUI::OgreRenderManager* rm = gui ? gui->getRenderManagerPtr() : nullptr;
    if (rm && rm->getRenderWindow() && rm->getRenderWindow()->getNumViewports() > 0) rm->setActiveViewport(0);
}

void RaceView::SetTreeBatches(VegetReach::Batches batches)
{
    // Unregistered first, because the assignment below deletes the old listener.
    if (views && vegetReach) views->RemoveListener(vegetReach.get());
    vegetReach = std::make_unique<VegetReach>(std::move(batches));
    if (views) views->AddListener(vegetReach.get());
}

void RaceView::SetRoads(RoadReach::Roads roads, std::function<float()> bias)
{
    if (views && roadReach) views->RemoveListener(roadReach.get());
    roadReach = std::make_unique<RoadReach>(std::move(roads), std::move(bias));
    if (views) views->AddListener(roadReach.get());
    // The detail log keeps a raw pointer to the old roads, so it gets the new one too.
    if (detail) detail->SetRoads(roadReach.get());
}

void RaceView::LogDetail(Ogre::Terra* terrain, const Grass* grass, const std::vector<Ogre::Entity*>* trees)
{
    if (detail) detail->Arm(terrain, grass, trees);
}

void RaceView::Update()
{
    // the reflection cube draws before the views, around the first car
    if (views && roadReach) roadReach->Apply(views->MainCamera(), 1.f);
    if (views && effects) effects->Update();
}

void RaceView::CreateWater(const std::vector<vl::FluidBox>& boxes, const vl::FluidsXml* table)
{
    if (views && effects) effects->CreateWater(boxes, table);
}

void RaceView::DestroyWater()
{
    if (effects) effects->DestroyWater();
}

vl::render::CameraRec* RaceView::Camera(int player) { return views ? views->ViewCamera(player) : nullptr; }

Ogre::Viewport* RaceView::Viewport(int player)
{
    if (!views) return nullptr;
    int view = 0;
    for (const auto& w : views->Workspaces())
        if (w->viewport && view++ == player) return w->viewport;
    return nullptr;
}

int RaceView::ViewCount() const { return views ? int(views->ViewCameras().size()) : 0; }
