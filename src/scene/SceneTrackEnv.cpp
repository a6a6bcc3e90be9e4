/*
 * Fills the dynamics' view of a scene by plain copying, with layer damage taken from the first
 * terrain alone.
 */
#include "SceneTrackEnv.h"
#include "common/scene/Scene.h"

TrackEnv TrackEnvOf(const vl::Scene& s, const vl::FluidsXml* fluids)
{
    TrackEnv e;
    e.windAmt = s.windAmt;
    e.windYaw = s.windYaw;
    e.gravity = s.gravity;
    e.fogHeight = s.fogHeight; // render y: the simulation's z
    e.fogHDensity = s.fogHDensity;
    e.fogHDmg = s.fogHDmg;
    if (!s.tds.empty())
    {
        const vl::TerrainData& td = s.tds[0];
        // An index outside the table still adds an entry, of 0, so positions keep matching
        // td.layers.
        for (int i : td.layers)
            e.terrainLayerDamage.push_back(i >= 0 && i < vl::TerrainData::kLayers ? td.layersAll[i].fDamage : 0.f);
    }
    e.hasFluids = !s.fluids.empty() && fluids;
    return e;
}
