#pragma once
#include <OgreAxisAlignedBox.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Ogre
{
class Entity;
class Mesh;
class SceneManager;
class SceneNode;
} // namespace Ogre

// Trees and bushes are drawn in batches: the instances in one square of the ground that
// share a view distance are one mesh, one draw per material instead of one per instance.
// Batched vertices are in world space, so the wind's sway reads each vertex's height
// above its model's base from a second texture coordinate (centimetres, 1); a model drawn
// alone lacks it (the shader then sees (0, 0) and takes the vertex's own height).
namespace treebatch
{
// Side of a square in metres: small beside the view distances (150 m and more), so a
// square shows its trees about as far as each tree would show alone.
constexpr float kSquare = 64.f;
// Detail levels of a square: further squares draw their trees with fewer triangles
// over the same vertices, from kLodFrom[l] metres between the camera and the square's
// box on. A tree there is a few dozen pixels tall. A model's levels are those its mesh
// was made with, or else its vertices snapped to a coarser grid (LevelCell).
constexpr int kLods = 3;
constexpr float kLodCell[kLods] = {0.f, 0.07f, 0.14f};
constexpr float kLodFrom[kLods] = {0.f, 70.f, 150.f};
// The grid of level `level` for a model `size` metres across: a share kLodCell[level] of
// its size, so a bush kept nearly all its triangles where a tall pine lost most, and at
// least 1/100 of the distance the level starts at, as coarse on the screen as the pine's
// there (about ten pixels of a whole window, less in a split view).
float LevelCell(int level, float size);

// A model's geometry read once, one part per material: position, normal and texture
// coordinates of each vertex (8 floats), triangles as indices into them, and the
// triangles of each coarser level (lod[l - 1] for level l).
struct Part
{
    std::string material;
    std::vector<float> verts;
    std::vector<uint32_t> idx;
    std::vector<uint32_t> lod[kLods - 1];
};
// The triangles of `part` with its vertices snapped to a grid of `cell` metres: each
// grid cell keeps its first vertex, and triangles left with less than three corners go.
std::vector<uint32_t> Coarser(const Part& part, float cell);
struct Model
{
    std::vector<Part> parts;
};
// The mesh's parts, each coarser level made once: the mesh's own when every part has
// them all (and they stay within its vertices), the grid's otherwise. A non-empty
// `material` replaces every part's own.
Model ReadModel(const Ogre::Mesh& mesh, const std::string& material);

// The squares' meshes and their entities, each in its own node; names made unique.
struct Made
{
    Ogre::Entity* item = nullptr;
    Ogre::SceneNode* node = nullptr;
    std::string mesh;
};

class Reloader;

// Collects instances, then makes the batches.
class Builder
{
public:
    struct Instance
    {
        const Model* model;
        Ogre::Vector3 pos;
        Ogre::Quaternion rot;
        float scale;
    };
    // One instance of `model` (kept by the caller until Build), shown up to `distance`
    // metres away (0: at any distance) in render queue `queue`.
    void Add(const Model& model, float distance, uint8_t queue, const Ogre::Vector3& pos, const Ogre::Quaternion& rot,
             float scale);
    // Meshes and entities, cast shadows as each instance did. The meshes' loader is
    // `reloader`, given each square's instances to make its mesh again; without one
    // the instances are let go.
    std::vector<Made> Build(Ogre::SceneManager* mgr, uint32_t visibilityFlags, Reloader* reloader);

private:
    // view distance, queue, square x, square z
    using Key = std::tuple<float, uint8_t, int, int>;
    std::map<Key, std::vector<Instance>> squares;
};

// An emptied square mesh filled again from its instances as Build filled it (the same
// vertices about the same centre); false when they make nothing.
bool Refill(Ogre::Mesh& mesh, const std::vector<Builder::Instance>& square);

// Vertices of every batched part of a made entity.
size_t Vertices(const Ogre::Entity& item);
} // namespace treebatch
