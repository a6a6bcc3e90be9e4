/*
 * Renders the scene around a point into the six faces of a cubemap and binds that texture to
 * reflecting materials. Create sets up the texture, one camera on a node and a viewport per face;
 * Update then decides whether this frame draws and which faces. The single camera is turned for
 * each face, and the next-face counter is shared by every CubeReflect in the process, so Create
 * does not reset it.
 */
#include "CubeReflect.h"
#include "HlmsPbs.h"
#include "Views.h"
#include "common/log/Log.h"
#include <OgreCamera.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace vl::render
{
namespace
{
// Every face lives through the next process-wide face counter.
uint8_t nextFace = 0;

// Camera orientation of cube face f (+x, -x, +y, -y, +z, -z).
Ogre::Quaternion FaceOrientation(int f)
{
    using Ogre::Degree;
    // An unturned Ogre camera looks along world -z, which face 4 keeps; the -90 degree turn about
    // y points face 0 at world +x.
    Ogre::Quaternion q = Ogre::Quaternion::IDENTITY;
    switch (f)
    {
    case 0: q.FromAngleAxis(Degree(-90), Ogre::Vector3::UNIT_Y); break;
    case 1: q.FromAngleAxis(Degree(90), Ogre::Vector3::UNIT_Y); break;
    case 2: q.FromAngleAxis(Degree(90), Ogre::Vector3::UNIT_X); break;
    case 3: q.FromAngleAxis(Degree(-90), Ogre::Vector3::UNIT_X); break;
    case 5: q.FromAngleAxis(Degree(180), Ogre::Vector3::UNIT_Y); break;
    default: break;
    }
    return q;
}
}  // namespace

// Picks the faces for one render as bits and moves next on, wrapping after 5: two faces from next
// = 5 give bits 5 and 0, mask 0x21, and leave next at 1. Six or more select all faces without
// moving next; zero or less gives an empty mask. next must start within 0 to 5.
uint8_t CubeFaceMask(int facesOnce, uint8_t& next)
{
    if (facesOnce >= 6) return 0xFF;
    uint8_t mask = 0;
    for (int i = 0; i < facesOnce; ++i)
    {
        mask |= uint8_t(1u << next);
        next = uint8_t((next + 1) % 6);
    }
    return mask;
}

// Holds back the first three calls, then lets one call through after every skipFrames skipped
// ones. With skipFrames 2, calls 4 and 5 are skipped, call 6 draws, then call 9; with 0, each call
// from the fourth on draws.
bool CubeFrameDue(int& startCounter, int& skipCounter, int skipFrames)
{
    if (++startCounter < 4) return false;
    const int old = skipCounter++;
    if (old < skipFrames) return false;
    skipCounter = 0;
    return true;
}

// Leaves out the four smallest levels of the full chain: 256 has 9 levels and gives 5, and sizes
// of 8 or less give 0.
int CubeMipmaps(int size)
{
    int full = 1;
    while ((size >> full) > 0) ++full;  // levels down to 1x1
    return full - 4 > 0 ? full - 4 : 0;
}

CubeReflect::CubeReflect(Ogre::SceneManager* s, HlmsPbs* p) : sm(s), pbs(p) { assert(sm); }

CubeReflect::~CubeReflect()
{
    // The viewports refer to the camera, so they go before it. The texture itself stays with the
    // texture manager.
    DestroyTargets();
    if (camera) sm->destroyCamera(camera);
    if (node) sm->destroySceneNode(node);
}

void CubeReflect::DestroyTargets()
{
    auto tex = Ogre::TextureManager::getSingleton().getByName(TextureName, Ogre::RGN_DEFAULT);
    if (!tex) return;
    for (size_t f = 0; f < 6; ++f) tex->getBuffer(f)->getRenderTarget()->removeAllViewports();
}

void CubeReflect::Create(const CubeSettings& s, Views* views)
{
    set = s;
    startCounter = 0;
    // The index is clamped to 0 to 5, so a face is 256 to 8192 pixels wide.
    const int size = 256 << std::min(std::max(s.sizeIndex, 0), 5);
    auto& tm = Ogre::TextureManager::getSingleton();
    // A texture of the same size is reused, and its viewports still point at the camera destroyed
    // below. Adding a second viewport at the same Z order would also throw.
    DestroyTargets();
    auto old = tm.getByName(TextureName, Ogre::RGN_DEFAULT);
    if (old && int(old->getWidth()) != size)
    {
        tm.remove(old);
        old.reset();
    }
    Ogre::TexturePtr tex = old ? old
                               : tm.createManual(TextureName, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_CUBE_MAP, uint(size),
                                                 uint(size), CubeMipmaps(size), Ogre::PF_A8B8G8R8,
                                                 Ogre::TU_RENDERTARGET | Ogre::TU_AUTOMIPMAP, nullptr, true);

    if (camera) sm->destroyCamera(camera);
    camera = sm->createCamera("CubemapCam");
    camera->setFOVy(Ogre::Degree(90));
    camera->setAspectRatio(1.f);
    camera->setNearClipDistance(0.1f);
    camera->setFarClipDistance(s.dist);
    camera->setLodBias(s.lod);
    camera->setVisibilityFlags(VisibilityMask);
    if (!node) node = sm->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 1, 0));
    node->attachObject(camera);

    for (size_t f = 0; f < 6; ++f)
    {
        Ogre::RenderTarget* rt = tex->getBuffer(f)->getRenderTarget();
        // Keeps Ogre's frame loop from drawing the faces, so only Update does.
        rt->setAutoUpdated(false);
        Ogre::Viewport* vp = rt->addViewport(camera);
        vp->setOverlaysEnabled(false);
        vp->setShadowsEnabled(false);  // the reflection does without
        vp->setVisibilityMask(VisibilityMask);  // here a viewport filters, not its camera
        vp->setBackgroundColour(Ogre::ColourValue(0.52f, 0.66f, 0.86f));
    }
    char ibl[32];
    std::snprintf(ibl, sizeof ibl, "%.2f", std::pow(2.f, float(s.ibl)));
    LogO(std::string("IBL: ") + ibl);
    if (views)
    {
        LogO("--++ WS add:  Reflect Cube, all: " + std::to_string(views->Workspaces().size()));
        views->AddOffscreen("ZA3_ReflCubemap", "CubemapCam");
    }
    skipCounter = 0;
    created = true;
    if (!pbs) return;
    pbs->BindReflectionCube(TextureName);  // and materials made from now on get it when made
    binding.Reset();                       // a cube made anew is a new texture under the old name
    binding.Bind(*pbs, tex);
}

void CubeReflect::SetPosition(float x, float y, float z)
{
    // Before the first Create there is no node, and the position is dropped.
    if (node) node->setPosition(x, y, z);
}

void CubeReflect::Update()
{
    // The created test comes first, so the counters stand still until Create has run.
    if (!created || !CubeFrameDue(startCounter, skipCounter, set.skipFrames)) return;
    lastMask = CubeFaceMask(set.facesOnce, nextFace);
    if (!lastMask) return;
    auto tex = Ogre::TextureManager::getSingleton().getByName(TextureName, Ogre::RGN_DEFAULT);
    for (int f = 0; f < 6; ++f)
        if (lastMask & (1u << f))
        {
            // All faces share this node, so each must be drawn before the next turn.
            node->setOrientation(FaceOrientation(f));
            tex->getBuffer(size_t(f))->getRenderTarget()->update(false);
        }
    ++renders;
    // Binds again after a render to reach reflecting materials made since the last one.
    if (pbs) binding.Bind(*pbs, tex);
}
}  // namespace vl::render
