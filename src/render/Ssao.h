#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace Ogre
{
class Camera;
class Pass;
class RenderWindow;
}  // namespace Ogre
namespace vl::render
{
// value x 127 rounded away from zero, clamped to -128..127.
int8_t FloatToSnorm8(float v);

using Float4 = std::array<float, 4>;
// 64 directions in the upper half sphere, denser near the centre:
// normalised, scaled by 0.3 + 0.7 (i / 64)^2, w 1. `rnd(lo, hi)` is uniform.
std::array<Float4, 64> SsaoKernel(const std::function<float(float, float)>& rnd);
// One texel of the 2 x 2 noise texture: a random direction in the ground plane.
std::array<int8_t, 4> SsaoNoiseTexel(const std::function<float(float, float)>& rnd);

// The SSAO materials of the compositor chain ("SSAO/HS", "SSAO/BlurH",
// "SSAO/BlurV", "SSAO/Apply"): made ready once, camera values each frame.
class Ssao
{
public:
    // Missing materials are logged and skipped.
    void Create(Ogre::Camera* mainCamera, const Ogre::RenderWindow* window, float radius, float scale);
    void Update(Ogre::Camera* mainCamera, float radius, float scale);
    bool Ready() const { return hs && apply; }

private:
    Ogre::Pass* hs = nullptr;     // first pass of "SSAO/HS"
    Ogre::Pass* apply = nullptr;  // first pass of "SSAO/Apply"
};
}  // namespace vl::render
