/*
 * One counter serves every prefix: first calls with "tree" and then "gem" give "tree#0" and
 * "gem#1".
 */
#include "UniqueName.h"
#include <OgreSceneManager.h>
#include <atomic>
#include <cassert>

std::string UniqueName(const std::string& prefix)
{
    static std::atomic<unsigned> counter{0};
    return prefix + "#" + std::to_string(counter++);
}

std::string FreeName(const Ogre::SceneManager* mgr, const std::string& name)
{
    assert(mgr);
    return mgr->hasEntity(name) ? UniqueName(name) : name;
}
