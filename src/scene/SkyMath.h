#pragma once
#include <OgreVector.h>
#include <cstdint>
#include <vector>

// Pure parts of the sky, sun and weather, kept apart from the renderer.
namespace sky
{
// The dome: a unit sphere, its texture's v from the top pole (0) to the horizon (1), u round it.
// Its triangles are as coarse as keeps a sky texture of 512 x 256 within half a texel of where
// the direction maps it; below the horizon the texture is clamped, so two rows only.
constexpr int DomeColumns = 32, DomeRowsToHorizon = 12;
struct DomeMesh
{
    std::vector<Ogre::Vector3> pos, nrm;
    std::vector<Ogre::Vector2> uv;
    std::vector<uint32_t> idx;
};
DomeMesh BuildDome();

// Where the weather emitter goes: ahead of the camera, both extrapolated (k: 1 / the
// frame's time), the lead bounded so that a camera cut does not throw it away.
Ogre::Vector3 WeatherEmitPos(const Ogre::Vector3& pos, const Ogre::Vector3& dir, const Ogre::Vector3& prevPos,
                             const Ogre::Vector3& prevDir, float invDt);
// Fall direction of rain and snow under the wind.
Ogre::Vector3 WeatherFallDir(float windTime, float windOfs, float windAmp, float windFreq, float windYawDeg);

// Fog values as the shaders take them.
struct FogValues
{
    float density;
    Ogre::Vector4 heightParams;
};
FogValues FogFor(bool enabled, float fogEnd, float fogHeight, float fogHDensity, float fogHEnd,
                 float fogHStart);

// Forward clustered light grid; false: no call to make.
struct LightGrid
{
    bool enabled;
    int width, height, slices, lightsPerCell, decalsPerCell, probesPerCell;
    float minDist, maxDist;
};
bool LightGridFor(bool carLights, bool collectLights, int quality, LightGrid& out);
} // namespace sky
