#pragma once
#include <OgreSceneManager.h>
#include <OgreTexture.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Rectangle2D;
class Viewport;
}
namespace vl::render
{
// The log-space Gaussian blur of the exponential shadow maps.
constexpr uint8_t EsmKernelRadius = 8;
constexpr float EsmDeviation = 0.5f;
constexpr uint16_t EsmK = 80;
// Metres per unit of the exponential maps' depth: with K 80 a car's roof over
// the road leaves its ground in full shadow, a hand's breadth gap half lit.
constexpr float EsmDepthUnit = 10.f;

// The two blurs, whose weights the game sets (SetupEsmFilters) before the maps are made.
constexpr const char* EsmFilterH = "ESM/GaussianLogFilterH";
constexpr const char* EsmFilterV = "ESM/GaussianLogFilterV";

// Runs the two blurs on each of the sun's shadow maps once OGRE has drawn them
// and before the receivers read them, and tells casters and receivers the sun's
// direction. A scene manager of its own draws the quads: the scene's, busy with
// its shadows, would draw them with the shadow caster's material.
class EsmBlur : public Ogre::SceneManager::Listener
{
public:
    EsmBlur(Ogre::SceneManager* sceneManager, int maps);
    ~EsmBlur() override;
    EsmBlur(const EsmBlur&) = delete;
    EsmBlur& operator=(const EsmBlur&) = delete;

    void shadowTextureCasterPreViewProj(Ogre::Light* light, Ogre::Camera* camera, size_t iteration) override;
    void shadowTexturesUpdated(size_t numberOfShadowTextures) override;
    uint64_t Blurred() const { return blurred; }  // maps blurred so far

private:
    struct Map
    {
        Ogre::TexturePtr temp;  // the map blurred along one axis
        Ogre::Viewport* tempView = nullptr;
    };
    Ogre::Viewport* ShadowView(size_t index) const;
    void RunFilter(const char* material, const Ogre::TexturePtr& from, Ogre::Viewport* to);

    Ogre::SceneManager* sm;
    std::string smName;
    Ogre::SceneManager* quads;  // draws the blurs
    std::vector<Map> maps;
    std::unique_ptr<Ogre::Rectangle2D> quad;
    uint64_t blurred = 0;
};
}  // namespace vl::render
