// The default car driven for 60 s of simulated time at 160 ticks per second.
#include "../../tests/vehicle/TestTrack.h"
#include <benchmark/benchmark.h>

static void CarOneMinute(benchmark::State& state)
{
    const int ticks = 60 * 160;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto t = std::make_unique<TestTrack>();
        t->cfg.dynamicsIter = int(state.range(0));
        t->LoadCar("HI");
        state.ResumeTiming();
        for (int i = 0; i < ticks; ++i)
        {
            // laps of accelerating, braking and weaving
            int phase = (i / 800) % 3;
            t->Tick(phase == 0 ? 1.f : 0.3f, phase == 1 ? 1.f : 0.f, phase == 2 ? 0.4f : 0.f);
        }
        benchmark::DoNotOptimize(t->car->GetPosition());
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_car_tick"] = benchmark::Counter(
        double(ticks) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["us_per_substep"] =
        benchmark::Counter(double(ticks) * double(state.range(0)) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// 60 substeps is the game's default (sim.dynamics_iter)
BENCHMARK(CarOneMinute)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);
