#pragma once
#include "Hlms.h"
#include <array>
#include <set>

namespace Ogre
{
class Texture;
}
namespace vl::render
{
// Lit materials: GGX specular with roughness and metalness under the sun and
// a hemisphere ambient, the sky's atmosphere and the sun's shadow maps; the
// game's kinds (paint, fluid, grass, particle), wind and reflections.
class HlmsPbs : public Hlms
{
public:
    HlmsPbs() : Hlms(HLMS_PBS, "pbs", "Pbs") {}

    Properties PropertiesOf(const std::string& name, const MaterialDesc& desc) const override;

    FluidTest isFluid;     // the fluids table; unset: names are not fluids
    bool refract = false;  // graph_water.refract

    // Materials that show the reflection cubemap ("reflect").
    const std::set<std::string>& Reflective() const { return reflective; }
    void AddReflective(const std::string& name) { reflective.insert(name); }
    void RemoveReflective(const std::string& name) { reflective.erase(name); }
    // Puts the cubemap into the reflection unit of every reflective material.
    void BindReflectionCube(const std::string& cubeTexture);
    // Puts a planar reflection into a fluid material.
    static void BindPlanarReflection(const std::string& material, const std::string& texture);

    // Shadow maps every lit material samples; a change rebuilds them.
    void SetShadowMaps(int count);
    int ShadowMaps() const { return shadowMaps; }

    // A car paint's three colours (rgb and mix in w), written by the car.
    static void SetPaint(const std::string& material, const std::array<MaterialDesc::Colour, 3>& colours);

    static constexpr int EnvUnit = 1, PlanarUnit = 2, FirstShadowUnit = 3;

protected:
    // Lets the terrain's system share the lit programs under its own type.
    HlmsPbs(HlmsType t, std::string name) : Hlms(t, std::move(name), "Pbs") {}
    void AddExtraUnits(Ogre::Pass& pass, const std::string& name, const MaterialDesc& desc) override;
    void ApplyParams(Ogre::Pass& pass, const MaterialDesc& desc) const override;
    void SetDefaultParams(Ogre::GpuProgramParametersSharedPtr vs,
                          Ogre::GpuProgramParametersSharedPtr fs) const override;

private:
    std::set<std::string> reflective;
    std::string cubeTexture;  // empty: the sky stand-in
    int shadowMaps = 0;
};
using HlmsPbs2 = HlmsPbs;

// The terrain's system (type 7) until the terrain brings its own programs.
class HlmsTerraBase : public HlmsPbs
{
public:
    HlmsTerraBase() : HlmsPbs(HLMS_TERRA, "Terra") {}
};
}  // namespace vl::render
