// Headless road rebuilds: geometry of every LOD, collision triangles, pace samples.
#include "common/road/SplineRoad.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
// A looped road of n points on a circle, half of it a bridge, a quarter a pipe.
void Circle(SplineRoad& r, int n)
{
    r.merge = true;
    for (int i = 0; i < n; ++i)
    {
        const float a = 6.2831853f * i / n;
        r.templatePoint = SplinePoint{};
        r.templatePoint.pos = {600.f * std::cos(a), i < n / 2 ? 0.f : 8.f, 600.f * std::sin(a)};
        r.templatePoint.onTer = i < n / 2;
        r.templatePoint.pipe = i > 3 * n / 4 ? 0.5f : 0.f;
        r.templatePoint.width = 10.f;
        r.Insert(3);
    }
}
} // namespace

static void BM_RoadFullRebuild(benchmark::State& state)
{
    SplineRoad r;
    Circle(r, static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        r.RequestRebuild(true);
        benchmark::DoNotOptimize(r.RebuildRoad());
    }
}
BENCHMARK(BM_RoadFullRebuild)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond);

static void BM_RoadPartialRebuild(benchmark::State& state)
{
    SplineRoad r;
    Circle(r, 200);
    r.RequestRebuild(true);
    r.RebuildRoad();
    r.activePoint = 100;
    for (auto _ : state)
    {
        r.MovePoint(100, {0.01f, 0.f, 0.f});
        r.RequestRebuild(false);
        benchmark::DoNotOptimize(r.RebuildRoad());
    }
}
BENCHMARK(BM_RoadPartialRebuild)->Unit(benchmark::kMillisecond);

static void BM_RoadPace(benchmark::State& state)
{
    SplineRoad r;
    Circle(r, 200);
    r.RequestRebuild(true);
    r.RebuildRoad();
    for (auto _ : state) r.RebuildRoadPace();
}
BENCHMARK(BM_RoadPace)->Unit(benchmark::kMillisecond);
