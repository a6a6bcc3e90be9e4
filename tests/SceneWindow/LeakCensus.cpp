/*
 * Counts what is still alive, so that two moments can be compared for leaks. Bullet's allocations
 * pass through hooks that keep the live pointers in one set, and a mutex guards both that set and
 * the bad-free counter. Take counts renderer objects separately, and Text prints the result.
 */
#include "LeakCensus.h"
#include <LinearMath/btAlignedAllocator.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace census
{
namespace
{
std::mutex lock;
std::unordered_set<void*>& Live()
{
    static auto* s = new std::unordered_set<void*>(); // outlives every Bullet object
    return *s;
}
long badFrees = 0;

void* Alloc(size_t n)
{
    void* p = std::malloc(n);
    std::lock_guard<std::mutex> g(lock);
    Live().insert(p);
    return p;
}
void* AlignedAlloc(size_t n, int a)
{
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 16 become 112.
    void* p = std::aligned_alloc(size_t(a), (n + size_t(a) - 1) / size_t(a) * size_t(a));
    std::lock_guard<std::mutex> g(lock);
    Live().insert(p);
    return p;
}
void Free(void* p)
{
    if (!p) return;
    {
        std::lock_guard<std::mutex> g(lock);
        if (!Live().erase(p))
        {
            ++badFrees; // freed twice, or never ours: keep it, so the run goes on
            return;
        }
    }
    // Freed only after leaving the set; otherwise another thread could be handed the same address
    // and have its new entry erased.
    std::free(p);
}

// Counts all descendants but not n itself.
size_t Nodes(const Ogre::Node* n)
{
    size_t k = 0;
    for (const Ogre::Node* c : n->getChildren()) k += 1 + Nodes(c);
    return k;
}
} // namespace

void TrackBullet()
{
    // Has to run before Bullet allocates: an earlier block would be unknown to Free, counted as
    // bad and not released.
    static const bool once = []
    {
        btAlignedAllocSetCustom(Alloc, Free);
        btAlignedAllocSetCustomAligned(AlignedAlloc, Free);
        return true;
    }();
    (void)once;
}

long LiveBulletBlocks()
{
    std::lock_guard<std::mutex> g(lock);
    return long(Live().size());
}

long BadBulletFrees()
{
    std::lock_guard<std::mutex> g(lock);
    return badFrees;
}

Renderer Take(Ogre::SceneManager* mgr)
{
    Renderer r;
    // A listed type gets its key even at zero, so two censuses compare key by key.
    for (const char* type : {"Entity", "ParticleSystem", "Light", "ManualObject", "BillboardSet"})
        r.movables[type] = mgr->getMovableObjects(type).size();
    r.nodes = Nodes(mgr->getRootSceneNode());
    auto it = Ogre::MeshManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        it.moveNext();
        ++r.meshes;
    }
    return r;
}

std::string Text(const Renderer& r)
{
    std::string s;
    for (const auto& [type, n] : r.movables) s += type + " " + std::to_string(n) + ", ";
    return s + "nodes " + std::to_string(r.nodes) + ", meshes " + std::to_string(r.meshes);
}
} // namespace census
