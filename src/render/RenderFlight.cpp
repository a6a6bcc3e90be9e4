/*
 * Keeps the main thread from running too far ahead of a software rasterizer by placing GL fences
 * among the draws and waiting for old ones. The callbacks for a pass's start, a queue's end and a
 * view's end call Mark, which adds a fence to pending and waits while too many are queued. Another
 * callback counts draws, so that Mark can tell whether anything is new. The first Mark decides
 * through FindFences whether any fencing is done at all.
 */
#include "RenderFlight.h"
#include "common/log/Log.h"
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <dlfcn.h>
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace vl::render
{
namespace
{
// The few GL names needed here, without GL's headers (OGRE's own loader has them).
using SyncHandle = void*;
constexpr unsigned GlSyncGpuCommandsComplete = 0x9117, GlSyncFlushCommandsBit = 0x1, GlRenderer = 0x1F01,
                   GlWaitFailed = 0x911D;
constexpr uint64_t WaitLimitNs = 2'000'000'000ull;  // a stuck rasterizer must not hang the game

// RTLD_NOLOAD gives a handle only for a library already in the process, so no second GL is brought
// in beside the renderer's.
void* GlSymbol(const char* name)
{
    for (const char* lib : {"libGL.so.1", "libOpenGL.so.0"})
        if (void* h = dlopen(lib, RTLD_LAZY | RTLD_NOLOAD))
        {
            void* f = dlsym(h, name);
            // Drops just the reference taken above; the library stays loaded for its other users,
            // so f remains valid.
            dlclose(h);
            if (f) return f;
        }
    // Last resort, a search of the global symbols; null when that fails too, so callers must test
    // the result.
    return dlsym(RTLD_DEFAULT, name);
}
}  // namespace

// GL entry points looked up at run time. They are called only while state is On, which requires
// all three to be found.
struct RenderFlight::Gl
{
    SyncHandle (*fenceSync)(unsigned, unsigned) = nullptr;
    unsigned (*clientWaitSync)(SyncHandle, unsigned, uint64_t) = nullptr;
    void (*deleteSync)(SyncHandle) = nullptr;
};

RenderFlight::RenderFlight(Ogre::SceneManager* s, Ogre::RenderWindow* w) : sm(s), window(w)
{
    assert(sm && window);
    sm->addListener(this);
    sm->addRenderQueueListener(this);
    sm->addRenderObjectListener(this);
    window->addListener(this);
}

RenderFlight::~RenderFlight()
{
    // The scene manager and the window must still exist here, and no callback may reach this
    // object once it is gone.
    sm->removeListener(this);
    sm->removeRenderQueueListener(this);
    sm->removeRenderObjectListener(this);
    window->removeListener(this);
    if (state == State::On)
    {
        // Leftover fences are deleted without waiting for them.
        for (void* f : pending) gl->deleteSync(f);
        LogO(SummaryLine());
    }
    // May be set even when state is Off, if an entry point was not found; otherwise it is null,
    // which delete accepts.
    delete gl;
}

std::string RenderFlight::SummaryLine() const
{
    std::ostringstream s;
    s << "Render flight: " << frames << " frames, " << passes << " passes fenced (at most " << mostInFrame
      << " in a frame), " << waits << " waits, longest " << long(longestMs) << " ms";
    return s.str();
}

bool RenderFlight::FindFences()
{
    const Ogre::RenderSystem* rs = Ogre::Root::getSingleton().getRenderSystem();
    if (!rs || rs->getName().find("OpenGL") == std::string::npos) return false;
    auto getString = reinterpret_cast<const unsigned char* (*)(unsigned)>(GlSymbol("glGetString"));
    const char* renderer = getString ? reinterpret_cast<const char*>(getString(GlRenderer)) : nullptr;
    // glGetString also gives null when no context is current, and that counts as not bounded.
    if (!renderer || !std::strstr(renderer, "llvmpipe")) return false;
    gl = new Gl;
    gl->fenceSync = reinterpret_cast<decltype(gl->fenceSync)>(GlSymbol("glFenceSync"));
    gl->clientWaitSync = reinterpret_cast<decltype(gl->clientWaitSync)>(GlSymbol("glClientWaitSync"));
    gl->deleteSync = reinterpret_cast<decltype(gl->deleteSync)>(GlSymbol("glDeleteSync"));
    if (gl->fenceSync && gl->clientWaitSync && gl->deleteSync)
    {
        LogO(std::string("Render flight bound: ") + renderer + ", one pass drawn while the next is binned");
        return true;
    }
    LogO("Render flight: no GL fences found, passes are not bounded");
    return false;
}

void RenderFlight::Mark()
{
    // Decided once, on a call from inside rendering, when there is a context to ask; the answer is
    // kept from then on.
    if (state == State::Unknown) state = FindFences() ? State::On : State::Off;
    if (state != State::On) return;
    // A fence with nothing new before it would only wait, and take the overlap away.
    if (!pending.empty() && draws == drawsAtLast) return;
    drawsAtLast = draws;
    ++passes;
    pending.push_back(gl->fenceSync(GlSyncGpuCommandsComplete, 0));  // also hands this part to the rasterizers
    // With a limit of 3, the fourth fence makes the size 4, so the first is waited for and
    // deleted. Each later fence then costs one wait for the oldest.
    while (pending.size() > PartsInFlight)
    {
        const auto t0 = std::chrono::steady_clock::now();
        // Reaching the time limit is not logged as a failure; the wait just ends and its length
        // shows in longestMs.
        if (gl->clientWaitSync(pending.front(), GlSyncFlushCommandsBit, WaitLimitNs) == GlWaitFailed)
            LogO("Render flight: waiting for a pass failed");
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++waits;
        longestMs = std::max(longestMs, ms);
        // Deleted whatever the wait returned, so the loop ends even when a wait fails or times
        // out.
        gl->deleteSync(pending.front());
        pending.pop_front();
    }
}

void RenderFlight::preFindVisibleObjects(Ogre::SceneManager*, Ogre::SceneManager::IlluminationRenderStage,
                                         Ogre::Viewport*)
{
    Mark();
}

void RenderFlight::postViewportUpdate(const Ogre::RenderTargetViewportEvent&) { Mark(); }

void RenderFlight::renderQueueEnded(Ogre::uint8, const Ogre::String&, bool&) { Mark(); }

void RenderFlight::notifyRenderSingleObject(Ogre::Renderable*, const Ogre::Pass*, const Ogre::AutoParamDataSource*,
                                            const Ogre::LightList*, bool)
{
    // Mark only compares this count with the one at the last fence, so wrapping around does no
    // harm.
    ++draws;
}

void RenderFlight::postRenderTargetUpdate(const Ogre::RenderTargetEvent&)
{
    if (state != State::On) return;
    ++frames;
    // If passes stood at 509 when the last frame ended and is 520 now, this frame had 11.
    mostInFrame = std::max(mostInFrame, passes - frameStart);
    frameStart = passes;
}
}  // namespace vl::render
