#pragma once
#include <OgreRenderQueueListener.h>
#include <OgreRenderTargetListener.h>

namespace Ogre
{
class RenderTarget;
class SceneManager;
class Viewport;
} // namespace Ogre

// The load's scene previews are drawn behind the loading screen, which covers the
// window: they are there to make the shaders the race will use. While one is on, the
// preview view's fragments are cut to a small rect in its middle, so the rasterizer
// threads shade a small part of each preview; every draw is still made with the same
// states, and so makes the same shader variants. The rect is on only while one of the
// view's render queues draws: shadow maps, reflections and the GUI draw in full.
class PreviewScissor : private Ogre::RenderQueueListener, private Ogre::RenderTargetListener
{
public:
    // The rect: this share of the view's width and height.
    static constexpr float Share = 0.125f;

    PreviewScissor(Ogre::SceneManager& sceneMgr, Ogre::Viewport& view); // a view of a window
    ~PreviewScissor() override;
    PreviewScissor(const PreviewScissor&) = delete;
    PreviewScissor& operator=(const PreviewScissor&) = delete;

    const Ogre::Viewport* View() const { return view; }
    int QueuesCut() const { return queuesCut; } // render queues drawn with the rect so far

private:
    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip) override;
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;
    void postViewportUpdate(const Ogre::RenderTargetViewportEvent& evt) override;
    void Off();

    Ogre::SceneManager* sceneMgr;
    Ogre::RenderTarget* target;
    Ogre::Viewport* view;
    int queuesCut = 0;
    bool on = false;
};
