// Which LOD of each segment is shown, from the camera's near plane.
#include "common/road/RoadTerrain.h"
#include "common/road/SplineRoad.h"
#include <algorithm>
#include <limits>

void SplineRoad::UpdateLodVisibility(float bias, bool lod0Only)
{
    if (camera) PickLods(*camera, bias, 1.f, lod0Only);
}

void SplineRoad::UpdateLodVisibility(const RoadCamera& from, float bias, float bandScale)
{
    PickLods(from, bias, bandScale, false);
}

// Without a near plane it returns before touching anything, so the last visibility and counts
// stay.
void SplineRoad::PickLods(const RoadCamera& from, float bias, float bandScale, bool lod0Only)
{
    Ogre::Vector3 pn;
    float pd = 0.f;
    if (!from.NearPlane(pn, pd)) return;
    st.iVis = 0, st.iTris = 0;
    for (size_t i = 0; i < vSegs.size(); ++i)
    {
        RoadSeg& rs = vSegs[i];
        if (rs.empty) continue;
        float d = std::numeric_limits<float>::max();
        // The nearest point decides, so a long segment gets detail as soon as one end is close.
        for (const auto& p : rs.lpos) d = std::min(d, pn.dotProduct(p) + pd);
        const int nCk = i < mP.size() ? mP[i].nCk : -1;
        for (int j = 0; j < LODs; ++j)
        {
            float low, high;
            LodBand(j, low, high);
            // Only inner band borders are scaled; the start of the first band and the end of the
            // last stay put.
            low *= j > 0 ? bandScale : 1.f;
            high *= j + 1 < LODs ? bandScale : 1.f;
            // The low end belongs to the band and the high end does not, so a distance right on a
            // shared border picks one LOD.
            bool vis = lod0Only ? j == 0 : low * bias <= d && d < high * bias;
            // With iCurChk 4 only segments of checkpoints 3 to 7 can show.
            if (type == RoadType::RacingLine) vis = vis && nCk >= iCurChk - 1 && nCk <= iCurChk + 3;
            rs.lodVis[j] = vis;
            if (vis) ++st.iVis, st.iTris += rs.nTri[j];
        }
        ApplyLodVisibility(rs);
    }
}
