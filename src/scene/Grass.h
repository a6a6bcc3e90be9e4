#pragma once
#include "GrassTufts.h"
#include "VegetPlacement.h"
#include <OgreHardwareIndexBuffer.h>
#include <OgreVector.h>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Ogre
{
class Entity;
class Mesh;
class SceneManager;
class SceneNode;
class Terra;
} // namespace Ogre
class SceneContainer;
class SceneHost;
class SettingsCom;
class GrassCameraListener;
class GrassReloader;
struct GrassSquareDraw;

// One mesh of grass: the tufts of one layer in one square of the terrain (pages of
// the terrain are cut into squares of GrassChunkCount per side, so that the rendering
// distance hides what is far: a whole page reaches hundreds of metres).
struct GrassPage
{
    Ogre::SceneNode* node = nullptr;
    Ogre::Entity* item = nullptr;
    std::string meshName;
    int layer = 0, square = 0;  // which layer, which square of the terrain (row-major, z outer)
    std::shared_ptr<GrassSquareDraw> draw;  // its tufts' orders for the cameras' sides
};

// Builds and removes the grass of the terrain. Only the squares near a camera are
// built, when a camera comes near (all cores, before it draws them), and those all
// cameras left far behind are let go: the grass of a whole track would take hundreds
// of megabytes and seconds to load, and only a few hundred metres of it are drawn.
class Grass
{
public:
    Grass();
    ~Grass();
    void Create(SceneHost* host);
    void Destroy();

    SceneHost* app = nullptr;               // set by Create
    Ogre::SceneManager* sceneMgr = nullptr; // set with the container and each terrain
    Ogre::Terra* terrain = nullptr;         // the first terrain
    SceneContainer* scene = nullptr;        // not owned
    const SettingsCom* settings = nullptr;  // not owned
    std::vector<GrassPage> pages;

    // Builds the squares within reach of `eye` that are not built yet; at the first
    // call of a new frame first lets go of those far from every camera of the frame
    // before. Every camera that draws calls it (through the scene manager).
    void Near(const Ogre::Vector3& eye, unsigned long frame);
    // Before a camera draws: the grass reaches far * scale from it and fades on the
    // way there (scale: its view's ViewPixelScale, so a small view draws the blades as
    // far as they look as large as at the end of a whole window's grass).
    void ForView(float scale);
    // Then each square draws from `eye` the tufts that may stand there, in one draw: the
    // first of them in the order of the camera's side (GrassTufts.h). A square of which
    // no tuft may stand there is not drawn.
    void DrawFrom(const Ogre::Vector3& eye);
    const Ogre::Vector3& DrawnFrom() const { return drawnFrom; }  // the last camera's
    float Reach() const { return far * viewScale; }
    float FullReach() const { return far; }  // a whole window's
    // Square meshes given their tufts again after the renderer reloaded them.
    int MeshesRemade() const;

private:
    // One layer's rule, material and how many tries a square gets.
    struct Layer
    {
        int index = 0;
        GrassLayerRule rule;
        std::string material;
        float triesPerM2 = 0.f;
        Ogre::Vector3 tint{1.f, 1.f, 1.f};
    };
    std::vector<Layer> layers;
    std::unordered_set<int> tinted; // layers whose material took their tint
    void Tint(const Layer& layer);  // once, with the layer's first square
    RoadDensityMap road;
    std::unique_ptr<VegetTerrain> ter;
    float half = 0.f, side = 0.f, far = 0.f;  // half the terrain, a square's side, grass distance
    float viewScale = 1.f;                     // of the camera drawing now
    void SetReach(float reach);                // fade and rendering distance of every square
    int perSide = 0;                           // squares per side of the terrain
    std::unordered_set<long long> built;       // layer * squares + square
    std::unique_ptr<GrassCameraListener> listener;
    std::vector<Ogre::Vector3> eyes;           // the cameras of frame `eyesFrame`
    unsigned long eyesFrame = 0;

    // The spec of square `sq` of `layer`: its centre, side and its share of the layer's tries.
    GrassPageSpec SquareSpec(const Layer& layer, int sq) const;
    // Distance from `eye` to square `sq` (its ground at the centre, its side across).
    float DistanceTo(const Ogre::Vector3& eye, int sq) const;
    // Lets go of the squares further than `reach` from every one of `from`.
    void Release(const std::vector<Ogre::Vector3>& from, float reach);

    Ogre::Vector3 drawnFrom{0.f, 0.f, 0.f};

    // A reload emptied the mesh of a built square: its tufts are placed and filled in again.
    bool Remake(Ogre::Mesh& mesh);
    std::unique_ptr<GrassReloader> reloader;  // of every square's mesh

    // The mesh of one built square, drawn up to the grass distance; false when it holds no tuft.
    bool AddSquare(const Layer& layer, int sq, const GrassPageSpec& spec, const GrassPageTufts& tufts);
};

// Side of a grass page for a terrain of world size T: a fifth, within 100 .. 500.
float GrassPageSize(float terrainWorldSize);
// Squares per side of a page of side P: none wider than 32 metres.
int GrassChunkCount(float pageSize);
// The square of a page of side P cut into n per side that holds a tuft at dx,
// dz from the page's centre (row-major, z outer).
int GrassChunkOf(float dx, float dz, float pageSize, int n);
// Tries of square `i` when every square gets `perSquare` on average: the fractions
// carry on to the next square, so the first n squares get the whole part of n * perSquare.
int GrassSquareTries(double perSquare, int i);
