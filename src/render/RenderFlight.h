#pragma once
#include <OgreRenderObjectListener.h>
#include <OgreRenderQueueListener.h>
#include <OgreRenderTargetListener.h>
#include <OgreSceneManager.h>
#include <deque>
#include <string>

namespace Ogre
{
class RenderWindow;
}

namespace vl::render
{
// Software GL (llvmpipe) bins every draw of a frame on the main thread and its
// rasterizer threads draw the binned scenes later: the main thread runs far ahead,
// and every pass of the frame (shadow maps, reflections, each player's view) holds
// its bins at once, some 80 MB with four views on a forest track. Each pass's start,
// each render queue's end and each view's end fences the draws queued since the last
// fence and waits for the fence three parts back, so the rasterizers draw two parts
// while the next is binned (waiting for the one just before left them idle while the
// main thread binned: four views drew a quarter slower than with no fences at all).
// A hardware driver keeps its own frames in flight: there nothing is done.
class RenderFlight : private Ogre::SceneManager::Listener,
                     private Ogre::RenderTargetListener,
                     private Ogre::RenderQueueListener,
                     private Ogre::RenderObjectListener
{
public:
    // Parts queued to the rasterizers at most: 1 leaves them waiting for the main thread,
    // no bound holds a whole frame's bins (For2-Hills, four views: 496 MB; 3: 391 MB).
    static constexpr size_t PartsInFlight = 3;

    RenderFlight(Ogre::SceneManager* sceneManager, Ogre::RenderWindow* window);
    ~RenderFlight() override;
    RenderFlight(const RenderFlight&) = delete;
    RenderFlight& operator=(const RenderFlight&) = delete;

    // Known after the first pass: the renderer is software GL and its fences were found.
    bool Bounding() const { return state == State::On; }
    long Passes() const { return passes; }
    long Waits() const { return waits; }
    long Frames() const { return frames; }
    long MostInFrame() const { return mostInFrame; }
    // "Render flight: 40 frames, 520 passes fenced (at most 11 in a frame), 519 waits, longest 35 ms"
    std::string SummaryLine() const;

private:
    enum class State { Unknown, On, Off };
    void preFindVisibleObjects(Ogre::SceneManager*, Ogre::SceneManager::IlluminationRenderStage,
                               Ogre::Viewport*) override;
    void postViewportUpdate(const Ogre::RenderTargetViewportEvent&) override;
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent&) override;
    void renderQueueEnded(Ogre::uint8, const Ogre::String&, bool&) override;
    void notifyRenderSingleObject(Ogre::Renderable*, const Ogre::Pass*, const Ogre::AutoParamDataSource*,
                                  const Ogre::LightList*, bool) override;
    void Mark();
    bool FindFences();

    Ogre::SceneManager* sm;
    Ogre::RenderWindow* window;
    State state = State::Unknown;
    std::deque<void*> pending;  // fences not waited for yet, oldest first
    unsigned long draws = 0, drawsAtLast = 0;  // scene objects drawn, and at that fence
    long passes = 0, waits = 0, frames = 0, frameStart = 0, mostInFrame = 0;
    double longestMs = 0;
    struct Gl;
    Gl* gl = nullptr;
};
}  // namespace vl::render
