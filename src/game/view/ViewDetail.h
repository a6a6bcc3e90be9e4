#pragma once
#include <OgreRenderTargetListener.h>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class RenderWindow;
class Terra;
}  // namespace Ogre
namespace vl::render
{
class Views;
}
class Grass;
class RoadReach;

// What each player view drew of the ground and the vegetation in one frame, written to
// the log once a race starts ("View detail" lines), beside what a whole window would
// draw from the same camera: how much a split view's coarser detail saves.
class ViewDetail : private Ogre::RenderTargetListener
{
public:
    // roads may be null (no road line part) and be set later.
    ViewDetail(Ogre::RenderWindow* window, const vl::render::Views& views, RoadReach* roads = nullptr);
    ~ViewDetail() override;
    ViewDetail(const ViewDetail&) = delete;
    ViewDetail& operator=(const ViewDetail&) = delete;

    // The next frame's views are written (once per terrain: a new track logs again).
    // Any of them may be null.
    void Arm(Ogre::Terra* terrain, const Grass* grass, const std::vector<Ogre::Entity*>* trees);
    const std::vector<std::string>& Lines() const { return lines; }
    void SetRoads(RoadReach* r) { roads = r; }

private:
    void postViewportUpdate(const Ogre::RenderTargetViewportEvent& evt) override;

    Ogre::RenderWindow* window;
    const vl::render::Views& views;
    Ogre::Terra* terrain = nullptr;
    const Ogre::Terra* loggedFor = nullptr;
    const Grass* grass = nullptr;
    const std::vector<Ogre::Entity*>* trees = nullptr;
    RoadReach* roads = nullptr;
    bool armed = false;
    size_t written = 0;  // views of the armed frame
    std::vector<std::string> lines;
};
