// Frames per second of a 1024 x 1024 four-layer terrain at 1280 x 720
// (run under xvfb-run; needs the terrain_textures generator's output).
// The small window shows what the vertex work alone costs; CPU time is that
// of all threads (the renderer's too), a steadier figure on a busy machine.
#include "TerraScene.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

static void BM_TerraFrame(benchmark::State& state)
{
    if (!TerraScene::HaveTextures())
    {
        state.SkipWithError("run the terrain_textures generator first");
        return;
    }
    const std::string dir = std::string(VL_BIN_DIR) + "/../bench";
    TerraScene s(dir, int(state.range(0)), int(state.range(1)), int(state.range(3)));
    s.setup->MainTerrain()->mLodBias = uint32_t(state.range(2));
    float a = 0.f;
    s.Frame();  // shaders compiled outside the timing
    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0, cells = 0, vertices = 0;
    for (auto _ : state)
    {
        a += 0.01f;  // circle over the terrain: the cells change
        s.LookFrom(Ogre::Vector3(300.f * std::cos(a), 150.f, 300.f * std::sin(a)), Ogre::Vector3(0, 0, 0));
        s.Frame();
        ++frames;
        for (const Ogre::TerrainCell* c : s.setup->MainTerrain()->getDrawnCells())
        {
            ++cells;
            vertices += c->getVertexCount();
        }
    }
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = sec > 0 ? double(frames) / sec : 0.0;
    state.counters["draws"] = frames ? double(cells) / double(frames) : 0.0;
    state.counters["kverts"] = frames ? double(vertices) / double(frames) / 1000.0 : 0.0;
}
// Arguments: width, height, extra vertex step (1 is what software GL gets),
// detail filter (0 bilinear, 1 trilinear).
BENCHMARK(BM_TerraFrame)
    ->Args({1280, 720, 1, 1})
    ->Args({1280, 720, 1, 0})
    ->Args({1280, 720, 0, 1})
    ->Args({320, 180, 1, 1})->Unit(benchmark::kMillisecond)->MinTime(3.0)->MeasureProcessCPUTime();
