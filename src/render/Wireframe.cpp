#include "Wireframe.h"
#include <OgreCamera.h>
#include <OgreSceneManager.h>

namespace vl::render
{
void SetWireframe(Ogre::SceneManager* mgr, bool on)
{
    if (!mgr) return;
    for (const auto& c : mgr->getCameras()) c.second->setPolygonMode(on ? Ogre::PM_WIREFRAME : Ogre::PM_SOLID);
}
} // namespace vl::render
