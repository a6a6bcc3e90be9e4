#pragma once
#include "Views.h"
#include <array>

namespace Ogre
{
class SceneManager;
}
struct AtmoValues;
namespace vl::render
{
using Float4 = std::array<float, 4>;

// Fog, height fog, underwater fog, car positions and wind as the shaders see them.
struct AtmosphereValues
{
    float fogDensity = 0.0001f;
    float fogStart = 0.f;
    float fogBreakMinBrightness = 0.25f;
    float fogBreakFalloff = 0.1f;
    Float4 fogColour{0.5f, 0.75f, 1.f, 1.f};    // away from the sun
    Float4 fogHeight{11.f, 0.2f, 0.f, 0.f};     // height, density of the height fog
    Float4 fogColour2{0.99f, 0.99f, 0.98f, 1.f};  // towards the sun
    Float4 fogColourH{0.74f, 0.87f, 1.f, 1.f};  // of the height fog
    Float4 fluidFog{-1900.f, 1.f / 17.f, 0.15f, 0.f};  // fluid surface height, density, ...
    Float4 fluidColour{0.5f, 0.6f, 0.7f, 0.f};
    Float4 carSide1{0.f, 0.f, -500.f, -11.f};
    Float4 carSide2{0.f, 0.f, -500.f, -11.f};
    Float4 windTime{0.f, 0.f, 0.f, 0.f};
    Float4 windDir{1.f, 0.f, 0.f, 0.f};
};

// The scene's fog, fluid and wind values as the shaders read them.
AtmosphereValues AtmosphereValuesFrom(const AtmoValues& scene);

constexpr int AtmosphereFloats = 44;  // 176 bytes
// The block the shaders read: density, start, min brightness x falloff,
// -falloff, then the ten vectors in member order.
std::array<float, AtmosphereFloats> AtmosphereBlock(const AtmosphereValues& v);

// Name of the shared parameter set (one vec4 per four floats, "atmoFog" ... "atmoWindDir") every game program reads.
constexpr const char* AtmosphereParams = "vl_atmosphere";
// Creates the shared set once (with default values); programs made after it
// can use it.
void CreateAtmosphereParams();

// The sky's atmosphere: writes its values into the shared parameters before
// every view draws. One per loaded sky; the scene owns it.
class Atmosphere : public ViewListener
{
public:
    explicit Atmosphere(Ogre::SceneManager* sceneManager);
    ~Atmosphere() override;
    Atmosphere(const Atmosphere&) = delete;
    Atmosphere& operator=(const Atmosphere&) = delete;

    AtmosphereValues values;
    // Uploads the block; every camera update does, changed or not.
    void Update(Ogre::Camera* camera);
    int Uploads() const { return uploads; }

private:
    void preViewUpdate(Ogre::Camera* camera, Ogre::Viewport*) override { Update(camera); }
    Ogre::SceneManager* sm;
    int uploads = 0;
};
}  // namespace vl::render
