#pragma once
#include <OgreVector.h>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SceneManager;
class SceneNode;
class Terra;
} // namespace Ogre
class SceneContainer;
class SceneHost;
class SettingsCom;

// One page of grass: a static mesh of tufts over a square of the terrain.
struct GrassPage
{
    Ogre::SceneNode* node = nullptr;
    Ogre::Entity* item = nullptr;
    std::string meshName;
};

// Builds and removes the grass pages of the terrain.
class Grass
{
public:
    void Create(SceneHost* host);
    void Destroy();

    SceneHost* app = nullptr;               // set by Create
    Ogre::SceneManager* sceneMgr = nullptr; // set with the container and each terrain
    Ogre::Terra* terrain = nullptr;         // the first terrain
    SceneContainer* scene = nullptr;        // not owned
    const SettingsCom* settings = nullptr;  // not owned
    std::vector<GrassPage> pages;
};

// Side of a grass page for a terrain of world size T: a fifth, within 100 .. 500.
float GrassPageSize(float terrainWorldSize);
