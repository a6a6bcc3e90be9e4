/*
 * Collects road geometry by material name and then by cell, so that many small pieces become few
 * meshes. Add sorts each piece into its cell, Create then turns the gathered cells into scene
 * items through CreateMesh, and Destroy removes the items and forgets the cells. Geometry is to be
 * added before Create, because a cell that has its mesh isn't built again.
 */
#include "common/grid/Grid.h"
#include "common/log/Log.h"
#include "common/log/VectorText.h"
#include <cassert>
#include <iomanip>
#include <sstream>

// With 100 m cells, x = 250 gives 2 and -250 gives -2. Truncation puts everything between -100 and
// 100 into cell 0, which is thus twice as wide as the others.
GridKey GridKey::From(const Ogre::Vector3& p, float cellSize)
{
    GridKey k;
    k.x = static_cast<int16_t>(static_cast<int>(p.x / cellSize));
    k.y = static_cast<int16_t>(static_cast<int>(p.y / cellSize));
    k.z = static_cast<int16_t>(static_cast<int>(p.z / cellSize));
    return k;
}

namespace
{
// Pads to two characters with a space: 3 gives " 3", -2 stays "-2", and longer numbers aren't cut.
std::string Int2(int v)
{
    std::ostringstream s;
    s << std::setw(2) << v;
    return s.str();
}

template <class T> void Append(std::vector<T>& to, const std::vector<T>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}
} // namespace

std::string Grid::MeshName(const GridKey& k, uint32_t counter, const std::string& mtr)
{
    return "Gx" + Int2(k.x) + ",y" + Int2(k.y) + ",z" + Int2(k.z) + "," + Int2(static_cast<int>(counter)) +
           "," + mtr;
}

void Grid::Add(int lod, const Ogre::Vector3& pos, const GridMtr& mtr,
               const std::vector<Ogre::Vector3>& positions, const std::vector<Ogre::Vector3>& normals,
               const std::vector<Ogre::ColourValue>& colours, const std::vector<Ogre::Vector2>& texcoords,
               const std::vector<uint32_t>& indices)
{
    assert(lod >= 0 && lod < 4);
    auto it = mtrs.find(mtr.name);
    const bool isNew = it == mtrs.end();
    if (isNew) it = mtrs.emplace(mtr.name, GridCells{}).first;
    AddToCell(it->second, lod, pos, mtr, positions, normals, colours, texcoords, indices);
    LogO(std::string(isNew ? "Grid New  " : "Grid add  ") + mtr.name + " lod " + std::to_string(lod) +
         "  pos " + std::to_string(positions.size()) + "  clr " + std::to_string(colours.size()) + " idx " +
         std::to_string(indices.size()) + "  wp " + vl::VectorText(pos));
}

void Grid::AddToCell(GridCells& gc, int lod, const Ogre::Vector3& pos, const GridMtr& mtr,
                     const std::vector<Ogre::Vector3>& positions, const std::vector<Ogre::Vector3>& normals,
                     const std::vector<Ogre::ColourValue>& colours,
                     const std::vector<Ogre::Vector2>& texcoords, const std::vector<uint32_t>& indices)
{
    // The piece's own position chooses the cell; its vertices aren't split at cell borders.
    const GridKey key = GridKey::From(pos, gc.cellSize);
    auto it = gc.cells.find(key);
    if (it == gc.cells.end())
    {
        GridCell& c = gc.cells[key];
        c.lod[lod].pos = positions, c.lod[lod].norm = normals, c.lod[lod].clr = colours;
        c.lod[lod].tc = texcoords, c.lod[lod].idx = indices;
        // The first piece sets the cell's material and key; later ones add geometry alone.
        c.mtr = mtr, c.key = key;
        return;
    }
    GridCellLod& l = it->second.lod[lod];
    // Taken before appending, as the new indices count from the piece's own first vertex: with 100
    // vertices present, 0, 1, 2 become 100, 101, 102. The attribute lists are appended separately,
    // so unequal lengths would shift the attributes of later pieces.
    const auto base = static_cast<uint32_t>(l.pos.size());
    Append(l.pos, positions), Append(l.norm, normals), Append(l.clr, colours), Append(l.tc, texcoords);
    for (uint32_t i : indices) l.idx.push_back(i + base);
}

void Grid::Create()
{
    size_t cells = 0;
    for (auto& m : mtrs) cells += m.second.cells.size();
    LogO("C:## Grid + Create ##");
    LogO("C::+ Grid = materials: " + std::to_string(mtrs.size()));
    LogO("C::+ Grid = meshes: " + std::to_string(cells));
    for (auto& m : mtrs) m.second.CreateMeshes(*this);
}

void GridCells::CreateMeshes(Grid& grid)
{
    LogO("C:## Grid + cells: " + std::to_string(cells.size()));
    for (auto& c : cells) grid.CreateMesh(c.second);
}

void Grid::Destroy()
{
    LogO("D:## Grid - Destroy ##");
    // Has to run before the maps are cleared: a GridCell has no destructor that would remove its
    // item from the scene.
    for (auto& m : mtrs)
        for (auto& c : m.second.cells) c.second.Destroy(sceneMgr);
    for (auto& m : mtrs) m.second.cells.clear();
    mtrs.clear();
}
