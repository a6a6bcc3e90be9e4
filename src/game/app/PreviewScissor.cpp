/*
 * Limits the drawing of one viewport to a small centred scissor rect by listening to the scene
 * manager and the render target. A queue's start sets the rect and its end clears it; the
 * viewport's end and the destructor clear it too if it is still on. Both listened objects must
 * outlive this one, as the destructor unregisters from them.
 */
#include "game/app/PreviewScissor.h"
#include <OgreRenderSystem.h>
#include <OgreRenderTarget.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <algorithm>

PreviewScissor::PreviewScissor(Ogre::SceneManager& sm, Ogre::Viewport& v)
    : sceneMgr(&sm), target(v.getTarget()), view(&v)
{
    sceneMgr->addRenderQueueListener(this);
    target->addListener(this);
}

PreviewScissor::~PreviewScissor()
{
    Off();
    sceneMgr->removeRenderQueueListener(this);
    target->removeListener(this);
}

void PreviewScissor::renderQueueStarted(Ogre::uint8, const Ogre::String&, bool&)
{
    // Only the preview view's own pass: shadow maps and reflections have viewports of their own.
    if (sceneMgr->getCurrentViewport() != view) return;
    Ogre::RenderSystem* rs = sceneMgr->getDestinationRenderSystem();
    if (!rs) return;
    // A 1280 by 720 view gives 160 by 90 at offset 560, 315; tiny views keep at least one pixel.
    const long w = std::max(1L, long(float(view->getActualWidth()) * Share));
    const long h = std::max(1L, long(float(view->getActualHeight()) * Share));
    const long left = view->getActualLeft() + (view->getActualWidth() - w) / 2;
    const long top = view->getActualTop() + (view->getActualHeight() - h) / 2;
    rs->setScissorTest(true, Ogre::Rect(left, top, left + w, top + h));
    on = true;
    ++queuesCut;
}

void PreviewScissor::renderQueueEnded(Ogre::uint8, const Ogre::String&, bool&) { Off(); }

void PreviewScissor::postViewportUpdate(const Ogre::RenderTargetViewportEvent& evt)
{
    if (evt.source == view) Off();
}

void PreviewScissor::Off()
{
    if (!on) return;
    on = false;
    if (Ogre::RenderSystem* rs = sceneMgr->getDestinationRenderSystem()) rs->setScissorTest(false);
}
