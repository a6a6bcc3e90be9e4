#pragma once
#include "ShadowParams.h"
#include <OgrePrerequisites.h>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Pass;
class SceneManager;
class TextureUnitState;
}
namespace vl::render
{
class HlmsPbs;
class EsmBlur;

// Name of the shared parameter set every lit program reads: "shadowParams"
// (maps, filter, texel size, depth direction), "pssmSplits" and "esmSun" (the
// sun's direction over the exponential maps' depth unit).
constexpr const char* ShadowParams = "vl_shadows";
void CreateShadowParams();
void SetEsmSun(const Ogre::Vector3& dirOverUnit);
// The sun's shadow caster for casters of these shader defines ("" the plain
// one, "tree_wind=1" swaying with the wind), made on first use. The plain one for
// a swaying one that does not compile; null when neither does (the scene's caster).
Ogre::MaterialPtr ShadowCasterMaterial(const std::string& defines);
// Shadow maps the sun renders into now (0 without shadows): materials made
// outside the lit system (the terrain) add as many shadow texture units.
int ActiveShadowMaps();
// One shadow map's texture unit, "vl/fixed/shadow<index>": outside the map is lit.
Ogre::TextureUnitState* AddShadowUnit(Ogre::Pass& pass, int index);
// Adds the shadow texture units and their matrices to a pass whose programs
// include the shadow pieces; their samplers start at `firstUnit`.
void AddShadowUnits(Ogre::Pass& pass, int firstUnit);

// graph_shadow.* and graph_lights.car as the shadows use them.
struct ShadowSettings
{
    int type = 0;       // 0 none, 1 depth maps, 2 exponential maps
    int sizeIndex = 2;  // 256 << index
    int count = 3;      // PSSM splits of the sun
    float dist = 600.f;
    int filter = 1;     // PCF taps 0..4
    bool carLights = false;
};

// The sun's shadows on OGRE's texture shadows: the shadow nodes of the
// settings become shadow textures with a PSSM or focused camera set-up that
// the game's lit programs sample. Built once per run.
class Shadows
{
public:
    Shadows(Ogre::SceneManager* sceneManager, HlmsPbs* pbs);
    ~Shadows();
    Shadows(const Shadows&) = delete;
    Shadows& operator=(const Shadows&) = delete;

    // Builds the nodes of the settings' type (once) and turns them on.
    void SetupNodes(const ShadowSettings& s);
    // The filter of the lit materials, at once.
    void ApplyFilter(const ShadowSettings& s);
    bool NodesBuilt() const { return !nodes.empty(); }
    const std::vector<ShadowNodeDef>& Nodes() const { return nodes; }
    int Filter() const { return filter; }
    int ShadowMaps() const { return maps; }  // textures the sun renders
    // Split distances of the sun's PSSM maps (empty when focused).
    const std::vector<float>& SplitPoints() const { return splits; }
    // The blurs of exponential maps (null for depth maps).
    const EsmBlur* Esm() const { return esm.get(); }

private:
    void Apply(const ShadowNodeDef& n, const ShadowSettings& s);
    void UploadParams();

    Ogre::SceneManager* sm;
    HlmsPbs* pbs;
    std::vector<ShadowNodeDef> nodes;
    std::vector<float> splits;
    std::unique_ptr<EsmBlur> esm;
    int filter = 0, maps = 0, mapSize = 1024;
};
}  // namespace vl::render
