// Frame time of the lit test scene at 1280 x 720 in one and in four player
// views, with and without sun shadows. Run under xvfb-run.
#include "RenderScene.h"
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
    for (const auto& c : views.ViewCameras())
    {
        c.node->setPosition(0, 170, 560);
        c.node->lookAt(Ogre::Vector3(0, 40, 0), Ogre::Node::TS_WORLD);
    }
    vl::render::Shadows sh(s.sm, static_cast<vl::render::HlmsPbs*>(s.hlms->GetHlms(vl::render::HLMS_PBS)));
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

BENCHMARK(Frames)->ArgNames({"views", "shadows"})->Args({1, 0})->Args({4, 0})->Args({1, 1})->Args({4, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
