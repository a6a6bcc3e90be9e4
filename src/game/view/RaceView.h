#pragma once
#include "game/view/RoadReach.h"
#include "game/view/VegetReach.h"
#include "game/view/ViewDetail.h"
#include "render/Views.h"
#include <memory>
#include <vector>

class Settings;
class RaceEffects;
class Grass;
namespace vl
{
class FluidsXml;
struct FluidBox;
namespace render
{
class HlmsPbs;
}
}  // namespace vl
namespace Ogre
{
class RenderWindow;
class SceneManager;
class Viewport;
}  // namespace Ogre
namespace MyGUI
{
class OgrePlatform;
}

// The race's player views: one viewport and camera per local player, placed
// by the split-screen rectangles, and the full-window viewport on top where
// the GUI and the HUD draw. Each car's follow camera moves its player's camera.
// The views draw the sun's shadows, the cars' reflection cubemap, SSAO and
// the track's water (RaceEffects).
class RaceView
{
public:
    RaceView();
    ~RaceView();
    RaceView(const RaceView&) = delete;
    RaceView& operator=(const RaceView&) = delete;

    // gui may be null (before MyGUI starts); it is pointed at the top viewport.
    // pbs may be null: no shadows in materials, no reflections.
    void Create(Ogre::SceneManager* sm, Ogre::RenderWindow* window, const Settings& s, MyGUI::OgrePlatform* gui,
                vl::render::HlmsPbs* pbs = nullptr);
    // The views made again on the kept scene (a restart on the same track): the
    // cameras, the water and the other effects stay.
    void Rebuild(const Settings& s, MyGUI::OgrePlatform* gui);
    // Before the scene manager is cleared; the GUI goes back to the first viewport.
    void Destroy(MyGUI::OgrePlatform* gui = nullptr);
    // Each frame.
    void Update();
    void UpdateAspect() { Update(); }  // the cameras follow their viewports' aspect
    // The camera of a local player's view; null for a player without a view.
    vl::render::CameraRec* Camera(int player = 0);
    // The viewport of a local player's view; null for a player without a view.
    Ogre::Viewport* Viewport(int player = 0);
    int ViewCount() const;
    vl::render::Views* GetViews() { return views.get(); }

    // The track's fluid areas as drawn, after the views exist.
    void CreateWater(const std::vector<vl::FluidBox>& boxes, const vl::FluidsXml* table);
    void DestroyWater();
    RaceEffects* Effects() { return effects.get(); }
    // The scene's tree and bush batches, whose reach each view scales to its size.
    void SetTreeBatches(VegetReach::Batches batches);
    const VegetReach* TreeReach() const { return vegetReach.get(); }
    // The scene's roads, whose levels each view picks from its own camera (and the first
    // view's camera for what draws outside the views, the reflection cube).
    void SetRoads(RoadReach::Roads roads, std::function<float()> bias);
    const RoadReach* RoadLevels() const { return roadReach.get(); }
    // The next frame's views write what they drew of the ground and the vegetation
    // ("View detail" log lines), once for each terrain. Any may be null.
    void LogDetail(Ogre::Terra* terrain, const Grass* grass, const std::vector<Ogre::Entity*>* trees);

private:
    std::unique_ptr<vl::render::Views> views;
    std::unique_ptr<RaceEffects> effects;  // outlives the views: shadows are set once per run
    std::unique_ptr<VegetReach> vegetReach;
    std::unique_ptr<RoadReach> roadReach;
    std::unique_ptr<ViewDetail> detail;  // with the views
};
