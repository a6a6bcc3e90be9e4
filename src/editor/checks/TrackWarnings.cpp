/*
 * Runs the whole track check and scores the result. The steps write their lines to one log and set
 * flags in one shared Points, which is turned into the score once they have run.
 */
#include "checks/TrackWarnings.h"
#include "checks/WarnLevels.h"
#include "checks/WarningsLog.h"
#include "common/scene/Scene.h"

namespace
{
int Quality(const warnsteps::Points& p)
{
    // A bool adds 0 or 1 and hqTerrain counts double: hqTerrain, grass and river alone give 4,
    // still low quality.
    return 2 * p.hqTerrain + p.horizon + p.grass + p.veget + p.river + p.particles + p.fluid + p.objects;
}

// Scores 5 and 6 get the first line only.
void Overall(WarningsLog& log, int quality)
{
    log.Add(warn::Note, "---- HQ Overall: " + std::to_string(quality) + "  of 10 max");
    if (quality > 8)
        log.Add(warn::Info, "Quality very high (> 8)  (possibly low Fps) - check densities of models, objects, "
                            "grasses, layers counts");
    else if (quality > 6) log.Add(warn::Info, "Great quality (> 6) - but check for some optimisations");
    else if (quality < 5)
        log.Add(warn::Warn, "Low quality (< 5)  (ignore for deserts etc)\n - try to add something: layers, "
                            "vegetation, fluids, objects, particles");
}
} // namespace

TrackQuality CheckWarnings(WarningsLog& log, const WarningsInput& in)
{
    if (!log.CanWrite()) return {};
    log.Begin();
    warnsteps::Points pts;
    warnsteps::Roads(log, in, pts);
    warnsteps::Terrains(log, in, pts);
    warnsteps::Vegetation(log, in, pts);
    warnsteps::Fluids(log, in, pts);
    warnsteps::ObjectsParticles(log, in, pts);

    TrackQuality q;
    q.quality = Quality(pts);
    // Must be read before Overall, whose low quality line is itself a counted warning.
    q.warnings = log.Count();
    q.horizons = pts.horizon ? 1 : 0;
    Overall(log, q.quality);
    log.End();
    return q;
}
