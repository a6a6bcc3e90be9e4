#pragma once
#include "common/road/CheckSphere.h"
#include "common/road/PacePoint.h"
#include "common/road/RoadGroup.h"
#include "common/road/RoadSeg.h"
#include "common/road/SplinePoint.h"
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
}
class btCollisionWorld;
class Grid;
class RoadCamera;
class RoadCollision;
class RoadMarkers;
class RoadTerrain;

// Statistics of the last full rebuild (also read from and written to road files).
struct RoadStats
{
    float length = 0.f, width = 0.f, height = 0.f, onTer = 0.f;  // onTer: % of length off the terrain
    float pipes = 0.f, onPipe = 0.f, bnkAvg = 0.f, bnkMax = 0.f; //
    int mrgCnt = 0;                                              // merged meshes made
    int segsMrg = 0;                                             // merge groups
    int iVis = 0, iTris = 0;                                     // visible LOD items and their triangles
};

// A road, river, wall or racing line: a Hermite spline through control points, built into
// per-segment geometry in four LODs with collision and checkpoints.
class SplineRoad
{
public:
    static constexpr int MTRs = 4, LODs = 4;

    SplineRoad();
    ~SplineRoad();
    SplineRoad(const SplineRoad&) = delete;
    SplineRoad& operator=(const SplineRoad&) = delete;

    void Defaults();
    // markerMesh empty: no editor markers (the game). Pointers may be null (headless).
    void Setup(const std::string& markerMesh, float markerScale, const RoadTerrain* terrain,
               Ogre::SceneManager* sceneMgr, const RoadCamera* camera, int index);
    void SetPhysics(btCollisionWorld* world) { physics = world; }
    void SetGrid(Grid* g) { grid = g; }

    // Road file. A failed load leaves the road as it was.
    bool LoadFile(const std::string& path, bool build = true);
    bool SaveFile(const std::string& path) const;
    // The same, as the file's text in memory; name says where it came from in the log.
    bool LoadText(const std::string& xml, const std::string& name, bool build = true);
    std::string SaveText() const;

    void SetMaterial(int slot, const std::string& name); // pipe material of a slot
    void UpdateMaterialFlags();

    // Spline math
    int GetNext(int i) const;
    int GetPrev(int i) const;
    void RecalcTangents();
    void ComputeAngles(); // each point's yaw and roll in effect, from its angle type
    void SetPos(int i, const Ogre::Vector3& p);
    Ogre::Vector3 Interpolate(int seg, float t) const;
    float InterpWidth(int seg, float t) const;
    Ogre::Vector3 GetSegDelta(int seg, float t0, float t1) const;
    float GetSegLen(int seg) const;
    bool IsPipe(int seg) const;
    float TerrainHeightAt(const Ogre::Vector3& p) const;
    int getNumPoints() const { return static_cast<int>(mP.size()); }

    // Points and checkpoints
    void Insert(int kind); // 0 first, 1 after chosen, 2 middle of chosen's segment, 3 last
    void MovePoint(int i, const Ogre::Vector3& ofs);
    void RequestRebuild(bool all);
    void UpdatePointsOnTerrain();
    void UpdateRotMarker();
    size_t MarkerCount() const; // point markers
    void UpdateChecks();

    // Rebuild; true when it was full. widen: every segment wider by wMul, wAdd and, with
    // collideOnRequest, the selected ones collide; collideAll: every segment collides.
    bool RebuildRoad(bool widen = false, bool force = false, bool collideAll = false);
    void RebuildRoadPace();

    // Visibility and teardown
    void UpdateLodVisibility(float bias = 1.f, bool lod0Only = false);
    // The same from another camera (each split view picks for its own); the inner band
    // edges go with bandScale, the nearest and farthest reach stay: a smaller picture takes
    // the coarser levels nearer, and nothing shown in a whole window goes.
    void UpdateLodVisibility(const RoadCamera& from, float bias, float bandScale);
    void SetVisible(bool visible);
    void DestroySeg(int i);
    void DestroySegs();
    void Destroy();

    // Distance band of a LOD, before the bias.
    void LodBand(int lod, float& low, float& high) const;
    // Material after the "_lq" rule for rivers.
    static std::string RiverLq(const std::string& mtr, RoadType type, bool refract);

    // Points and editing state
    bool isLooped = true;
    std::deque<SplinePoint> mP;
    SplinePoint templatePoint; // what the next insertion copies; edited with no point active
    int activePoint = -1;
    int hoverPoint = -1;       // under the mouse, from the last Pick
    std::set<int> selection;   // ascending point indices
    bool selectionEdited = false; // selected points changed: the editor rebuilds after the keys
    bool rebuild = false;
    int rebuildFrom = -1;
    float heightOfs = 0.1f;
    Ogre::Vector3 hitPos{0.f, 0.f, 0.f}; // terrain spot under the mouse, from the last Pick
    bool hitValid = false;
    float hitDistance = 0.f;

    // Editing operations of the editor. Field edits act on the selection when there is one,
    // else on the template with no point active, else on the active point.
    void AddPipe(float d);
    void AddWidth(float d);
    void AddYaw(float d, float snap, bool aroundZ); // a selection turns about its pivot
    void AddRoll(float d, float snap);             // a selection spreads from its pivot
    void ResetAngles();
    void AddAngleType(int d);
    void AddLoopKind(int d);
    void AddMaterial(int d);
    void AddWall(int d);
    void ToggleColumns();
    void ToggleOnPipe(bool small);
    void ToggleOnTer();
    void ToggleNot();
    void ToggleMerge();

    void ChooseHovered();
    void ChooseFirst();
    void ChooseLast();
    void ChooseNext();
    void ChoosePrev();
    void SelectToggle();
    void SelectAll();
    void SelectClear();
    void CopyToTemplate();

    void MoveSelected(const Ogre::Vector3& v);
    void RotateSelected(float angle, const Ogre::Vector3& axis, int kind); // kind 1 yaw, 2 roll
    void ScaleSelected(float step);
    void ScalePoint(int i, float kxz, float ky);
    void ReverseSelected();
    void SnapToTerrain();
    bool CopySelected(); // false: nothing selected
    void Paste(bool turn);
    void DeleteChosen();
    void DeleteSelected();
    void AddCheckRadius(float d, bool free);
    void SetFirstCheckpoint();

    // The point under the mouse ray and the terrain spot it meets. rayLength: the terrain's size.
    struct PickRay
    {
        Ogre::Vector3 origin, dir;  // dir of unit length
        Ogre::Vector3 nearNormal;   // near plane: nearNormal . p + nearD in front
        float nearD = 0.f;
    };
    void Pick(const PickRay& ray, bool testTerrain, bool keepTemplateHeight, bool hideMarkers,
              float rayLength, bool showHit);
    // Editor markers: the special ones off; points within sqrt(maxDistSq) of from shown.
    void HideMarkers();
    void ShowMarkersNear(const Ogre::Vector3& from, float maxDistSq, bool show);
    void UpdateMarkers(bool hide);
    // Names of the materials of the segment from point i; i < 0: the template's.
    std::string GetMaterialName(int i) const;
    std::string GetWallName(int i) const;

    // Points copied by CopySelected, for every road of the run.
    static std::vector<SplinePoint>& CopiedPoints();

    // Checkpoints
    std::vector<CheckSphere> mChks;
    int iChkId1 = 0, iChkId1Rev = 0;
    float chksRoadLen = 1.f; // total checkpoint distance
    Ogre::Vector3 stBox{2.f, 5.f, 10.f}; // start box: y height, z width
    void AddStartHeight(float d);         // kept at 5 or more
    void AddStartWidth(float d);          // kept at 6 or more
    int iDir = 1;

    RoadType type = RoadType::Road;
    int iCurChk = -1; // racing line: checkpoint the player heads for
    int iPlayer = 0;  // racing line: player view

    // Built data
    std::deque<RoadSeg> vSegs;
    std::vector<PacePoint> vPace;
    bool castShadows = false, wallCollisionAll = false;
    bool merge = false;
    bool refract = false; // "graph_water.refract"
    bool editorPreview = false; // editor: level 0 also gets the density and preview items
    bool collideOnRequest = false; // editor: collision only when a rebuild asks for it
    int texFilter = 2, anisotropy = 4; // "graph_detail.tex_filter", "graph_detail.anisotropy"
    float lodBias = 1.f;

    // Materials
    std::array<std::string, MTRs> sMtrPipe, sMtrRoad;
    std::array<bool, MTRs> bMtrPipeGlass{}, bMtrRoadTer{};
    std::string sMtrWall, sMtrWallPipe, sMtrCol;

    // Dimensions
    float tcMul = 0.1f, tcW = 0.2f, tcP = 0.1f, tcPW = 0.3f, tcC = 0.2f, lenDim = 1.f;
    int widthSteps = 8;
    // Merging and LOD
    float skirtLen = 1.f, skirtH = 0.12f, mergeLen = 180.f, lodPntLen = 10.f, visDist = 1000.f,
          visBehind = 800.f;
    // Geometry
    int colN = 4;
    float colR = 2.f, lsPm = 1.f, wsPm = 4.f;
    float wAdd = 0.f, wMul = 1.f;

    RoadStats st;
    std::string sTxtDesc, sTxtAdvice;

    // Tests and tools may watch every finished merge group.
    std::function<void(int lod, const RoadGroup&, const RoadSegFlags&, const RoadGroupTris&)> onGroup;

    int MeshCounter() const { return idMesh; }
    size_t CollisionCount() const;
    const std::vector<Ogre::Vector3>& Lod0Normals() const { return lod0Nrm; }

private:
    struct LodLists;
    struct BuildState;
    struct SegCtx;
    void InsertAt(size_t at, const SplinePoint& p);
    template <class F> void EditTarget(F change, int followUp); // followUp: 0 none, 1 request, 2 touch
    void PlaceSnapped(int i, const Ogre::Vector3& p);
    float SnappedY(const SplinePoint& p, const Ogre::Vector3& at) const;
    void EraseAt(int i); // the point, its segment and the last marker
    int markersHiddenLast = -1;
    void PrepareLod(BuildState& b, LodLists& L);
    void BuildSeg(BuildState& b, LodLists& L, int bi, int from, int to);
    void BuildRows(BuildState& b, LodLists& L, const SegCtx& c);
    void AddWallRing(BuildState& b, const SegCtx& c, const Ogre::Vector3& p, const Ogre::Vector3& wn,
                     const Ogre::Vector3& nrm, float W, float q, float g, float tl);
    void AddColumn(BuildState& b, const SegCtx& c, const Ogre::Vector3& p, const Ogre::Vector3& v,
                   const Ogre::Vector3& wn, const Ogre::Vector3& nrm);
    void FinishGroup(BuildState& b, LodLists& L, const RoadSegFlags& f);
    void CreateSegMeshes(int lod, const RoadGroup& g, const RoadSegFlags& f, const RoadGroupTris& t,
                         RoadSeg& rs, const std::string& name);
    void CreateSegCollision(const RoadSegFlags& f, const RoadGroupTris& t, RoadSeg& rs);
    void CreateMesh(int lod, RoadSegSlot& slot, const std::string& name, const std::string& mtr, bool glass,
                    bool preview, const RoadVerts& v, const std::vector<uint32_t>& idx);
    void CreatePreviewItems(RoadSegSlot& slot);
    void DestroySlot(RoadSegSlot& s);
    void ApplyLodVisibility(RoadSeg& rs);
    void PickLods(const RoadCamera& from, float bias, float bandScale, bool lod0Only);

    const RoadTerrain* terrain = nullptr;
    Ogre::SceneManager* sceneMgr = nullptr;
    const RoadCamera* camera = nullptr;
    btCollisionWorld* physics = nullptr;
    Grid* grid = nullptr;
    int roadIndex = 0;
    std::string markerMesh;
    float markerScale = 1.f;
    std::unique_ptr<RoadCollision> collision;
    std::unique_ptr<RoadMarkers> markers;

    // LOD 0 lists of the last rebuild, per segment
    std::vector<int> lod0Il;
    std::vector<float> lod0Len;
    std::vector<Ogre::Vector3> lod0Nrm;
    std::vector<int> lod0Loop;
    int idMesh = 0; // mesh name counter
    int roadId = 0; // in mesh names: never shared, also after roads were deleted and added
};
