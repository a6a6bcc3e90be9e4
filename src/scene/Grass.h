#pragma once
#include <OgreHardwareIndexBuffer.h>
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
struct GrassPageSpec;
struct GrassPageTufts;

// One mesh of grass: the tufts of one square of a page (a page is cut into
// squares of GrassChunkCount per side, so that the rendering distance hides
// what is far: a whole page reaches hundreds of metres).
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

private:
    // Every square's triangles follow one pattern over its vertices: the squares share
    // one index buffer of each width, grown to the largest square.
    Ogre::HardwareIndexBufferSharedPtr QuadIndices(size_t vertices);
    Ogre::HardwareIndexBufferSharedPtr quads16, quads32;

    // The meshes of one built page, drawn up to `far`; how many.
    int AddPage(const GrassPageSpec& spec, const GrassPageTufts& built, int page, const std::string& material,
                float far);
};

// Side of a grass page for a terrain of world size T: a fifth, within 100 .. 500.
float GrassPageSize(float terrainWorldSize);
// Squares per side of a page of side P: none wider than 32 metres.
int GrassChunkCount(float pageSize);
// The square of a page of side P cut into n per side that holds a tuft at dx,
// dz from the page's centre (row-major, z outer).
int GrassChunkOf(float dx, float dz, float pageSize, int n);
