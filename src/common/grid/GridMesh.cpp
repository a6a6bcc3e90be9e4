// The mesh and item of one grid cell.
#include "common/grid/Grid.h"
#include "common/road/RoadOgre.h"
#include "common/log/Log.h"
#include "render/TexFilter.h"
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include "common/ManResLd.h"

static ManResLd gridMeshLoader; // hand-built meshes: never looked up as files

// Builds the mesh from lod[0] and shows it through one entity on its own node. The early returns
// leave the cell as it was.
void Grid::CreateMesh(GridCell& cell)
{
    GridCellLod& l0 = cell.lod[0];
    if (l0.pos.empty() || l0.idx.empty())
    {
        LogO("Grid CreateMesh 0 verts");
        return;
    }
    // A cell is built once; GridCell::Destroy clears the name and item, which allows it again.
    if (!cell.meshName.empty() || cell.item)
    {
        LogO("Grid!! Create sMesh != ");
        return;
    }
    // Tested before the counter and name change, so the geometry stays and Create can be repeated
    // once a scene manager is set.
    if (!sceneMgr) return;
    ++cell.meshCounter;
    cell.meshName = MeshName(cell.key, cell.meshCounter, cell.mtr.name);
    // the cell's mesh is its name with "v2"; a left-over one is kept, the new one takes a free name
    if (Ogre::MeshManager::getSingleton().resourceExists(cell.meshName + "v2"))
        LogO("Mesh exists !!!" + cell.meshName);
    LogO("Grid mesh: " + cell.meshName + "  pos " + std::to_string(l0.pos.size()) + "  idx " +
         std::to_string(l0.idx.size()));
    // The box starts at -1000 to 1000 on each axis and can only grow: a vertex at x = 1500 moves
    // the upper x to 1500, the lower stays at -1000.
    Ogre::Vector3 mn(-1000.f), mx(1000.f);
    for (const auto& p : l0.pos) mn.makeFloor(p), mx.makeCeil(p);
    if (l0.idx.size() > 65529) LogO("Grid!  Index out of 16bit!");
    if (MeshNeeds32BitIndices(l0.pos.size())) LogO("Grid   32-bit indices: " + std::to_string(l0.pos.size()) + " verts");
    // Holds pointers into the cell, so the arrays may be emptied only after the mesh is made.
    MeshArrays a;
    a.pos = &l0.pos, a.norm = &l0.norm, a.tc = &l0.tc, a.idx = &l0.idx;
    // The returned name is the one to use from here on, as it can differ from the requested one.
    cell.meshV2 = MakeMeshFromArrays(cell.meshName + "v2", cell.mtr.name, a, mn, mx, &gridMeshLoader);

    cell.item = sceneMgr->createEntity(UniqueEntityName(cell.meshV2), cell.meshV2, "General");
    cell.node = sceneMgr->getRootSceneNode()->createChildSceneNode();
    cell.node->attachObject(cell.item);
    cell.item->setVisible(true);
    cell.item->setCastShadows(true);
    cell.item->setVisibilityFlags(1);
    cell.item->setRenderQueueGroup(RenderQueueFor(70));
    vl::render::ApplyTexFilter(cell.item, texFilter, anisotropy);
    for (auto& l : cell.lod) l.Clear();
}

void GridCell::Destroy(Ogre::SceneManager* mgr)
{
    if (item && mgr)
    {
        try
        {
            // Destroying the node just detaches the entity, which therefore needs its own call;
            // the mesh goes last, when the entity no longer uses it.
            mgr->destroySceneNode(node);
            mgr->destroyEntity(item);
            if (!meshName.empty())
            {
                meshName.clear();
                RemoveMesh(meshV2);
            }
        }
        catch (const Ogre::Exception& e)
        {
            LogO("# Error! Destroy Grid Cell " + e.getFullDescription());
        }
        // Dropped even after an exception, so a second call doesn't destroy the same objects
        // again.
        node = nullptr, item = nullptr;
    }
    for (auto& l : lod) l.Clear();
}
