/*
 * Prepares a track folder on disk and photographs the running scene from above; the two halves
 * share no state. The track copy has to be written before the game loads that track, whereas a
 * view needs a live scene manager and must be destroyed before it. Each picture is rendered on
 * request, read back into memory and also saved as a file.
 */
#pragma once
// Top-down pictures of a race on a windy forest copy.
#include <OgreCamera.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace raceframe
{
// The user's copy "For2-Trees" of the forest hills, without its rain, in a wind of this
// offset and amplitude.
inline void WindyForestCopy(const std::filesystem::path& home, float windOfs, float windAmp)
{
    const std::filesystem::path copy = home / "vellora3" / "tracks" / "For2-Trees";
    // Only the parent is made here, as the copy creates the track folder itself. Files left there
    // by an earlier run make it throw, so the home must be fresh.
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy(std::filesystem::path(VL_SOURCE_DIR) / "data" / "tracks" / "For2-Hills", copy,
                          std::filesystem::copy_options::recursive);
    std::ifstream in(copy / "scene.xml");
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same file is reopened for writing, which truncates it.
    in.close();
    scene = std::regex_replace(scene, std::regex(" rainName=\"rain\" rainEmit=\"[0-9]+\""), "");
    scene = std::regex_replace(scene, std::regex("<scene>"),
                               "<scene>\n    <wind ofs=\"" + std::to_string(windOfs) + "\" amp=\"" +
                                   std::to_string(windAmp) + "\" fq=\"0.4\" yaw=\"0.2\"/>");
    std::ofstream(copy / "scene.xml") << scene;
}

// A camera looking straight down, drawing into a square texture of its own when asked.
class TopView
{
public:
    // The name serves both camera and texture, so two views alive at once need different names.
    TopView(Ogre::SceneManager* s, const std::string& name, int size, float fovDeg) : sm(s), size(size)
    {
        cam = sm->createCamera(name);
        cam->setNearClipDistance(0.5f);
        cam->setFarClipDistance(3000.f);
        cam->setFOVy(Ogre::Degree(fovDeg));
        cam->setAspectRatio(1.f);
        node = sm->getRootSceneNode()->createChildSceneNode();
        node->attachObject(cam);
        // Turns the camera's own -z to world -y, which leaves world -z at the top of the picture.
        node->setOrientation(Ogre::Quaternion(Ogre::Degree(-90.f), Ogre::Vector3::UNIT_X));
        tex = Ogre::TextureManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, size, size,
                                                                0, Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
        rt = tex->getBuffer()->getRenderTarget();
        rt->setAutoUpdated(false);
        vp = rt->addViewport(cam);
        vp->setOverlaysEnabled(false);
    }
    ~TopView()
    {
        // The viewport refers to the camera, so it goes first.
        rt->removeAllViewports();
        Ogre::TextureManager::getSingleton().remove(tex);
        sm->destroySceneNode(node);
        sm->destroyCamera(cam);
    }
    TopView(const TopView&) = delete;
    TopView& operator=(const TopView&) = delete;

    // The ground below `at` (the camera's place), kept as tests/`file` for a look.
    Ogre::Image Shot(const Ogre::Vector3& at, const std::string& file)
    {
        // Height sets the scale: from 45 m with a 30 degree view, 160 pixels span about 24 m.
        node->setPosition(at);
        rt->update();
        Ogre::Image img;
        tex->convertToImage(img);
        img.save(std::string(VL_BIN_DIR) + "/../tests/" + file);
        return img;
    }

    Ogre::SceneManager* const sm;
    const int size;
    Ogre::Camera* cam = nullptr;
    Ogre::SceneNode* node = nullptr;
    Ogre::TexturePtr tex;
    Ogre::RenderTexture* rt = nullptr;
    Ogre::Viewport* vp = nullptr;
};
} // namespace raceframe
