#pragma once
#include <OgreColourValue.h>
#include <OgreVector.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class SceneNode;
class Entity;
} // namespace Ogre

// Material of grid geometry; the grid keys on the name only.
struct GridMtr
{
    std::string name;
    float a = 0.f, b = 10.f, c = 1.f; // carried along, unused
};

// Cell coordinates: position / cell size, truncated toward zero.
struct GridKey
{
    int16_t x = 0, y = 0, z = 0;
    bool operator<(const GridKey& o) const
    {
        if (x != o.x) return x < o.x;
        if (y != o.y) return y < o.y;
        return z < o.z;
    }
    static GridKey From(const Ogre::Vector3& p, float cellSize);
};

// Geometry of one LOD of a cell.
struct GridCellLod
{
    std::vector<Ogre::Vector3> pos, norm;
    std::vector<Ogre::Vector2> tc;
    std::vector<Ogre::ColourValue> clr;
    std::vector<uint32_t> idx; // 32-bit: a cell may hold more than 65536 vertices
    void Clear() { pos.clear(), norm.clear(), tc.clear(), clr.clear(), idx.clear(); }
};

// All geometry of one material inside one cell, drawn as one item.
struct GridCell
{
    GridCellLod lod[4];
    GridMtr mtr;
    GridKey key;
    uint32_t meshCounter = 0;
    Ogre::SceneNode* node = nullptr;
    Ogre::Entity* item = nullptr;
    std::string meshName; // base name; empty while there is no mesh
    std::string meshV2;   // the mesh the item shows
    void Destroy(Ogre::SceneManager* mgr);
};

struct GridCells
{
    std::map<GridKey, GridCell> cells;
    float cellSize = 100.f;
    void CreateMeshes(class Grid& grid);
};

// Merges static road geometry into one mesh per 100 m cell and material.
class Grid
{
public:
    void Add(int lod, const Ogre::Vector3& pos, const GridMtr& mtr,
             const std::vector<Ogre::Vector3>& positions, const std::vector<Ogre::Vector3>& normals,
             const std::vector<Ogre::ColourValue>& colours, const std::vector<Ogre::Vector2>& texcoords,
             const std::vector<uint32_t>& indices);
    void Create();  // one item per cell (needs the scene manager)
    void Destroy(); // removes items, meshes and all cells

    void CreateMesh(GridCell& cell);
    // "Gx 3,y-2,z 0, 1,mtr": the mesh name of a cell.
    static std::string MeshName(const GridKey& k, uint32_t counter, const std::string& mtr);

    Ogre::SceneManager* sceneMgr = nullptr; // unset: no meshes, Destroy only empties
    int texFilter = 2, anisotropy = 4; // "graph_detail.tex_filter", "graph_detail.anisotropy"
    std::map<std::string, GridCells> mtrs;

private:
    void AddToCell(GridCells& gc, int lod, const Ogre::Vector3& pos, const GridMtr& mtr,
                   const std::vector<Ogre::Vector3>& positions, const std::vector<Ogre::Vector3>& normals,
                   const std::vector<Ogre::ColourValue>& colours, const std::vector<Ogre::Vector2>& texcoords,
                   const std::vector<uint32_t>& indices);
};
