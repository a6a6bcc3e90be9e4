#pragma once
#include "Hlms.h"
#include "PbsListener.h"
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
    // Sets both; makes again the materials whose properties change.
    void SetFluids(FluidTest fluids, bool refract);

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

    // The listener that adds the terrain's shadow map to every lit material;
    // null removes it. Materials made earlier (and their copies) are updated.
    void SetListener(const PbsListener* listener);
    const PbsListener* GetListener() const { return listener; }
    // The listener's properties for a lit (not caster) pass: "terra_enabled", "z_up".
    Properties ListenerProperties() const;

    // A code-made material from creation parameters ("bump_scale", "reflect",
    // "paint", "fluid" and the wave parameters, "grass", "tree_wind").
    Ogre::MaterialPtr CreateDatablock(const std::string& name, const ParamList& params, const std::string& group);
    using Hlms::CreateDatablock;
    // A copy of the base material only: the game's members keep their
    // defaults and the copy is not reflective.
    Ogre::MaterialPtr CloneDatablock(const std::string& source, const std::string& name);
    // Also leaves the reflective set.
    void DestroyDatablock(const std::string& name) override;
    // The material as ".material.json" text: the game's keys, then the base ones.
    // "reflect" is written while the material holds the reflection cubemap.
    std::string SaveJson(const std::string& name) const;
    // Several materials in one text, in the given order; unknown names are left out.
    std::string SaveJson(const std::vector<std::string>& names) const;

    // A car paint's three colours (rgb and mix in w), written by the car.

    static constexpr int EnvUnit = 1, PlanarUnit = 2, FirstShadowUnit = 3;
    // The terrain shadow unit comes after the sun's shadow maps.
    int TerrainShadowUnit() const { return FirstShadowUnit + shadowMaps; }
    static constexpr const char* TerrainShadowUnitName = "vl/fixed/terrainShadows";

protected:
    // Lets the terrain's system share the lit programs under its own type.
    HlmsPbs(HlmsType t, std::string name) : Hlms(t, std::move(name), "Pbs") {}
    void AddExtraUnits(Ogre::Pass& pass, const std::string& name, const MaterialDesc& desc) override;
    void ApplyParams(Ogre::Pass& pass, const MaterialDesc& desc) const override;
    void SetDefaultParams(Ogre::GpuProgramParametersSharedPtr vs,
                          Ogre::GpuProgramParametersSharedPtr fs) const override;

private:
    std::set<std::string> reflective;
    bool HoldsCube(const std::string& name, const MaterialDesc& d) const;
    void ApplyListener(Ogre::Pass& pass) const;

    std::string cubeTexture;  // empty: the sky stand-in
    int shadowMaps = 0;
    const PbsListener* listener = nullptr;  // not owned
};
using HlmsPbs2 = HlmsPbs;

// The terrain's system (type 7) until the terrain brings its own programs.
class HlmsTerraBase : public HlmsPbs
{
public:
    HlmsTerraBase() : HlmsPbs(HLMS_TERRA, "Terra") {}
};
}  // namespace vl::render
