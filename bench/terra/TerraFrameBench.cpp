// Frames per second of a 1024 x 1024 four-layer terrain at 1280 x 720
// (run under xvfb-run; needs the terrain_textures generator's output).
#include "TerraScene.h"
#include <benchmark/benchmark.h>
#include <chrono>

static void BM_TerraFrame1280x720(benchmark::State& state)
{
    if (!TerraScene::HaveTextures())
    {
        state.SkipWithError("run the terrain_textures generator first");
        return;
    }
    const std::string dir = std::string(VL_BIN_DIR) + "/../bench";
    TerraScene s(dir, 1280, 720);
    float a = 0.f;
    s.Frame();  // shaders compiled outside the timing
    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : state)
    {
        a += 0.01f;  // circle over the terrain: the cells change
        s.LookFrom(Ogre::Vector3(300.f * std::cos(a), 150.f, 300.f * std::sin(a)), Ogre::Vector3(0, 0, 0));
        s.Frame();
        ++frames;
    }
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = sec > 0 ? double(frames) / sec : 0.0;
}
BENCHMARK(BM_TerraFrame1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0);
