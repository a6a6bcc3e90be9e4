#pragma once
// What a scene build leaves behind after its teardown: Bullet's heap blocks
// (every one tracked, so a double free is caught instead of crashing) and the
// renderer objects the scene manager and the mesh manager still hold.
#include <map>
#include <string>

namespace census
{
// Installs Bullet's allocator hooks once per process; everything Bullet
// allocates afterwards is tracked.
void TrackBullet();
long LiveBulletBlocks();
long BadBulletFrees(); // frees of blocks not live: double frees or foreign pointers

struct Renderer
{
    std::map<std::string, size_t> movables; // by movable type
    size_t nodes = 0;                       // below the root node
    size_t meshes = 0;                      // in the mesh manager
    bool operator==(const Renderer& o) const
    {
        return movables == o.movables && nodes == o.nodes && meshes == o.meshes;
    }
};
} // namespace census

namespace Ogre
{
class SceneManager;
}
namespace census
{
Renderer Take(Ogre::SceneManager* mgr);
std::string Text(const Renderer& r);
} // namespace census
