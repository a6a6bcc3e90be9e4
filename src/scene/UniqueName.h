#pragma once
#include <string>

// OGRE 1.12 refuses two movables of one name: scene content names carry a counter.
std::string UniqueName(const std::string& prefix);
