/*
 * Packs fog, fluid, car and wind values into a flat float block and uploads it to one named shared
 * parameter set that GPU programs can read. SharedParams finds or creates that set on each use, so
 * no pointer to it is kept. Update runs before a view draws, and the destructor puts the default
 * values back.
 */
#include "Atmosphere.h"
#include <OgreGpuProgramManager.h>
#include <OgreSceneManager.h>
#include <cassert>
#include <cstring>

namespace vl::render
{
std::array<float, AtmosphereFloats> AtmosphereBlock(const AtmosphereValues& v)
{
    std::array<float, AtmosphereFloats> b{};
    b[0] = v.fogDensity;
    b[1] = v.fogStart;
    // Shape values go in premultiplied: the defaults 0.25 and 0.1 give 0.025 here and -0.1 in the
    // next float.
    b[2] = v.fogBreakMinBrightness * v.fogBreakFalloff;
    b[3] = -v.fogBreakFalloff;
    const Float4* vec[] = {&v.fogColour,  &v.fogHeight, &v.fogColour2, &v.fogColourH, &v.fluidFog,
                           &v.fluidColour, &v.carSide1, &v.carSide2,   &v.windTime,   &v.windDir};
    // Ten vectors of four floats fill indices 4 to 43. Their order must match BlockNames from its
    // second name on, or values land under the wrong uniform.
    for (size_t i = 0; i < 10; ++i) std::memcpy(&b[4 + i * 4], vec[i]->data(), sizeof(Float4));
    return b;
}

namespace
{
// One vec4 uniform per four floats of the block.
const char* BlockNames[AtmosphereFloats / 4] = {
    "atmoFog",         "atmoFogColour", "atmoFogHeight", "atmoFogColour2", "atmoFogColourH", "atmoFluidFog",
    "atmoFluidColour", "atmoCarSide1",  "atmoCarSide2",  "atmoWindTime",   "atmoWindDir"};

void Upload(Ogre::GpuSharedParameters& p, const std::array<float, AtmosphereFloats>& b)
{
    for (size_t i = 0; i < AtmosphereFloats / 4; ++i) p.setNamedConstant(BlockNames[i], &b[i * 4], 4);
}

Ogre::GpuSharedParametersPtr SharedParams()
{
    auto& gm = Ogre::GpuProgramManager::getSingleton();
    const auto& all = gm.getAvailableSharedParameters();
    auto it = all.find(AtmosphereParams);
    // An existing set is returned as it is; defaults are uploaded only on creation.
    if (it != all.end()) return it->second;
    Ogre::GpuSharedParametersPtr p = gm.createSharedParameters(AtmosphereParams);
    for (const char* n : BlockNames) p->addConstantDefinition(n, Ogre::GCT_FLOAT4);
    Upload(*p, AtmosphereBlock(AtmosphereValues{}));
    return p;
}
}  // namespace

void CreateAtmosphereParams() { SharedParams(); }

Atmosphere::Atmosphere(Ogre::SceneManager* s) : sm(s)
{
    assert(sm);
    CreateAtmosphereParams();
}

Atmosphere::~Atmosphere()
{
    // Back to the defaults, so a track without sky has no stale fog.
    Upload(*SharedParams(), AtmosphereBlock(AtmosphereValues{}));
}

void Atmosphere::Update(Ogre::Camera*)
{
    Upload(*SharedParams(), AtmosphereBlock(values));
    // The renderer's own fog for materials that are not ours.
    const Ogre::ColourValue c(values.fogColour[0], values.fogColour[1], values.fogColour[2]);
    // FOG_EXP works from the density alone, so fogStart reaches only the shared block.
    sm->setFog(Ogre::FOG_EXP, c, values.fogDensity);
    ++uploads;
}
}  // namespace vl::render
