#pragma once
#include <OgreResource.h>

// Loader for meshes built by hand (grass, cell grid, road segments): the renderer then
// treats them as manually loaded and never looks for a file. Its code keeps one instance.
class ManResLd : public Ogre::ManualResourceLoader
{
public:
    void prepareResource(Ogre::Resource*) override {}
    void loadResource(Ogre::Resource*) override {}
};
