#include "common/config/CfgFile.h"
#include "common/settings/Settings.h"
#include <benchmark/benchmark.h>

// Loading the game's defaults file and serializing a whole settings object.
static void LoadDefaults(benchmark::State& state)
{
    for (auto _ : state)
    {
        CfgFile cfg;
        cfg.Load(VL_SOURCE_DIR "/data/config/game-default.cfg");
        benchmark::DoNotOptimize(cfg);
    }
}
BENCHMARK(LoadDefaults);

static void ReadSettings(benchmark::State& state)
{
    CfgFile cfg;
    cfg.Load(VL_SOURCE_DIR "/data/config/game-default.cfg");
    for (auto _ : state)
    {
        Settings s;
        s.Serialize(false, cfg);
        benchmark::DoNotOptimize(s.version);
    }
}
BENCHMARK(ReadSettings);

// A typed read is one hash and one lookup in a small bucket.
static void TypedGet(benchmark::State& state)
{
    CfgFile cfg;
    cfg.Load(VL_SOURCE_DIR "/data/config/game-default.cfg");
    float f = 0;
    for (auto _ : state) benchmark::DoNotOptimize(cfg.Get("sim.game_freq", f));
}
BENCHMARK(TypedGet);
