// Frame time of the lit test scene at 1280 x 720 in one and in four player
// views, with and without sun shadows, and with shadows, a reflecting pool
// and fog together. Run under xvfb-run.
#include "RenderScene.h"
#include "common/settings/SettingsCom.h"
#include "common/data/FluidsXml.h"
#include "common/scene/SceneItems.h"
#include "render/Atmosphere.h"
#include "render/WaterFluids.h"
#include "render/HlmsPbs.h"
#include "render/Shadows.h"
#include "render/Views.h"
#include <benchmark/benchmark.h>

namespace
{
void Frames(benchmark::State& state)
{
    const int players = int(state.range(0));
    const bool shadows = state.range(1) != 0;
    RenderScene s(RenderScene::OutDir("bench"), 1280, 720);
    vl::render::Views views(s.sm, s.window);
    vl::render::ViewOptions o;
    o.players = players;
    o.viewDist = 5000.f;
    views.CreateWorkspaces(o);
    // Every view gets the same position and target, so the four-view case differs from the
    // one-view case by the number of views and not by what each one looks at.
    for (const auto& c : views.ViewCameras())
    {
        c.node->setPosition(0, 170, 560);
        c.node->lookAt(Ogre::Vector3(0, 40, 0), Ogre::Node::TS_WORLD);
    }
    vl::render::Shadows sh(s.sm, static_cast<vl::render::HlmsPbs*>(s.hlms->GetHlms(vl::render::HLMS_PBS)));
    // The Shadows object exists in both cases; only SetupNodes is left out when shadows are off.
    if (shadows)
    {
        vl::render::ShadowSettings set;
        set.type = 1;
        sh.SetupNodes(set);
    }
    s.Frame();  // programs compiled outside the timing
    for (auto _ : state) s.Frame();  // the wall time per iteration is the frame time
}
}  // namespace

// Each pair is views, then shadows: {4, 0} is four views without shadows. The iteration count is
// fixed, so the library does not search for one, and real time is reported because CPU time would
// miss any waiting within a frame.
BENCHMARK(Frames)->ArgNames({"views", "shadows"})->Args({1, 0})->Args({4, 0})->Args({1, 1})->Args({4, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();


namespace
{
void RaceLookFrames(benchmark::State& state)
{
    const int players = int(state.range(0));
    RenderScene s(RenderScene::OutDir("bench_racelook"), 1280, 720);
    vl::render::Views views(s.sm, s.window);
    vl::render::Atmosphere atmo(s.sm);
    atmo.values.fogDensity = 0.001f;
    // atmo is declared after views and so is destroyed before it; the listener has to be removed
    // by hand at the end, or views would be left with a dangling pointer.
    views.AddListener(&atmo);
    vl::render::Shadows sh(s.sm, static_cast<vl::render::HlmsPbs*>(s.hlms->GetHlms(vl::render::HLMS_PBS)));
    vl::render::ShadowSettings set;
    set.type = 1;
    sh.SetupNodes(set);
    vl::render::ViewOptions o;
    o.players = players;
    o.viewDist = 5000.f;
    views.CreateWorkspaces(o);
    for (const auto& c : views.ViewCameras())
    {
        c.node->setPosition(0, 90, 600);
        c.node->lookAt(Ogre::Vector3(0, 20, 0), Ogre::Node::TS_WORLD);
    }
    vl::FluidsXml table;
    vl::FluidParams w;
    w.material = "Water";
    table.fls.push_back(w);
    std::vector<vl::FluidBox> boxes(1);
    // The pool's position, z = 260, lies between the cameras at z = 600 and their target at z = 0,
    // which puts it in sight. The box's id 0 is also the index of the table's single entry.
    boxes[0].pos = {0, 4, 260};
    boxes[0].size = {900, 3, 320};
    boxes[0].id = 0;
    SettingsCom com;
    com.water_reflect = true;
    WaterFluids water(s.sm, com, &views, nullptr);
    water.CreateRTT(boxes);
    water.CreateFluids(boxes, &table);
    s.Frame();
    for (auto _ : state) s.Frame();
    // Teardown mirrors the setup, fluids first and then the render textures, while the scene and
    // the views are still alive.
    water.DestroyFluids();
    water.DestroyRTT();
    views.RemoveListener(&atmo);
}
}  // namespace

BENCHMARK(RaceLookFrames)->ArgNames({"views"})->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
