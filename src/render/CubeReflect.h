#pragma once
#include "CubeBinding.h"
#include <cstdint>
#include <string>

namespace Ogre
{
class Camera;
class SceneManager;
class SceneNode;
}  // namespace Ogre
namespace vl::render
{
class HlmsPbs;
class Views;

// graph_reflect.* as the cubemap uses them.
struct CubeSettings
{
    int sizeIndex = 1;     // map_size: 256 << index per face
    int skipFrames = 0;    // renders once every skip + 1 frames
    int facesOnce = 2;     // faces per render; 6: all
    float dist = 500.f;    // far clip
    float lod = 0.4f;      // LOD bias
    int ibl = 2;           // IBL sample exponent
};

// Face bits of one render: 6 gives all (0xFF); 1..5 that many faces from
// `nextFace` on, wrapping after 5, and moves `nextFace` on; 0 none.
uint8_t CubeFaceMask(int facesOnce, uint8_t& nextFace);
// Frame counting of the cubemap: true when this frame renders. The first
// three frames after creation never do.
bool CubeFrameDue(int& startCounter, int& skipCounter, int skipFrames);
// Mipmaps of the cubemap: the full chain for the size, less 4.
int CubeMipmaps(int size);

// The dynamic reflection cubemap "DynamicCubemap": a cube render target
// around one point, updated a few faces at a time, shown by every material
// the material system marks reflective.
class CubeReflect
{
public:
    CubeReflect(Ogre::SceneManager* sceneManager, HlmsPbs* pbs);
    ~CubeReflect();
    CubeReflect(const CubeReflect&) = delete;
    CubeReflect& operator=(const CubeReflect&) = delete;

    // (Re)creates texture, camera and targets; registers its workspace in the views.
    void Create(const CubeSettings& s, Views* views);
    // Once per frame.
    void Update();
    void SetPosition(float x, float y, float z);

    uint8_t LastMask() const { return lastMask; }
    int Renders() const { return renders; }
    static constexpr const char* TextureName = "DynamicCubemap";
    // What the cube sees: terrain and road, vegetation, objects, the reflection
    // dome; not grass, cars (the reflecting one stands inside it) or the other domes.
    static constexpr uint32_t VisibilityMask = 0x42D;

private:
    void DestroyTargets();

    Ogre::SceneManager* sm;
    HlmsPbs* pbs;
    CubeSettings set;
    Ogre::Camera* camera = nullptr;
    Ogre::SceneNode* node = nullptr;
    int startCounter = 0, skipCounter = 0, renders = 0;
    uint8_t lastMask = 0;
    bool created = false;
    CubeBinding binding;  // the materials that show the cube
};
}  // namespace vl::render
