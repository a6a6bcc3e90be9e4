// Segment meshes and items in the scene, and their teardown.
#include "common/road/RoadCollision.h"
#include "common/road/RoadMarkers.h"
#include "common/road/RoadOgre.h"
#include "common/road/SplineRoad.h"
#include "common/log/Log.h"
#include "render/TexFilter.h"
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreTechnique.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <algorithm>
#include <set>
#include "common/ManResLd.h"

static ManResLd roadMeshLoader; // hand-built meshes: never looked up as files

namespace
{
// A road rebuilt on every edit names its missing material once a run.
bool WarnOnce(const std::string& material)
{
    static std::set<std::string> told;
    // The insert reports true only the first time a name is added, which is the one time to warn.
    return told.insert(material).second;
}

// One entry per player's racing line, picked by the clamped player index.
const uint32_t kViewFlags[6] = {0x1000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000};

void Bounds(const std::vector<Ogre::Vector3>& pos, Ogre::Vector3& mn, Ogre::Vector3& mx)
{
    // Needs at least one position; CreateMesh returns on empty arrays before it gets here.
    mn = mx = pos.front();
    for (const auto& p : pos) mn.makeFloor(p), mx.makeCeil(p);
}

// Glass pipes draw their back faces first with a copy that writes no depth.
void EnsureSecondMaterial(const std::string& first, const std::string& second)
{
    auto& mm = Ogre::MaterialManager::getSingleton();
    // A copy made for an earlier mesh is reused, so later changes to the first material do not
    // reach it. Without a first material no copy is made, and the caller checks for that.
    if (mm.resourceExists(second)) return;
    Ogre::MaterialPtr src = mm.getByName(first);
    if (!src) return;
    Ogre::MaterialPtr m = src->clone(second);
    m->setDepthWriteEnabled(false);
    m->setDepthBias(3.f, 0.f);
    m->setCullingMode(Ogre::CULL_ANTICLOCKWISE);
}
} // namespace

// Fills up to four slots of the segment, with a suffix keeping their mesh names apart: none for
// the surface, # for the preview, B for the blend and W for the wall. CreateMesh sets default
// flags, queue and shadows, so the changes for each part must come after it.
void SplineRoad::CreateSegMeshes(int lod, const RoadGroup& g, const RoadSegFlags& f, const RoadGroupTris& t,
                                 RoadSeg& rs, const std::string& name)
{
    const bool glass = f.isPipe && bMtrPipeGlass[f.mtrSlot];
    const bool notWall = type != RoadType::Wall;
    // A material with Invisible anywhere in its name gets no surface mesh. Its collision does not
    // depend on this, as FinishGroup adds that separately.
    if (notWall && f.mtrRoad.find("Invisible") == std::string::npos)
    {
        CreateMesh(lod, rs.road[lod], name, f.mtrRoad, glass, false, g.surf, t.surf);
        if (editorPreview && lod == 0 && type != RoadType::Wall && type != RoadType::RacingLine)
        {
            RoadVerts prv = g.surf; // the map views draw the editor's data as colours
            // Works on a copy, so the group's own colours stay as they are. The editor data
            // replaces them only when there is one value per vertex.
            if (prv.ed.size() == prv.pos.size()) prv.clr = prv.ed;
            CreateMesh(0, rs.preview, name + "#", f.mtrRoad, glass, true, prv, t.surf);
        }
    }
    if (f.hasBlend)
    {
        CreateMesh(lod, rs.blend[lod], name + "B", f.mtrBlend, glass, false, g.blend, t.blend);
        // The slot has no entity when CreateMesh got empty arrays, hence the check.
        if (rs.blend[lod].it) rs.blend[lod].it->setRenderQueueGroup(RenderQueueFor(74)); // over the ground
    }
    if (!g.wall.pos.empty())
    {
        CreateMesh(-1, rs.wall[lod], name + "W", rs.sMtrWall, false, false, g.wall, t.wall);
        if (rs.wall[lod].it) rs.wall[lod].it->setCastShadows(true);
    }
    if (notWall)
    {
        const int rq = type == RoadType::River ? 210 : glass ? 82 : 70;
        RoadSegSlot& s = rs.road[lod];
        for (Ogre::Entity* e : {s.it, s.it2})
            if (e)
            {
                e->setRenderQueueGroup(RenderQueueFor(rq));
                // Covers the glass copy too, which CreateMesh gave flag 1 whatever the road type.
                if (type == RoadType::River) e->setVisibilityFlags(2);
            }
        // Only roads of a group that is not on the terrain cast shadows here, and only through the
        // first entity, not the glass copy.
        if (s.it) s.it->setCastShadows(castShadows && !f.onTer && type == RoadType::Road);
    }
}

// With no vertices or no indices the slot stays untouched and its pointers null, so callers must
// test them. Otherwise the slot owns the node, the entities and the mesh until DestroySlot.
void SplineRoad::CreateMesh(int lod, RoadSegSlot& slot, const std::string& name, const std::string& mtrIn,
                            bool glass, bool preview, const RoadVerts& v, const std::vector<uint32_t>& idx)
{
    (void)lod;
    if (v.pos.empty() || idx.empty())
    {
        LogO("Road CreateMesh 0 verts !");
        return;
    }
    const std::string mtr = RiverLq(mtrIn, type, refract);
    if (!preview && !RoadMaterialExists(mtr) && WarnOnce(mtr))
        LogO("Warning: road material \"" + mtr + "\" doesn't exist, drawn plain white");
    // Only logs; the index width follows from the vertex count. 70000 indices over 20000 vertices
    // stay 16-bit and log nothing.
    if (idx.size() > 65529 && MeshNeeds32BitIndices(v.pos.size()))
        LogO("Road!  Index out of 16bit! " + std::to_string(idx.size()) + " (32-bit indices used)");
    const bool line = type == RoadType::RacingLine;
    MeshArrays a;
    a.pos = &v.pos, a.idx = &idx;
    // Without normals and texture coordinates the mesh is also built without tangents.
    if (!line) a.norm = &v.norm, a.tc = &v.tc;
    if (line || !v.clr.empty()) a.clr = &v.clr;
    Ogre::Vector3 mn, mx;
    Bounds(v.pos, mn, mx);
    slot.mesh = name;
    // Keeps the name really used, which may have got a suffix. DestroySlot needs exactly this one
    // to remove the mesh.
    slot.meshV2 = MakeMeshFromArrays(name + "v2", mtr, a, mn, mx, &roadMeshLoader);

    slot.node = sceneMgr->getRootSceneNode()->createChildSceneNode();
    if (preview)
    {
        CreatePreviewItems(slot);
        return;
    }
    const uint32_t flags = type == RoadType::River ? 2 : line ? kViewFlags[std::clamp(iPlayer, 0, 5)] : 1;
    slot.it = sceneMgr->createEntity(UniqueEntityName(slot.meshV2), slot.meshV2, "General");
    // Stays hidden until PickLods chooses a LOD; otherwise all LODs of a segment would show at
    // once.
    slot.it->setVisible(false);
    slot.it->setCastShadows(false);
    slot.it->setVisibilityFlags(flags);
    slot.node->attachObject(slot.it);
    if (!line) vl::render::ApplyTexFilter(slot.it, texFilter, anisotropy); // a racing line has no texture
    if (glass)
    {
        const std::string second = mtr + "2";
        EnsureSecondMaterial(mtr, second);
        slot.it2 = sceneMgr->createEntity(UniqueEntityName(slot.meshV2), slot.meshV2, "General");
        // If the second material could not be made, the copy keeps the material of the mesh.
        if (RoadMaterialExists(second)) slot.it2->setMaterialName(second);
        slot.it2->setVisible(false);
        slot.it2->setCastShadows(false);
        slot.it2->setVisibilityFlags(1);
        slot.node->attachObject(slot.it2);
        if (!line) vl::render::ApplyTexFilter(slot.it2, texFilter, anisotropy);
    }
}

// The editor's road-density and road-preview views pick these two items by their flags.
void SplineRoad::CreatePreviewItems(RoadSegSlot& slot)
{
    // Flags of 0 match no visibility mask, so a river's second item is never drawn.
    const uint32_t flags[2] = {0x4000, type == RoadType::River ? 0u : 0x8000u};
    const char* mtrs[2] = {"ed_RoadDens", "ed_RoadPreview"};
    Ogre::Entity* items[2];
    for (int i = 0; i < 2; ++i)
    {
        Ogre::Entity* e = sceneMgr->createEntity(UniqueEntityName(slot.meshV2), slot.meshV2, "General");
        if (RoadMaterialExists(mtrs[i])) e->setMaterialName(mtrs[i]);
        else LogO(std::string("Road preview: no material ") + mtrs[i]);
        e->setRenderQueueGroup(RenderQueueFor(70));
        e->setCastShadows(false);
        e->setVisibilityFlags(flags[i]);
        slot.node->attachObject(e);
        items[i] = e;
    }
    slot.it = items[0], slot.it2 = items[1];
}

void SplineRoad::DestroySlot(RoadSegSlot& s)
{
    // Destroying the node first detaches its entities, and the mesh is removed after the entities
    // that use it. Resetting the slot makes a repeated call harmless.
    if (s.node) sceneMgr->destroySceneNode(s.node);
    if (s.it) sceneMgr->destroyEntity(s.it);
    if (s.it2) sceneMgr->destroyEntity(s.it2);
    RemoveMesh(s.meshV2);
    s = RoadSegSlot{};
}

// The entry stays in vSegs, marked empty, so segment and point indices still match. Collision is
// removed even when there is no scene.
void SplineRoad::DestroySeg(int i)
{
    assert(i >= 0 && i < static_cast<int>(vSegs.size()));
    RoadSeg& rs = vSegs[i];
    if (rs.empty) return;
    if (collision)
        for (size_t id : rs.collis) collision->Remove(id);
    rs.collis.clear();
    if (sceneMgr)
    {
        try
        {
            for (int l = 0; l < LODs; ++l)
            {
                DestroySlot(rs.wall[l]);
                DestroySlot(rs.blend[l]);
                DestroySlot(rs.road[l]);
            }
            DestroySlot(rs.preview);
        }
        catch (const Ogre::Exception& e)
        {
            LogO("# Error! road DestroySeg" + e.getDescription());
        }
    }
    rs.empty = true;
    rs.lpos.clear();
    for (bool& v : rs.lodVis) v = false;
}

void SplineRoad::DestroySegs()
{
    // Scene objects and collision go first, as clearing the list alone would drop the pointers and
    // ids needed to free them.
    for (int i = 0; i < static_cast<int>(vSegs.size()); ++i) DestroySeg(i);
    if (collision) collision->Clear(); // also pieces of segments no longer listed
    vSegs.clear();
    st = RoadStats{}; // the mesh counter goes on: a full rebuild never hands out a name again
}

void SplineRoad::Destroy()
{
    LogO("D~~R destroy Road");
    markers.reset();
    DestroySegs();
    idMesh = 0; // nothing of the road is left to clash with
}

void SplineRoad::SetVisible(bool visible)
{
    // Lasts until the next PickLods, which sets visibility by distance again.
    for (auto& rs : vSegs)
        for (auto& s : rs.road)
            if (s.it) s.it->setVisible(visible);
}

void SplineRoad::ApplyLodVisibility(RoadSeg& rs)
{
    for (int j = 0; j < LODs; ++j)
    {
        const bool v = rs.lodVis[j];
        // The preview slot is left out because its items are picked by visibility flags, not by
        // distance.
        for (Ogre::Entity* e : {rs.road[j].it, rs.road[j].it2, rs.wall[j].it, rs.blend[j].it})
            if (e) e->setVisible(v);
    }
}
