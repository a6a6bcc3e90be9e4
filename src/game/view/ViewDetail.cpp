#include "game/view/ViewDetail.h"
#include "game/view/RoadReach.h"
#include "game/view/VegetReach.h"
#include "Terra/Terra.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "render/Views.h"
#include "scene/Grass.h"
#include "scene/TreeLod.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>
#include <OgreRenderWindow.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <algorithm>

namespace
{
// OGRE's own rule: shown while the node is within the distance and the object's radius.
bool WithinReach(const Ogre::MovableObject& o, const Ogre::Camera& cam, float reach)
{
    if (reach <= 0.f) return true;
    const Ogre::Node* n = o.getParentNode();
    if (!n) return false;
    const float most = reach + o.getBoundingRadius();
    return n->_getDerivedPosition().squaredDistance(cam.getDerivedPosition()) <= most * most;
}

// Triangles a mesh draws at detail level `lod`.
size_t Triangles(const Ogre::Mesh& mesh, unsigned short lod)
{
    size_t n = 0;
    for (unsigned short s = 0; s < mesh.getNumSubMeshes(); ++s)
    {
        const Ogre::SubMesh& sm = *mesh.getSubMesh(s);
        const Ogre::IndexData* id = lod == 0 || lod > sm.mLodFaceList.size() ? sm.indexData : sm.mLodFaceList[lod - 1];
        n += id ? id->indexCount / 3 : 0;
    }
    return n;
}

// 0 at the finest level, 2 at the coarsest, 1 between.
int LevelBand(const Ogre::Mesh& mesh, unsigned short lod)
{
    return lod == 0 ? 0 : lod + 1 >= mesh.getNumLodLevels() ? 2 : 1;
}

// Vertices of the selected cells the camera sees.
size_t TerrainVertices(const Ogre::Terra& t, const Ogre::Camera& cam)
{
    size_t n = 0;
    for (const Ogre::TerrainCell* c : t.getSelectedCells())
        if (cam.isVisible(t.cellBounds(*c))) n += c->getVertexCount();
    return n;
}
}  // namespace

ViewDetail::ViewDetail(Ogre::RenderWindow* w, const vl::render::Views& v, RoadReach* r) : window(w), views(v), roads(r)
{
    window->addListener(this);
}

ViewDetail::~ViewDetail() { window->removeListener(this); }

void ViewDetail::Arm(Ogre::Terra* t, const Grass* g, const std::vector<Ogre::Entity*>* tr)
{
    if (armed || (t && t == loggedFor)) return;
    terrain = t, grass = g, trees = tr;
    armed = true;
    written = 0;
    loggedFor = t;
}

void ViewDetail::postViewportUpdate(const Ogre::RenderTargetViewportEvent& evt)
{
    const Ogre::Viewport* vp = evt.source;
    if (!armed || vp == views.GuiViewport() || !vp->getCamera()) return;
    const Ogre::Camera& cam = *vp->getCamera();
    const size_t count = views.ViewCameras().size();
    const float scale = vl::render::ViewPixelScale(vp);
    std::string line = "View detail " + std::to_string(written) + " of " + std::to_string(count) + ": scale " +
                       vl::FloatText(scale) + "  lod bias " + vl::FloatText(cam.getLodBias());
    if (terrain)
    {
        // what this view drew, then what a whole window would pick here; the view's own
        // selection is put back
        const size_t drawn = TerrainVertices(*terrain, cam);
        const uint32_t levels = terrain->getCoarserLevels();
        uint32_t finest = 99;
        for (const Ogre::TerrainCell* c : terrain->getSelectedCells()) finest = std::min(finest, c->getLodLevel());
        terrain->updateCellsAt(cam.getDerivedPosition(), 0);
        const size_t whole = TerrainVertices(*terrain, cam);
        terrain->updateCellsAt(cam.getDerivedPosition(), levels);
        line += "  terrain +" + std::to_string(levels) + " finest " + std::to_string(finest) + " vertices " +
                std::to_string(drawn) + " whole " + std::to_string(whole);
    }
    if (grass)
    {
        size_t drawn = 0, whole = 0;
        for (const GrassPage& p : grass->pages)
            if (p.item && cam.isVisible(p.item->getWorldBoundingBox(true)))
            {
                drawn += WithinReach(*p.item, cam, p.item->getRenderingDistance());
                whole += WithinReach(*p.item, cam, grass->FullReach());
            }
        line += "  grass reach " + vl::FloatText(grass->Reach()) + " squares " + std::to_string(drawn) + " whole " +
                std::to_string(whole);
    }
    if (trees)
    {
        size_t drawn = 0, whole = 0, coarse = 0, byRule = 0;
        // triangles at the finest level, the middle ones, the coarsest: drawn, and what a
        // whole window would draw from this camera (each batch to its own distance, its
        // level by the distance alone)
        size_t tris[3] = {0, 0, 0}, wholeTris[3] = {0, 0, 0};
        const float bias = cam.getLodBias();
        for (Ogre::Entity* e : *trees)
        {
            if (!e || !cam.isVisible(e->getWorldBoundingBox(true))) continue;
            const float own = VegetReach::OwnDistance(*e);
            const bool shown = WithinReach(*e, cam, e->getRenderingDistance());
            const Ogre::Mesh& mesh = *e->getMesh();
            const Ogre::Real sq = TreeLodStrategy::Get().getSquaredDepth(e, &cam);
            drawn += shown;
            if (WithinReach(*e, cam, own > 0.f ? own : e->getRenderingDistance()))
            {
                ++whole;
                const unsigned short lod = mesh.getLodIndex(sq);
                wholeTris[LevelBand(mesh, lod)] += Triangles(mesh, lod);
            }
            if (!shown) continue;
            const unsigned short lod = e->getCurrentLodIndex();
            coarse += lod > 0;
            tris[LevelBand(mesh, lod)] += Triangles(mesh, lod);
            // the level a whole window picks at the distance over this view's bias
            byRule += bias > 0.f && lod == mesh.getLodIndex(sq / (bias * bias));
        }
        auto three = [](const size_t* t)
        { return std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]); };
        line += "  trees " + std::to_string(drawn) + " coarse " + std::to_string(coarse) + " whole " +
                std::to_string(whole) + " of " + std::to_string(trees->size()) + "  tree triangles " + three(tris) +
                " whole " + three(wholeTris) + "  levels by distance over bias " + std::to_string(byRule);
    }
    if (roads && roads->Picks() > 0)
    {
        // the levels this view picked, then what a whole window picks from its camera;
        // the view's own pick is put back
        const long drawn = roads->Triangles();
        roads->Apply(&cam, 1.f);
        const long whole = roads->Triangles();
        roads->Apply(&cam, scale);
        line += "  road triangles " + std::to_string(drawn) + " whole " + std::to_string(whole);
    }
    LogO(line);
    lines.push_back(line);
    if (++written >= count) armed = false;
}
