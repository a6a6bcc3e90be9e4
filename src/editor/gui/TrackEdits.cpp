#include "gui/TrackEdits.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <algorithm>
#include <cassert>

namespace trackedits
{
void CopyRoadPars(const SplineRoad& from, SplineRoad& to)
{
    for (int i = 0; i < SplineRoad::MTRs; ++i)
    {
        to.sMtrRoad[size_t(i)] = from.sMtrRoad[size_t(i)];
        to.SetMaterial(i, from.sMtrPipe[size_t(i)]); // also its glass flag
    }
    to.tcMul = from.tcMul, to.tcW = from.tcW, to.tcP = from.tcP, to.tcPW = from.tcPW, to.tcC = from.tcC;
    to.lenDim = from.lenDim, to.widthSteps = from.widthSteps, to.heightOfs = from.heightOfs;
    to.skirtLen = from.skirtLen, to.skirtH = from.skirtH, to.mergeLen = from.mergeLen;
    to.lodPntLen = from.lodPntLen, to.visDist = from.visDist, to.visBehind = from.visBehind;
    to.colN = from.colN, to.colR = from.colR, to.wsPm = from.wsPm, to.lsPm = from.lsPm;
    to.UpdateMaterialFlags();
}

void CopyRoad(const SplineRoad& from, SplineRoad& to)
{
    // Through the road file's own writer and reader: whatever a road file holds is copied,
    // and the points are inserted as a loaded file's are, on this road's terrain.
    const bool read = to.LoadText(from.SaveText(), "the copied road", true);
    assert(read && "a road's own text always reads");
    (void)read;
}

void ClearRoads(const std::vector<SplineRoad*>& roads)
{
    for (SplineRoad* r : roads)
    {
        if (!r || r->getNumPoints() == 0) continue;
        r->SelectAll();
        r->DeleteSelected();
    }
}

float ScaleTrack(float f, vl::Scene& scene, const std::vector<SplineRoad*>& roads)
{
    f = std::max(f, 0.1f);
    for (SplineRoad* r : roads)
        for (int i = 0; r && i < r->getNumPoints(); ++i)
        {
            r->ScalePoint(i, f, 0.f); // a point on the terrain takes its height at the new place
            r->mP[size_t(i)].width *= f;
        }
    for (vl::FluidBox& b : scene.fluids) b.pos.x *= f, b.pos.z *= f, b.size.x *= f, b.size.z *= f;
    for (vl::SceneObject& o : scene.objects) o.pos.x *= f, o.pos.y *= f; // simulation axes: z is up
    for (vl::TerrainData& td : scene.tds)
    {
        td.fTriangleSize *= f;
        td.fTerWorldSize = float(td.iVertsX) * td.fTriangleSize;
    }
    for (Ogre::Vector3& p : scene.startPos) p.x *= f, p.y *= f;
    return f;
}
} // namespace trackedits
