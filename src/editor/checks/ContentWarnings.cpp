// Track warnings of the scene content: terrains, vegetation, grass, fluids, objects, particles.
#include "checks/TerrainHeights.h"
#include "checks/TrackWarnings.h"
#include "checks/WarnLevels.h"
#include "checks/WarningsLog.h"
#include "common/gui/TextFormat.h"
#include "common/scene/Scene.h"
#include <algorithm>
#include <cstdint>
#include <set>

namespace warnsteps
{
namespace
{
using std::to_string;
using vl::FloatToStr;

// Each horizon level has its own range without a message: 0.9 to 1.7 for level 0, 5 to 21 for
// level 1 and 30 to 51 for level 2. Other levels are not judged.
void TriangleSize(WarningsLog& log, int horizon, float tri)
{
    const std::string t = FloatToStr(tri, 2, 4);
    if (horizon == 0)
    {
        if (tri < 0.9f) log.Add(warn::Info, "triangle size < 0.9 Small:  " + t);
        if (tri > 1.7f) log.Add(warn::Info, "triangle size > 1.7 Big: " + t + " - not recommended");
    }
    else if (horizon == 1)
    {
        if (tri < 5.f) log.Add(warn::Info, "horizon tri size < 5  Small: " + t);
        if (tri > 21.f) log.Add(warn::Info, "horizon tri size > 21 Big: " + t + " - not recommended, better to make 2nd");
    }
    else if (horizon == 2)
    {
        if (tri < 30.f) log.Add(warn::Info, "horizon2 tri size < 30 Small: " + t);
        if (tri > 51.f) log.Add(warn::Info, "horizon2 tri size > 51 Big: " + t + " - not recommended");
    }
    // Comes on top of the message above: a size of 6 on level 0 logs both the Big info and this
    // error.
    if (horizon == 0 && tri > 5.f) log.Add(warn::Err, "big triangle (> 5) but not set Horizon > 0");
}

// Reports on one terrain; t counts from 1 and is used both in the text and to recognise the first
// terrain.
void Terrain(WarningsLog& log, const vl::TerrainData& td, int t, Points& pts)
{
    const int h = td.iHorizon, s = td.iTerSize;
    log.Add(warn::Info, "[] Terrain: " + to_string(t) + " - Horizon: " + to_string(h));
    if (h != 0 && td.vegetMul == 1.f) log.Add(warn::Warn, "vegetation factor still 1, on horizon");
    // The cast comes first, so the whole product is 64-bit and a large s can't overflow int. For
    // 2049 it is 2049 * 2049 * 4 bytes, which rounds down to 16 MB.
    const int64_t mb = int64_t(s) * s * 4 / 1048576;
    // The larger limit has to come first, or a 4k map would get the milder message. The texts
    // print s - 1, so 4097 is shown as 4096.
    if (s > 4000)
        log.Add(warn::Err, "using huge 4k heightmap: " + to_string(s - 1) + ", file size is: " + to_string(mb) + " MB !!");
    else if (s > 2000)
        log.Add(warn::Warn,
                "using very big 2k heightmap: " + to_string(s - 1) + ", file size is: " + to_string(mb) + " MB !");
    if (s < 512) log.Add(warn::Info, "Using too small < 512 heightmap: " + to_string(s - 1));
    TriangleSize(log, h, td.fTriangleSize);

    const int layers = int(std::count_if(std::begin(td.layersAll), std::end(td.layersAll),
                                         [](const vl::TerrainLayer& l) { return l.on; }));
    log.Add(warn::Note, "Terrain - layers used: " + to_string(layers));
    // Only the first terrain can earn the point. 4 layers earn it without complaint, 5 earn it and
    // also log the error below, and 3 give neither.
    if (t == 1 && layers >= 4)
    {
        pts.hqTerrain = true;
        log.Add(warn::Info, "HQ Terrain");
    }
    if (layers >= 5) log.Add(warn::Err, "Too many terrain layers used - max 4 are supported");
    if (layers <= 2) log.Add(warn::Info, "Too few terrain layers used");
}

// Samples the terrain under each fluid box and warns when the box ends above the lowest ground
// found there. Needs loaded heights and at least one terrain.
void FluidDepth(WarningsLog& log, const WarningsInput& in)
{
    const vl::Scene& sc = in.scene;
    if (!in.heights.AnyLoaded() || sc.tds.empty()) return;
    const float ts = sc.tds[0].fTerWorldSize;
    int m = 0;
    for (const vl::FluidBox& f : sc.fluids)
    {
        if (f.solid) continue;
        // Solid boxes are not counted, so the number in the message is the position among the
        // other fluids, not the index in the scene.
        ++m;
        // Positions are box centres, hence the half sizes. Clipping to -ts..ts bounds the scan,
        // with at most 1001 samples per axis for ts = 500. A box wholly outside leaves an empty
        // range and gives no warning.
        const float x0 = std::max(f.pos.x - f.size.x * 0.5f, -ts), x1 = std::min(f.pos.x + f.size.x * 0.5f, ts);
        const float z0 = std::max(f.pos.z - f.size.z * 0.5f, -ts), z1 = std::min(f.pos.z + f.size.z * 0.5f, ts);
        float minH = 10000.f;
        bool below = false;
        for (float x = x0; x <= x1; x += 1.f)
            for (float z = z0; z <= z1; z += 1.f)
            {
                const float h = in.heights.FirstHeight(x, z);
                minH = std::min(minH, h);
                below = below || h < f.pos.y;
            }
        // pos.y is the fluid's surface. With the surface at 10 and the lowest ground at 2, 8 is
        // needed: a size.y of 5 warns, 8 does not. The below flag demands that some sample really
        // lies under the surface.
        const float need = f.pos.y - minH;
        if (below && need > f.size.y)
            log.Add(warn::Warn, "Fluid " + to_string(m) + " - too shallow, doesn't reach lowest terrain depth" + "\n " +
                                    f.name + "  depth: " + FloatToStr(f.size.y, 2, 4) +
                                    "  needed: " + FloatToStr(need, 2, 4));
    }
}
} // namespace

void Terrains(WarningsLog& log, const WarningsInput& in, Points& pts)
{
    const auto& tds = in.scene.tds;
    log.Add(warn::Info, "---- Terrains - count: " + to_string(tds.size()));
    // Without terrains there is just the count line; the horizon messages are left out.
    if (tds.empty()) return;
    for (size_t i = 0; i < tds.size(); ++i)
    {
        Terrain(log, tds[i], int(i) + 1, pts);
        // One terrain marked as horizon is enough, at whatever place in the list; the flag is
        // never cleared here.
        if (tds[i].iHorizon != 0) pts.horizon = true;
    }
    if (pts.horizon) log.Add(warn::Info, "HQ Horizon");
    else if (tds.size() == 1) log.Add(warn::Warn, "No Horizon terrain");
    else log.Add(warn::Warn, "No Horizon terrain or no terrain marked as Horizon > 0");
}

void Vegetation(WarningsLog& log, const WarningsInput& in, Points& pts)
{
    const vl::Scene& sc = in.scene;
    // With trees off, the vegetation counts are skipped and no vegetation point is given, but the
    // grass part below still runs.
    if (!in.treesOn)
        log.Add(warn::Warn, "---- Vegetation OFF, toggle V on - for proper check");
    else
    {
        // A tree density of 0 shows no models, so the used list counts as empty.
        const int v = sc.densTrees > 0.f ? int(sc.vegUsed.size()) : 0;
        log.Add(warn::Note, "---- Vegetation - models used: " + to_string(v));
        if (v >= 6)
        {
            pts.veget = true;
            log.Add(warn::Info, "HQ Vegetation");
        }
        if (v >= 21) log.Add(warn::Warn, "Too many models used - not recommended");
        else if (v <= 6) log.Add(warn::Info, "Too few models used - feels empty :(");

        int total = 0;
        for (const vl::VegetLayer& l : sc.vegLayers)
        {
            if (!l.on) continue;
            // Sums the counts of the layers that are on, without regard to the density.
            total += l.count;
            if (l.count > 3000)
                log.Add(warn::Warn, "High count of 1 model: " + l.name + " = " + to_string(l.count) +
                                        " - better to use 2 different models");
        }
        log.Add(warn::Info, "Total Models count: " + to_string(total));
        if (total < 800) log.Add(warn::Warn, "Low models count - feels empty :(");
        else if (total > 10000)
            log.Add(warn::Err, "Very high models count: " + to_string(total) + " - not recommended (low Fps on old GPUs)");
        else if (total > 7000) log.Add(warn::Warn, "High models count: " + to_string(total));
    }

    int g = 0;
    // A density of 0.01 or less counts as no grass, so g stays 0 and the too few message follows.
    if (sc.densGrass > 0.01f)
        for (const vl::GrassLayer& l : sc.grLayers) g += l.on;
    log.Add(warn::Note, "---- Grass - layers used: " + to_string(g));
    // 4 or 5 layers give the point alone; 6 or more still give it, together with the warning
    // below.
    if (g >= 4)
    {
        pts.grass = true;
        log.Add(warn::Info, "HQ Grass");
    }
    if (g >= 6) log.Add(warn::Warn, "Too many grasses used (>= 6) - not recommended");
    else if (g <= 2) log.Add(warn::Info, "Too few grasses used (<= 2)");
}

// Counts all fluid boxes, solid ones included, unlike the depth check it ends with.
void Fluids(WarningsLog& log, const WarningsInput& in, Points& pts)
{
    const size_t n = in.scene.fluids.size();
    log.Add(warn::Note, "---- Fluids - used: " + to_string(n));
    if (n > 6) log.Add(warn::Warn, "Many fluids present (> 6), disable reflection on smaller");
    if (n > 0)
    {
        pts.fluid = true;
        log.Add(warn::Info, "HQ, fluid present");
    }
    FluidDepth(log, in);
}

void ObjectsParticles(WarningsLog& log, const WarningsInput& in, Points& pts)
{
    // A set of mesh names, so 30 copies of one mesh count as one object used.
    std::set<std::string> meshes;
    for (const vl::SceneObject& o : in.scene.objects) meshes.insert(o.name);
    const size_t o = meshes.size();
    log.Add(warn::Note, "---- Objects - used: " + to_string(o));
    // The HQ line is repeated here because this branch keeps the last one from running. 3 to 7
    // objects log nothing beyond the count.
    if (o >= 60)
    {
        log.Add(warn::Warn, "Very many objects used (>= 60) - not recommended");
        log.Add(warn::Info, "HQ objects (> 7 present)");
    }
    else if (o <= 2) log.Add(warn::Info, "Too few objects placed (<= 2)");
    else if (o > 7) log.Add(warn::Info, "HQ objects (> 7 present)");
    // Assigned outright rather than only set to true, so an earlier value does not survive.
    pts.objects = o > 7;

    const size_t e = in.scene.emitters.size();
    log.Add(warn::Note, "---- Particles - used: " + to_string(e));
    if (e > 0)
    {
        pts.particles = true;
        log.Add(warn::Info, "HQ, particles present");
    }
}
} // namespace warnsteps
