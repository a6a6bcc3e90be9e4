#pragma once
#include "render/CubeReflect.h"
#include "render/Shadows.h"
#include "render/Ssao.h"
#include "render/SsaoChain.h"
#include <cstdint>
#include <memory>
#include <vector>

class Settings;
class WaterFluids;
namespace Ogre
{
class RenderWindow;
class SceneManager;
}  // namespace Ogre
namespace vl
{
class FluidsXml;
struct FluidBox;
namespace render
{
class HlmsPbs;
class Views;
}  // namespace render
}  // namespace vl

// ShadowSettings and CubeSettings as the graphics settings give them.
vl::render::ShadowSettings ShadowSettingsOf(const Settings& s);
vl::render::CubeSettings CubeSettingsOf(const Settings& s);

// What the race's views draw besides the scene itself: the sun's shadows
// (set up once per run), the cars' reflection cubemap, SSAO and the track's
// water with its planar reflections.
class RaceEffects
{
public:
    // The Gaussian kernel of SSAO's two blurs, over the half-size occlusion.
    static constexpr uint8_t SsaoBlurRadius = 3;
    static constexpr float SsaoBlurDeviation = 0.5f;

    RaceEffects(Ogre::SceneManager* sceneManager, Ogre::RenderWindow* window, vl::render::HlmsPbs* pbs);
    ~RaceEffects();
    RaceEffects(const RaceEffects&) = delete;
    RaceEffects& operator=(const RaceEffects&) = delete;

    // Lets the views' rebuild set up shadows and the cubemap.
    void Hook(vl::render::Views& views, const Settings& s);
    // After the views exist: SSAO's materials from the main camera.
    void AfterViews(vl::render::Views& views);
    // Before the views go: the cubemap's camera and targets, the water.
    void BeforeViewsGo();

    // A track's fluid areas as drawn.
    void CreateWater(const std::vector<vl::FluidBox>& boxes, const vl::FluidsXml* table);
    void DestroyWater();
    WaterFluids* Water() const { return water.get(); }

    // Each frame: the cubemap a few faces at a time, SSAO's camera values.
    void Update();
    // The cubemap's centre: the first car, whose reflection it is.
    void PlaceCube(const Ogre::Vector3& p);

    // The options page's changes, at once.
    void ApplyShadowFilter();                      // graph_shadow.filter and type
    void CreateCubeReflect();                      // graph_reflect.*: the cubemap made again
    bool SetReflectCamera(float farClip, float lodBias); // false: no cubemap camera yet

    const vl::render::Shadows& GetShadows() const { return shadows; }
    const vl::render::CubeReflect* Cube() const { return cube.get(); }

private:
    Ogre::SceneManager* sm;
    Ogre::RenderWindow* window;
    vl::render::HlmsPbs* pbs;
    const Settings* set = nullptr;
    vl::render::Views* views = nullptr;
    vl::render::Shadows shadows;
    std::unique_ptr<vl::render::CubeReflect> cube;
    vl::render::Ssao ssao;
    std::unique_ptr<vl::render::SsaoChain> ssaoChain;  // with video_eff.ssao on
    std::unique_ptr<WaterFluids> water;
};
