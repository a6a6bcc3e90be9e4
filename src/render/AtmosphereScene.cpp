/*
 * Translates the scene's atmosphere values into the layout that AtmosphereBlock packs for the
 * shaders. The F4 overloads flatten Ogre colours and vectors into plain float arrays, and the
 * result is a copy, so later scene changes need a new call.
 */
#include "Atmosphere.h"
#include "common/scene/AtmoValues.h"

namespace vl::render
{
namespace
{
Float4 F4(const Ogre::ColourValue& c) { return {c.r, c.g, c.b, c.a}; }
Float4 F4(const Ogre::Vector4& v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

AtmosphereValues AtmosphereValuesFrom(const AtmoValues& a)
{
    AtmosphereValues v;
    v.fogDensity = a.fogDensity;
    v.fogStart = a.fogStart;
    v.fogBreakMinBrightness = a.fogShape[0];
    v.fogBreakFalloff = a.fogShape[1];
    v.fogColour = F4(a.fogColour);
    v.fogHeight = F4(a.fogHeightParams);
    v.fogColour2 = F4(a.fogColour2);
    v.fogColourH = F4(a.fogColourH);
    v.fluidFog = F4(a.fluidFogParams);
    v.fluidColour = F4(a.fluidFogColour);
    v.carSide1 = F4(a.carSide1);
    v.carSide2 = F4(a.carSide2);
    v.windTime = {a.windTime, a.windOfs, a.windAmp, a.windFreq};
    // The y component goes to the third slot: x 0.6 and y 0.8 give {0.6, 0, 0.8, 0}.
    v.windDir = {a.windDir.x, 0.f, a.windDir.y, 0.f};  // in the ground plane, as the wind shaders read it
    return v;
}
}  // namespace vl::render
