#pragma once
// A small OGRE 1.12 set-up for window tests: GL3Plus, RTSS shaders for plain materials.
#include <OgreColourValue.h>
#include <string>

namespace Ogre
{
class Root;
class RenderWindow;
class SceneManager;
class Camera;
class Viewport;
class MaterialManager;
} // namespace Ogre

class OgreWindow
{
public:
    OgreWindow(int width, int height); // throws when OGRE cannot start
    ~OgreWindow();
    // A lit material of one colour (alpha < 1: blended, no depth writes).
    void SolidMaterial(const std::string& name, const Ogre::ColourValue& c);
    void Render(int frames = 2);
    bool SaveShot(const std::string& path);

    Ogre::Root* root = nullptr;
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneManager* scene = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::Viewport* viewport = nullptr;

private:
};
