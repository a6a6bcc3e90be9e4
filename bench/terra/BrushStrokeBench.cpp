// One frame of a brush stroke on the terrain at the brush's default size (20 cells):
// the heights changed, then normals, layer weights and the three textures brought up
// to date for the changed rectangle only, against rebuilding them for the whole map.
// Run under xvfb-run; the figure is milliseconds of one stroke frame without drawing.
#include "TerraScene.h"
#include "common/scene/Scene.h"
#include "Terra/TerraMaps.h"
#include "terrain/BrushMask.h"
#include "terrain/BrushOps.h"
#include "terrain/TerrainBrush.h"
#include <OgreHardwarePixelBuffer.h>
#include <benchmark/benchmark.h>

namespace
{
struct Stroke
{
    TerrainBrush brush = TerrainBrush::ModeDefault();
    BrushMask mask;
    Stroke() { mask.Build(brush); }
    DirtyRect Apply(Ogre::Terra& t, float x, float z)
    {
        const Ogre::Vector3 o = t.getTerrainOrigin();
        const Ogre::Vector2 d = t.getXZDimensions();
        HeightGrid g{&t.editHeights(), int(t.getWidth()), d.x, o.x + d.x * 0.5f, o.z + d.y * 0.5f};
        return Deform(g, brush, mask, x, z, 1.f / 30.f, 1.f);
    }
};
} // namespace

// whole: every sample again after each stroke, as a full upload would do
static void Strokes(benchmark::State& state, bool whole)
{
    TerraScene s(std::string(VL_BIN_DIR) + "/../bench", 320, 180);
    Ogre::Terra& t = *s.setup->MainTerrain();
    Stroke st;
    float a = 0.f;
    for (auto _ : state)
    {
        a += 0.05f;
        const DirtyRect d = st.Apply(t, 100.f * std::cos(a), 100.f * std::sin(a));
        if (whole)
            t.updateHeightRect(0, 0, t.getWidth(), t.getDepth());
        else
            t.updateHeightRect(uint32_t(d.x0), uint32_t(d.z0), uint32_t(d.x1), uint32_t(d.z1));
    }
    state.counters["side"] = double(t.getWidth());
}

// A shipped track's main terrain, read by the track's own loading code (scene.xml,
// heightmap, layer material), stroked as the editor does: the heights, the dirty
// rectangle's normals and weights, then the scene's copy that a save writes.
static void BM_BrushStrokeShippedTrack(benchmark::State& state)
{
    TerraScene s(std::string(VL_BIN_DIR) + "/../bench", 320, 180);
    const std::string dir = std::string(VL_SOURCE_DIR) + "/data/tracks/For2-Hills/";
    vl::Scene scene;
    if (!scene.LoadXml(dir + "scene.xml"))
    {
        state.SkipWithError("no shipped track");
        return;
    }
    s.setup.reset(); // its generated terrain goes: the material names are per terrain number
    vl::TerrainSetup setup(scene.tds, vl::TerrainOptions{}, s.sm, s.cam);
    setup.SetTrackDir(dir);
    vl::TerraLayerInputs in;
    in.texDir = TerraScene::TexDir() + "/";
    setup.SetLayerInputs(in);
    setup.CreateTerrains(true);
    Ogre::Terra& t = *setup.MainTerrain();
    vl::TerrainData& td = scene.tds[0];
    Stroke st;
    float a = 0.f;
    for (auto _ : state)
    {
        a += 0.05f;
        const DirtyRect d = st.Apply(t, 200.f * std::cos(a), 200.f * std::sin(a));
        t.updateHeightRect(uint32_t(d.x0), uint32_t(d.z0), uint32_t(d.x1), uint32_t(d.z1));
        const std::vector<float>& h = t.getHeightData();
        const uint32_t w = t.getWidth(), depth = t.getDepth();
        for (int z = d.z0; z < d.z1; ++z) // file rows run the other way
            std::copy_n(&h[size_t(z) * w + size_t(d.x0)], d.x1 - d.x0,
                        &td.hfHeight[size_t(depth - 1 - uint32_t(z)) * size_t(td.iTerSize) + size_t(d.x0)]);
    }
    state.counters["side"] = double(t.getWidth());
}

static void BM_BrushStrokeDirtyRect(benchmark::State& state) { Strokes(state, false); }
static void BM_BrushStrokeWholeMap(benchmark::State& state) { Strokes(state, true); }

BENCHMARK(BM_BrushStrokeDirtyRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrushStrokeShippedTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrushStrokeWholeMap)->Unit(benchmark::kMillisecond)->Iterations(20);
