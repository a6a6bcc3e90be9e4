#pragma once
#include <OgreTexture.h>

namespace Ogre
{
class Camera;
class RenderTexture;
class SceneNode;
class Viewport;
} // namespace Ogre
class HudRenderable;

// One of the editor's map views: a texture its own camera renders into, and
// the screen quad that shows it.
struct RttView
{
    Ogre::Camera* camera = nullptr; // own for the track views, the preview scene's for the last
    Ogre::SceneNode* cameraNode = nullptr;
    Ogre::TexturePtr tex;           // "EdTex" + index, a render target
    Ogre::RenderTexture* target = nullptr;
    Ogre::Viewport* viewport = nullptr;
    HudRenderable* quad = nullptr; // owned
    Ogre::SceneNode* node = nullptr;
    bool rendered = false;         // drawn at least once since it was made
};
