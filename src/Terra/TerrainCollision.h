#pragma once
#include <cstddef>
#include <vector>

class PhysicsWorld;
class btCollisionWorld;
class btCollisionObject;
class btCollisionShape;
namespace vl
{
class TerrainData;

// Settings the terrain set-up reads.
struct TerrainOptions
{
    int horizons = 3;         // graph_detail.horizons
    bool allHorizons = false; // every terrain drawn, whatever horizons (the editor)
    int terLod = 2;           // graph_detail.ter_lod
    int horizLod = 2;         // graph_detail.horiz_lod
    int terTripl = 1;         // graph_detail.ter_tripl
    int triplHoriz = 0;       // graph_detail.tripl_horiz
    bool driveHoriz = false;  // game.drive_horiz
    int texFilter = 1;        // graph_detail.tex_filter of the layers' detail maps
    int anisotropy = 4;       // graph_detail.anisotropy
    int lodBias = -1;         // extra vertex step of every cell; -1: by the renderer (terrain.cfg)
};

// The static Bullet heightfields (and border planes) of a track's terrains.
// A heightfield reads its record's heights in place, so it is rebuilt
// whenever those heights are moved or resized (Sync).
class TerrainCollision
{
public:
    // The physics world owns the shapes (and frees them when it clears).
    TerrainCollision(PhysicsWorld& world, const TerrainOptions& opt);
    // A bare Bullet world: this object owns the shapes and frees them in Destroy.
    TerrainCollision(btCollisionWorld& world, const TerrainOptions& opt);
    ~TerrainCollision() { Destroy(); }
    TerrainCollision(const TerrainCollision&) = delete;
    TerrainCollision& operator=(const TerrainCollision&) = delete;

    void Create(const std::vector<TerrainData>& records);
    // Rebuilds what refers to moved or resized heights; true when it did.
    bool Sync(const std::vector<TerrainData>& records);
    // Removes this object's bodies and shapes from the world.
    void Destroy();
    // After the world freed everything itself (PhysicsWorld::Clear).
    void Forget() { built.clear(); }

private:
    struct Built
    {
        const TerrainData* record;
        const float* data;               // heights the shape reads
        size_t size;
        std::vector<btCollisionObject*> objects;
        std::vector<btCollisionShape*> shapes;
    };
    void Build(const TerrainData& td, bool borders);
    void Add(Built& b, btCollisionShape* shape, const float origin[3], float friction);
    void Remove(Built& b);

    btCollisionWorld& bullet;
    PhysicsWorld* world;  // null: the shapes are this object's
    TerrainOptions opt;
    std::vector<Built> built;
};
}  // namespace vl
