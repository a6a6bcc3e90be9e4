#pragma once
#include <string>

namespace Ogre
{
class SceneManager;
}

// OGRE 1.12 refuses two movables of one name: scene content names carry a counter.
std::string UniqueName(const std::string& prefix);

// An item's own name while no other item of the scene has it (the editor may still
// hold one of a deleted record), else a counted one.
std::string FreeName(const Ogre::SceneManager* mgr, const std::string& name);
