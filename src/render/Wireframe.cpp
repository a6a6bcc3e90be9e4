/*
 * Keeps one listener per scene manager in a static map; it holds the setting and puts line mode on
 * a camera just before that camera looks for visible objects. SetWireframe makes the listener on
 * first use and also updates the cameras that exist already. The entry goes when OGRE reports that
 * the scene manager is being destroyed.
 */
#include "Wireframe.h"
#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <map>
#include <memory>

namespace vl::render
{
namespace
{
// Sets the mode on the camera of every viewport the scene manager draws.
class WireframeListener : public Ogre::SceneManager::Listener
{
public:
    bool on = false;
    void preFindVisibleObjects(Ogre::SceneManager*, Ogre::SceneManager::IlluminationRenderStage irs,
                               Ogre::Viewport* v) override
    {
        // Shadow maps stay solid: lines would cast no shadow.
        if (!on || irs != Ogre::SceneManager::IRS_NONE || !v || !v->getCamera()) return;
        v->getCamera()->setPolygonMode(Ogre::PM_WIREFRAME);
    }
    void sceneManagerDestroyed(Ogre::SceneManager* mgr) override;
};

std::map<const Ogre::SceneManager*, std::unique_ptr<WireframeListener>>& Listeners()
{
    static std::map<const Ogre::SceneManager*, std::unique_ptr<WireframeListener>> all;
    return all;
}

void WireframeListener::sceneManagerDestroyed(Ogre::SceneManager* mgr)
{
    mgr->removeListener(this);
    Listeners().erase(mgr);  // deletes this: last
}
}  // namespace

void SetWireframe(Ogre::SceneManager* mgr, bool on)
{
    if (!mgr) return;
    auto& l = Listeners()[mgr];
    if (!l)
    {
        l = std::make_unique<WireframeListener>();
        mgr->addListener(l.get());
    }
    l->on = on;
    // The listener only ever turns lines on, so going back to solid depends on this loop over the
    // cameras.
    for (const auto& c : mgr->getCameras()) c.second->setPolygonMode(on ? Ogre::PM_WIREFRAME : Ogre::PM_SOLID);
}

bool Wireframe(const Ogre::SceneManager* mgr)
{
    // Uses find, not [], since [] would add an entry with a null listener for a scene manager
    // never set.
    auto it = Listeners().find(mgr);
    return it != Listeners().end() && it->second->on;
}
}  // namespace vl::render
