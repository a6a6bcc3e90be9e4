#pragma once
#include "common/data/SurfaceMap.h"
#include <OgreColourValue.h>
#include <map>
#include <string>
#include <vector>

namespace vl
{
// How one kind of fluid acts on cars and wheels, and how it looks from inside.
struct FluidParams
{
    std::string name, material;
    float density = 200.f, angDamp = 0.7f, linDamp = 0.2f, heightDamp = 0.f;
    bool bWhForce = false;
    float whMaxAngVel = 100.f, whSpinDamp = 10.f, whForceLong = 30.f, whForceUp = 50.f;
    float whSteerMul = 1.f;
    float bumpFqX = 20.f, bumpFqY = 30.f, bumpAmp = 0.2f, bumpAngle = 0.5f;
    int idParticles = 0;
    float fDamage = 0.f;
    bool solid = false, deep = false;
    int surfaceId = 0; // 0-based, for driving on a solid fluid
    Ogre::ColourValue fog{0.5f, 0.7f, 0.9f, 1.f};
    float fogDens = 0.05882353f, fogDensH = 0.25f;
};

// The fluids table of "fluids.xml".
class FluidsXml
{
public:
    std::vector<FluidParams> fls;
    std::map<std::string, int> flMap;  // name to 1-based position
    std::map<std::string, int> matMap; // material to 1-based position

    bool LoadXml(const std::string& path, const SurfaceMap* surfMap);
    // A material of some fluid, "_lq" (low quality) marks removed.
    bool HasMaterial(const std::string& material) const;
};
} // namespace vl
