/*
 * Turns the shadow settings into OGRE texture shadows for the sun and passes the result to the lit
 * programs. SetupNodes builds the node definitions, and Apply puts one of them on the scene
 * manager: caster material, texture sizes, split distances and, for exponential maps, the blur.
 * The programs read all this from one shared parameter set, which UploadParams refreshes after
 * set-up and after a filter change. The map count is also kept file-wide for AddShadowUnits, so
 * passes built while it is 0 get no shadow units.
 */
#include "Shadows.h"
#include "ProgramFallback.h"
#include "Atmosphere.h"
#include "EsmBlur.h"
#include "HlmsPbs.h"
#include "RenderQueue.h"
#include "common/log/Log.h"
#include <OgreGpuProgramManager.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreScriptCompiler.h>
#include <OgreSceneManager.h>
#include <OgreShadowCameraSetupFocused.h>
#include <OgreShadowCameraSetupPSSM.h>
#include <OgreTechnique.h>
#include <algorithm>
#include <cassert>

namespace vl::render
{
namespace
{
// Finds the shared set, or makes it on the first call with neutral values: no maps, and splits at
// 1e9, far beyond the shadow distance.
Ogre::GpuSharedParametersPtr Params()
{
    auto& gm = Ogre::GpuProgramManager::getSingleton();
    const auto& all = gm.getAvailableSharedParameters();
    auto it = all.find(ShadowParams);
    if (it != all.end()) return it->second;
    Ogre::GpuSharedParametersPtr p = gm.createSharedParameters(ShadowParams);
    p->addConstantDefinition("shadowParams", Ogre::GCT_FLOAT4);
    p->addConstantDefinition("pssmSplits", Ogre::GCT_FLOAT4);
    p->addConstantDefinition("esmSun", Ogre::GCT_FLOAT4);
    p->setNamedConstant("shadowParams", Ogre::Vector4(0, 0, 0, 1));
    p->setNamedConstant("pssmSplits", Ogre::Vector4(1e9f, 1e9f, 1e9f, 1e9f));
    return p;
}

int activeMaps = 0;  // of the scene's Shadows, for materials made elsewhere

constexpr const char* CasterMaterial = "vl/ShadowCaster";

// OGRE asks for its shadow volume programs as soon as any shadow technique is
// set, even for texture shadows.
void AddShadowVolumePrograms()
{
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    const std::string folder = std::string(VL_OGRE_MEDIA_DIR) + "/ShadowVolume";
    if (rgm.resourceLocationExists(folder, Ogre::RGN_INTERNAL)) return;
    rgm.addResourceLocation(folder, "FileSystem", Ogre::RGN_INTERNAL);
    // The group was set up long ago: its new script has to be read by hand.
    if (!Ogre::HighLevelGpuProgramManager::getSingleton().getByName("Ogre/ShadowExtrudePointLight", Ogre::RGN_INTERNAL))
    {
        Ogre::DataStreamPtr script = rgm.openResource("ShadowVolumeExtude.program", Ogre::RGN_INTERNAL);
        Ogre::ScriptCompilerManager::getSingleton().parseScript(script, Ogre::RGN_INTERNAL);
    }
}

void CreateCasterPrograms(const std::string& defines)
{
    auto& hm = Ogre::HighLevelGpuProgramManager::getSingleton();
    // A program already there is kept, since OGRE refuses a second one of the same name. Vertex
    // programs are named per define string, such as vl/ShadowCasterVS/tree_wind=1.
    auto make = [&](const std::string& name, const char* file, Ogre::GpuProgramType t) {
        if (hm.getByName(name, Ogre::RGN_DEFAULT)) return;
        auto prog = hm.createProgram(name, Ogre::RGN_DEFAULT, "glsl", t);
        prog->setSourceFile(file);
        if (!defines.empty()) prog->setParameter("preprocessor_defines", defines);
    };
    const std::string suffix = defines.empty() ? "" : "/" + defines;
    make("vl/ShadowCasterVS" + suffix, "vl_caster.vert", Ogre::GPT_VERTEX_PROGRAM);
    make("vl/ShadowCasterFS", "vl_caster.frag", Ogre::GPT_FRAGMENT_PROGRAM);
}

Ogre::MaterialPtr CreateCasterMaterial(const std::string& defines)
{
    auto& mm = Ogre::MaterialManager::getSingleton();
    const std::string suffix = defines.empty() ? "" : "/" + defines;
    const std::string name = CasterMaterial + suffix;
    // Finds casters that failed to compile as well, so a failure is logged once per define string;
    // Casts tells the usable ones apart.
    if (Ogre::MaterialPtr m = mm.getByName(name, Ogre::RGN_DEFAULT)) return m;
    CreateCasterPrograms(defines);
    Ogre::MaterialPtr m = mm.create(name, Ogre::RGN_DEFAULT);
    Ogre::Pass* p = m->getTechnique(0)->getPass(0);
    p->setLightingEnabled(false);
    p->setCullingMode(Ogre::CULL_NONE);  // thin objects still cast
    p->setVertexProgram("vl/ShadowCasterVS" + suffix);
    p->setFragmentProgram("vl/ShadowCasterFS");
    auto vs = p->getVertexProgramParameters();
    // GLSL compilers drop uniforms a program does not use, and setting a dropped one would
    // otherwise throw.
    vs->setIgnoreMissingParams(true);
    vs->setNamedAutoConstant("worldViewProj", Ogre::GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX);
    vs->setNamedAutoConstant("world", Ogre::GpuProgramParameters::ACT_WORLD_MATRIX);
    // Looked up by name, so CreateShadowParams or another call through Params has to come before
    // the first caster.
    vs->addSharedParameters(ShadowParams);
    if (!defines.empty())
    {
        // The sway reads the scene's wind.
        vs->setNamedAutoConstant("viewProj", Ogre::GpuProgramParameters::ACT_VIEWPROJ_MATRIX);
        CreateAtmosphereParams();
        vs->addSharedParameters(AtmosphereParams);
    }
    p->getFragmentProgramParameters()->setIgnoreMissingParams(true);
    p->getFragmentProgramParameters()->addSharedParameters(ShadowParams);
    const std::string failed = FailedPrograms(*p);
    if (!failed.empty()) LogO("!Material " + name + ": program " + failed + " did not compile, it casts no shadows");
    // The scene manager takes a material's own caster as it stands.
    m->load();
    return m;
}

// The load in CreateCasterMaterial has compiled the material by now; an empty list means that no
// technique can be drawn.
bool Casts(const Ogre::MaterialPtr& caster) { return caster && !caster->getSupportedTechniques().empty(); }
}  // namespace

void CreateShadowParams() { Params(); }

void SetEsmSun(const Ogre::Vector3& d) { Params()->setNamedConstant("esmSun", Ogre::Vector4(d.x, d.y, d.z, 0.f)); }

Ogre::MaterialPtr ShadowCasterMaterial(const std::string& defines)
{
    // A swaying caster that does not compile: the still one, else none.
    Ogre::MaterialPtr m = CreateCasterMaterial(defines);
    if (!Casts(m) && !defines.empty()) m = CreateCasterMaterial("");
    return Casts(m) ? m : Ogre::MaterialPtr();
}

int ActiveShadowMaps() { return activeMaps; }

Ogre::TextureUnitState* AddShadowUnit(Ogre::Pass& pass, int index)
{
    auto* sh = pass.createTextureUnitState();
    sh->setName("vl/fixed/shadow" + std::to_string(index));
    // OGRE puts the shadow textures into units of this type in the order the pass holds them, so
    // units have to be added by rising index.
    sh->setContentType(Ogre::TextureUnitState::CONTENT_SHADOW);
    sh->setTextureAddressingMode(Ogre::TextureUnitState::TAM_BORDER);
    sh->setTextureBorderColour(Ogre::ColourValue::White);
    sh->setTextureFiltering(Ogre::TFO_NONE);
    return sh;
}

// Appends its units, so `firstUnit` has to be the number of units the pass already holds, or the
// samplers read other textures. With three maps and `firstUnit` 4, shadowMap0 to shadowMap2 read
// units 4 to 6, each with the matrix of the same index.
void AddShadowUnits(Ogre::Pass& pass, int firstUnit)
{
    auto fs = pass.getFragmentProgramParameters();
    fs->setIgnoreMissingParams(true);
    fs->addSharedParameters(Params()->getName());
    for (int i = 0; i < activeMaps; ++i)
    {
        AddShadowUnit(pass, i);
        fs->setNamedConstant("shadowMap" + std::to_string(i), firstUnit + i);
        fs->setNamedAutoConstant("texViewProj" + std::to_string(i),
                                 Ogre::GpuProgramParameters::ACT_TEXTURE_VIEWPROJ_MATRIX, size_t(i));
    }
}

Shadows::Shadows(Ogre::SceneManager* s, HlmsPbs* p) : sm(s), pbs(p) { assert(sm); }

// Defined here, where EsmBlur is complete: the header only declares it, and unique_ptr needs the
// whole type to delete it.
Shadows::~Shadows() = default;

// Once nodes exist a later call returns at once, even if the caster failed the first time; a
// changed filter has to go through ApplyFilter.
void Shadows::SetupNodes(const ShadowSettings& s)
{
    if (!nodes.empty() || s.type <= 0) return;
    const Ogre::RenderSystem* rs = Ogre::Root::getSingleton().getRenderSystem();
    const bool compute = rs && rs->getCapabilities() && rs->getCapabilities()->hasCapability(Ogre::RSC_COMPUTE_PROGRAM);
    nodes.push_back(StandardShadowNode(s.sizeIndex, s.count, s.carLights));
    // Type 2 lists three nodes, and compute support picks between the exponential ones at 1 and 2.
    // Other types above 0 use node 0.
    if (s.type == 2)
    {
        nodes.push_back(EsmShadowNode(s.sizeIndex, true));
        nodes.push_back(EsmShadowNode(s.sizeIndex, false));
        Apply(nodes[compute ? 1 : 2], s);
    }
    else Apply(nodes[0], s);
    ApplyFilter(s);
}

void Shadows::Apply(const ShadowNodeDef& n, const ShadowSettings& s)
{
    Ogre::MaterialPtr caster = CreateCasterMaterial("");
    // Checked before the scene manager is touched: on failure maps stays 0, and that is what the
    // programs are told.
    if (!Casts(caster))
    {
        LogO("!Shadows: " + n.name + " left off, its caster does not compile");
        return;
    }

    const ShadowMapRec& sun = n.maps.front();
    // At most 4, as pssmSplits has four components.
    maps = std::min(sun.splits, 4);
    mapSize = sun.res.front().width;
    // Has to precede setShadowTechnique, which is where OGRE asks for these programs.
    AddShadowVolumePrograms();
    sm->setShadowTechnique(Ogre::SHADOWTYPE_TEXTURE_MODULATIVE_INTEGRATED);
    sm->setShadowTextureCountPerLightType(Ogre::Light::LT_DIRECTIONAL, size_t(maps));
    // OGRE gives each light type one texture by default; zero here leaves all of them to the sun.
    sm->setShadowTextureCountPerLightType(Ogre::Light::LT_POINT, 0);
    sm->setShadowTextureCountPerLightType(Ogre::Light::LT_SPOTLIGHT, 0);
    // The count comes before the loop because OGRE rejects a configuration for an index beyond it.
    sm->setShadowTextureCount(size_t(maps));
    for (int i = 0; i < maps; ++i)
    {
        const auto& r = sun.res[size_t(i)];
        // exponential maps keep the casters' cover beside their depth
        sm->setShadowTextureConfig(size_t(i), uint16_t(r.width), uint16_t(r.height),
                                   n.esm ? Ogre::PF_FLOAT32_GR : Ogre::PF_FLOAT32_R);
    }
    sm->setShadowTextureSelfShadow(true);
    sm->setShadowTextureCasterMaterial(caster);
    sm->setShadowDirectionalLightExtrusionDistance(s.dist);
    sm->setShadowFarDistance(s.dist);
    sm->setShadowDirLightTextureOffset(0.6f);
    splits.clear();
    if (sun.pssm)
    {
        auto* pssm = new Ogre::PSSMShadowCameraSetup();
        // The lambda blends even cuts with logarithmic ones: from 0.5 to 600 with three maps, the
        // first cut is near 200 at lambda 0 and near 5.3 at lambda 1.
        pssm->calculateSplitPoints(uint(maps), 0.5f, s.dist, n.pssmLambda);
        pssm->setSplitPadding(n.splitPadding);
        for (float p : pssm->getSplitPoints()) splits.push_back(p);
        sm->setShadowCameraSetup(Ogre::ShadowCameraSetupPtr(pssm));
    }
    else sm->setShadowCameraSetup(Ogre::ShadowCameraSetupPtr(new Ogre::FocusedShadowCameraSetup()));
    LogO("Shadows: " + n.name + ", " + std::to_string(maps) + " map(s) of " + std::to_string(mapSize));
    // The blur has to be settled before UploadParams, which reads esm to choose the filter value.
    esm.reset();
    if (n.esm) esm = std::make_unique<EsmBlur>(sm, maps);
    activeMaps = maps;
    if (pbs) pbs->SetShadowMaps(maps);
    UploadParams();
}

void Shadows::ApplyFilter(const ShadowSettings& s)
{
    filter = ShadowFilter(s.type, s.filter);
    UploadParams();
}

// Also works before any maps exist: x is then 0, and mapSize still has its initial 1024, which
// keeps the division valid.
void Shadows::UploadParams()
{
    const Ogre::RenderSystem* rs = Ogre::Root::getSingleton().getRenderSystem();
    const bool reversed = rs && rs->isReverseDepthBufferEnabled();
    auto p = Params();
    // Exponential maps: -K; depth maps drawn as exponential ones take the widest PCF.
    const float taps = filter >= 5 ? (esm ? -float(EsmK) : 4.f) : float(filter);
    p->setNamedConstant("shadowParams", Ogre::Vector4(float(maps), taps, 1.f / float(mapSize), reversed ? -1.f : 1.f));
    Ogre::Vector4 sp(1e9f, 1e9f, 1e9f, 1e9f);
    // Point 0 is the near end and is skipped. Three maps give four points, so x, y and z get
    // points 1 to 3 and w stays 1e9.
    for (size_t i = 1; i < splits.size() && i <= 4; ++i) sp[i - 1] = splits[i];
    p->setNamedConstant("pssmSplits", sp);
}
}  // namespace vl::render
