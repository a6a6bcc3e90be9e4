// A finished merge group: triangles, meshes, columns into the grid, collision.
#include "common/grid/Grid.h"
#include "common/road/RoadBuildState.h"
#include "common/road/RoadCollision.h"
#include "common/road/SplineRoad.h"

// Numbering each group with idMesh before raising it keeps names apart across groups and LODs. The
// wall material is stored in rs before CreateSegMeshes, which reads it from there.
void SplineRoad::FinishGroup(BuildState& b, LodLists& L, const RoadSegFlags& f)
{
    RoadSeg& rs = vSegs[f.seg];
    RoadGroup& g = b.grp;
    const bool solid = type == RoadType::Road || type == RoadType::Wall;
    RoadGroupTris t;
    MakeGroupTris(g, f, colN, wallCollisionAll, L.lod0, L.lod0 && solid, t);
    rs.nTri[L.lod] = t.nTri;

    const std::string prefix = type == RoadType::RacingLine ? "trl" + std::to_string(iPlayer) + "." : "road.";
    const std::string name = prefix + std::to_string(idMesh) + "_" + std::to_string(roadId);
    ++idMesh;
    const bool glass = f.isPipe && bMtrPipeGlass[f.mtrSlot];
    if (!g.wall.pos.empty()) rs.sMtrWall = glass ? sMtrWallPipe : sMtrWall;

    if (onGroup) onGroup(L.lod, g, f, t);
    if (sceneMgr) CreateSegMeshes(L.lod, g, f, t, rs, name);
    if (L.lod0 && g.colCount > 0 && grid && !t.col.empty())
        grid->Add(0, g.col.pos.front(), GridMtr{sMtrCol, 0.f, 10.f, 1.f}, g.col.pos, g.col.norm, {}, g.col.tc,
                  t.col);
    if (L.lod0)
    {
        // PickLods measures the camera distance from these LOD 0 points for all LODs. The clear
        // leaves a known empty list, since a moved-from vector's content is unspecified.
        rs.lpos = std::move(g.lodPts);
        g.lodPts.clear();
    }
    if (b.valid)
    {
        // Alternates 1 and 3: counts 0, 1, 2 give 1, 3, 1. DestroySegs resets the count, so a full
        // rebuild starts at 1 again.
        rs.mrgLod = (st.mrgCnt % 2) * 2 + 1;
        ++st.mrgCnt;
    }
    // The editor's segments collide only when asked: all, or those the selection starts.
    const bool collides = !collideOnRequest || b.collideAll || (b.widen && selection.count(f.seg) > 0);
    if (L.lod0 && solid && physics && collides) CreateSegCollision(f, t, rs);
    rs.empty = false;
}

void SplineRoad::CreateSegCollision(const RoadSegFlags& f, const RoadGroupTris& t, RoadSeg& rs)
{
    if (!collision) collision = std::make_unique<RoadCollision>(physics);
    if (type != RoadType::Wall && !t.collis.empty())
    {
        // The slot is added to a base that tells pipes from flat road: a pipe in slot 2 gives
        // 0x202, a road there 0x102. The ids kept in rs.collis are what DestroySeg later removes.
        const int code = (f.isPipe ? 0x200 : 0x100) + f.mtrSlot;
        rs.collis.push_back(collision->Add(t.collis, code, 0.8f, 0.01f));
    }
    if (!t.wallCollis.empty()) rs.collis.push_back(collision->Add(t.wallCollis, 0x300, 0.1f, 0.f));
}
