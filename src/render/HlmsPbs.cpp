/*
 * Gives the lit materials their shader properties, automatic constants, texture units and
 * parameters, through the hooks that the base class calls while building a datablock. Shadow maps,
 * fluids, the reflection cubemap and the terrain listener may all change after materials exist.
 * The first two go through a rebuild, because programs or units can differ; the last two only
 * rebind a unit and its constants, walking OGRE's whole material list so that copies are reached
 * as well. The names in `reflective` extend the reflect flag of the descriptions, and the unit
 * order of AddExtraUnits is shared by everything that binds by index.
 */
#include "HlmsPbs.h"
#include "MaterialJson.h"
#include "SelectionGlow.h"
#include "Shadows.h"
#include "common/log/Log.h"
#include "common/TerraPropertyNames.h"
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

namespace vl::render
{
using Ogre::GpuProgramParameters;

Properties HlmsPbs::PropertiesOf(const std::string& name, const MaterialDesc& desc) const
{
    std::vector<std::string> log;
    Properties p = PbsProperties(name, desc, isFluid, refract, &log);
    for (const auto& l : log) LogO(l);
    // A name can be marked reflective without the flag in its description, so both are asked. The
    // key also ends up in the program's name, where BindReflectionCube searches for it.
    if (desc.reflect || reflective.count(name)) p["env_reflect"] = 1;  // "reflect" is a GLSL function
    // Software GL runs both sides of a branch: without maps the programs are
    // made without the shadow lookups (a change of maps rebuilds them).
    if (shadowMaps == 0) p["no_shadow_maps"] = 1;
    return p;
}

void HlmsPbs::SetDefaultParams(Ogre::GpuProgramParametersSharedPtr vs, Ogre::GpuProgramParametersSharedPtr fs) const
{
    // Either pointer may be null: a variant is made for one stage at a time.
    if (vs)
    {
        vs->setNamedAutoConstant("worldViewProj", GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX);
        vs->setNamedAutoConstant("world", GpuProgramParameters::ACT_WORLD_MATRIX);
        vs->setNamedAutoConstant("worldView", GpuProgramParameters::ACT_WORLDVIEW_MATRIX);
        vs->setNamedAutoConstant("viewProj", GpuProgramParameters::ACT_VIEWPROJ_MATRIX);  // wind-moved kinds only
        // The time starts again from 0 every 1000 seconds; a movement whose period does not divide
        // 1000 jumps at that moment.
        vs->setNamedAutoConstant("time", GpuProgramParameters::ACT_TIME_0_X, 1000.f);
        vs->setNamedAutoConstant("cameraPos", GpuProgramParameters::ACT_CAMERA_POSITION);  // grass only
        // grass is lit in its vertex program
        vs->setNamedAutoConstant("lightPos", GpuProgramParameters::ACT_LIGHT_POSITION, 0);
        vs->setNamedAutoConstant("lightColour", GpuProgramParameters::ACT_LIGHT_DIFFUSE_COLOUR_POWER_SCALED, 0);
        vs->setNamedAutoConstant("ambient", GpuProgramParameters::ACT_AMBIENT_LIGHT_COLOUR);
        vs->setNamedAutoConstant("surfaceDiffuse", GpuProgramParameters::ACT_SURFACE_DIFFUSE_COLOUR);
        vs->setNamedAutoConstant("surfaceSpecular", GpuProgramParameters::ACT_SURFACE_SPECULAR_COLOUR);
        vs->setNamedAutoConstant("surfaceEmissive", GpuProgramParameters::ACT_SURFACE_EMISSIVE_COLOUR);
        // Samplers for four maps are set whatever the current count. Names that a program lacks
        // are ignored, as the base class switched that on before calling.
        for (int i = 0; i < 4; ++i) vs->setNamedConstant("shadowMap" + std::to_string(i), FirstShadowUnit + i);
    }
    if (!fs) return;
    fs->setNamedAutoConstant("surfaceDiffuse", GpuProgramParameters::ACT_SURFACE_DIFFUSE_COLOUR);
    fs->setNamedAutoConstant("surfaceSpecular", GpuProgramParameters::ACT_SURFACE_SPECULAR_COLOUR);
    fs->setNamedAutoConstant("surfaceEmissive", GpuProgramParameters::ACT_SURFACE_EMISSIVE_COLOUR);
    fs->setNamedAutoConstant("lightPos", GpuProgramParameters::ACT_LIGHT_POSITION, 0);
    fs->setNamedAutoConstant("lightColour", GpuProgramParameters::ACT_LIGHT_DIFFUSE_COLOUR_POWER_SCALED, 0);
    fs->setNamedAutoConstant("ambient", GpuProgramParameters::ACT_AMBIENT_LIGHT_COLOUR);
    fs->setNamedAutoConstant("cameraPos", GpuProgramParameters::ACT_CAMERA_POSITION);
    fs->setNamedAutoConstant("viewportSize", GpuProgramParameters::ACT_VIEWPORT_SIZE);
    fs->setNamedAutoConstant("time", GpuProgramParameters::ACT_TIME_0_X, 1000.f);
    fs->setNamedAutoConstant("selectedGlow", GpuProgramParameters::ACT_CUSTOM, SelectedGlowParam); // editor
    // Has to agree with the base class, which adds the diffuse map first.
    fs->setNamedConstant("diffuseMap", 0);
    fs->setNamedConstant("envMap", EnvUnit);
    fs->setNamedConstant("planarMap", PlanarUnit);
    for (int i = 0; i < 4; ++i) fs->setNamedConstant("shadowMap" + std::to_string(i), FirstShadowUnit + i);
}

Ogre::MaterialPtr HlmsPbs::CreateDatablock(const std::string& name, const ParamList& params, const std::string& group)
{
    MaterialDesc d;
    float normalWeight = 1.f;  // no normal maps in our lit programs yet
    std::vector<std::string> log;
    // The mark must be in the set before the datablock is created, because PropertiesOf and
    // AddExtraUnits read it during the creation.
    if (ApplyCreationParams(params, NameHashText(name), d, normalWeight, log)) reflective.insert(name);
    for (const auto& l : log) LogO(l);
    return CreateDatablock(name, d, group);
}

Ogre::MaterialPtr HlmsPbs::CloneDatablock(const std::string& source, const std::string& name)
{
    const MaterialDesc* src = GetDesc(source);
    if (!src) return Ogre::MaterialPtr();
    // A copy to edit, so the source's own description stays as it is.
    MaterialDesc d = *src;
    const MaterialDesc defaults;
    // The clone keeps values and textures, but type, reflection, tree wind and paint colours
    // return to their defaults, so it can get other programs than its source.
    d.type = defaults.type, d.reflect = defaults.reflect, d.treeWind = defaults.treeWind;
    d.paintColours = defaults.paintColours;
    // The clone's name may carry a mark from earlier use, which would make it reflective again.
    reflective.erase(name);
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(source);
    // The clone joins its source's group; the default group is used if no such material is found.
    return CreateDatablock(name, d, m ? m->getGroup() : Ogre::RGN_DEFAULT);
}

void HlmsPbs::DestroyDatablock(const std::string& name)
{
    reflective.erase(name);
    Hlms::DestroyDatablock(name);
}

bool HlmsPbs::HoldsCube(const std::string& name, const MaterialDesc& d) const
{
    // The cubemap lives in its own unit, never in the description, so the
    // base keys never name it.
    if (cubeTexture.empty() || !(d.reflect || reflective.count(name))) return false;
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(name);
    if (!m || !m->getNumTechniques() || !m->getTechnique(0)->getNumPasses()) return false;
    // Looked up by unit name in the material itself, so the answer is what is bound now, not what
    // was asked for.
    const Ogre::TextureUnitState* tu = m->getTechnique(0)->getPass(0)->getTextureUnitState("vl/fixed/env");
    return tu && tu->getTextureName() == cubeTexture;
}

std::string HlmsPbs::SaveJson(const std::string& name) const
{
    return GetDesc(name) ? SaveJson(std::vector<std::string>{name}) : "";
}

std::string HlmsPbs::SaveJson(const std::vector<std::string>& names) const
{
    std::vector<SavedMaterial> all;
    // Unknown names are skipped silently, so the text can hold fewer materials than were asked
    // for.
    for (const std::string& n : names)
        if (const MaterialDesc* d = GetDesc(n)) all.push_back({n, *d, HoldsCube(n, *d)});
    return PbsMaterialsJson(all);
}

void HlmsPbs::SetFluids(FluidTest fluids, bool r)
{
    isFluid = std::move(fluids);
    refract = r;
    // Only materials whose defines come out different are made again, for instance those that have
    // just become a fluid.
    RebuildChanged();
}

Properties HlmsPbs::ListenerProperties() const
{
    Properties p;
    if (listener) listener->preparePassHash(false, p);
    return p;
}

void HlmsPbs::SetListener(const PbsListener* l)
{
    // The pointer is kept, not owned, and is used again whenever a material is created or updated.
    // The listener must therefore live until another one, or null, is set; null also switches the
    // terrain shadow off in the materials visited below.
    listener = l;
    // Every material with the unit: also copies made from the descriptions
    // (a car's own paint), which a rebuild would not reach.
    auto& mm = Ogre::MaterialManager::getSingleton();
    for (auto it = mm.getResourceIterator(); it.hasMoreElements();)
    {
        const Ogre::ResourcePtr res = it.getNext();
        auto* m = static_cast<Ogre::Material*>(res.get());
        for (unsigned short t = 0; t < m->getNumTechniques(); ++t)
            for (unsigned short i = 0; i < m->getTechnique(t)->getNumPasses(); ++i)
            {
                Ogre::Pass* p = m->getTechnique(t)->getPass(i);
                // The unit's name marks the passes concerned; other materials in OGRE's list are
                // left alone.
                if (p->getTextureUnitState(TerrainShadowUnitName)) ApplyListener(*p);
            }
    }
}

void HlmsPbs::ApplyListener(Ogre::Pass& pass) const
{
    Ogre::TextureUnitState* tu = pass.getTextureUnitState(TerrainShadowUnitName);
    if (!tu || !pass.hasFragmentProgram() || !pass.hasVertexProgram()) return;
    const Properties props = ListenerProperties();
    // The listener counts only if it has a texture with a name and a buffer of at least 32 bytes,
    // the eight floats read below.
    const bool on = listener && listener->passTextureCount(false, props) > 0 &&
                    listener->passBufferBytes(false) >= 8 * sizeof(float) &&
                    !listener->passTextureName(false).empty();
    // These defaults are sent when the listener is off. The first four floats are the offset, the
    // last four the scale.
    float data[8] = {0, 0, 0, 1, 0, 0, 0, 1};
    if (on) listener->writePassBuffer(false, data);
    tu->setTextureName(on ? listener->passTextureName(false) : std::string(WhiteTexture));
    auto vs = pass.getVertexProgramParameters();
    vs->setNamedConstant("terraShadowOffset", Ogre::Vector4(data));
    vs->setNamedConstant("terraShadowScale", Ogre::Vector4(data + 4));
    auto it = props.find(TerraProp::ZUp);
    vs->setNamedConstant("terraZUp", it != props.end() && it->second ? 1.f : 0.f);
    auto fs = pass.getFragmentProgramParameters();
    // grass reads the map in its vertex program
    for (auto& p : {vs, fs})
    {
        p->setNamedConstant("terraOn", on ? 1.f : 0.f);
        // The index is asked for, not assumed, because the unit sits behind the shadow maps and
        // moves with their number.
        p->setNamedConstant("terrainShadows", int(pass.getTextureUnitStateIndex(tu)));
    }
}

// Adds the units in a fixed order behind the diffuse map at 0: environment at 1, planar reflection
// at 2, then the shadow maps and last the terrain shadow. EnvUnit, PlanarUnit and FirstShadowUnit
// have to match this order, so a new unit can only go at the end.
void HlmsPbs::AddExtraUnits(Ogre::Pass& pass, const std::string& name, const MaterialDesc& d)
{
    const bool refl = d.reflect || reflective.count(name);
    // Remembered by name, so that a cubemap bound later finds this material.
    if (d.reflect) reflective.insert(name);
    auto* env = pass.createTextureUnitState();
    env->setName("vl/fixed/env");
    // A reflective material made before the cubemap exists shows the sky cube until
    // BindReflectionCube exchanges it.
    const bool haveCube = refl && !cubeTexture.empty();
    env->setCubicTextureName(haveCube ? cubeTexture : SkyCubeTexture, true);
    env->setTextureFiltering(Ogre::TFO_TRILINEAR);
    auto* planar = pass.createTextureUnitState(WhiteTexture);
    planar->setName("vl/fixed/planar");
    planar->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
    planar->setTextureFiltering(Ogre::TFO_BILINEAR);  // reflections render without mipmaps
    for (int i = 0; i < shadowMaps; ++i) AddShadowUnit(pass, i);
    // Swaying trees cast swaying shadows; the others take the scene's caster.
    const std::string casterDefines = ShaderDefines(PbsCasterProperties(d));
    // The caster is set on the technique, so it goes when the datablock is rebuilt. Without shadow
    // maps none is needed.
    if (shadowMaps > 0 && !casterDefines.empty())
        pass.getParent()->setShadowCasterMaterial(ShadowCasterMaterial(casterDefines));
    // Always there, a white stand-in until a terrain's listener is set, so
    // materials and their copies need no other programs when it comes.
    auto* ter = pass.createTextureUnitState(WhiteTexture);
    ter->setName(TerrainShadowUnitName);
    ter->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
    ter->setTextureFiltering(Ogre::TFO_BILINEAR);
}

void HlmsPbs::ApplyParams(Ogre::Pass& pass, const MaterialDesc& d) const
{
    auto fs = pass.getFragmentProgramParameters();
    // The order inside the vector is what the programs read: roughness in x, metalness in y,
    // fresnel in z, alpha test in w.
    const Ogre::Vector4 mat(d.roughness, d.metalness, d.fresnel, d.alphaTest);
    fs->setNamedConstant("matParams", mat);
    pass.getVertexProgramParameters()->setNamedConstant("matParams", mat);  // grass
    for (int k = 0; k < 3; ++k) fs->setNamedConstant("paint" + std::to_string(k), Ogre::Vector4(d.paintColours[size_t(k)].data()));
    fs->setNamedConstant("clearCoat", Ogre::Vector4(d.clearCoat, d.clearCoatRough, 0.f, 0.f));
    for (int k = 0; k < 4; ++k)
    {
        const std::string n = "detailOffsetScale" + std::to_string(k);
        fs->setNamedConstant(n, Ogre::Vector4(d.detailOffsetScale[size_t(k)].data()));
        pass.getVertexProgramParameters()->setNamedConstant(n, Ogre::Vector4(d.detailOffsetScale[size_t(k)].data()));
    }
    fs->setNamedConstant("fresnelColour", Ogre::Vector4(d.fresnelColour.data()));
    fs->setNamedConstant("refractionStrength", d.refractionStrength);
    // One matrix for each shadow map in use, numbered like its sampler: texViewProj0 belongs to
    // shadowMap0.
    for (int i = 0; i < shadowMaps; ++i)
        for (auto& p : {fs, pass.getVertexProgramParameters()})  // grass: in its vertex program
            p->setNamedAutoConstant("texViewProj" + std::to_string(i), GpuProgramParameters::ACT_TEXTURE_VIEWPROJ_MATRIX,
                                    size_t(i));
    // Needs the terrain unit, which AddExtraUnits has made by the time the base class calls
    // ApplyParams.
    ApplyListener(pass);
}

void HlmsPbs::BindReflectionCube(const std::string& tex)
{
    // Stored first, so that materials created or rebuilt later take the cubemap in AddExtraUnits.
    cubeTexture = tex;
    // Copies of a reflective material (a car's own paint) keep its programs,
    // whose name carries the reflection define: they get the cubemap too.
    auto& mm = Ogre::MaterialManager::getSingleton();
    for (auto it = mm.getResourceIterator(); it.hasMoreElements();)
    {
        const Ogre::ResourcePtr res = it.getNext();
        auto* m = static_cast<Ogre::Material*>(res.get());
        if (!m->getNumTechniques() || !m->getTechnique(0)->getNumPasses()) continue;
        Ogre::Pass* p = m->getTechnique(0)->getPass(0);
        const bool marked = reflective.count(m->getName()) > 0;
        // A material qualifies by its marked name or, for copies under other names, by the define
        // in its fragment program's name.
        if (!marked && (!p->hasFragmentProgram() || p->getFragmentProgramName().find("env_reflect") == std::string::npos))
            continue;
        // A marked material may have a pass without these units, so index and unit name are both
        // checked before anything is rebound.
        if (p->getNumTextureUnitStates() <= size_t(EnvUnit)) continue;
        Ogre::TextureUnitState* tu = p->getTextureUnitState(EnvUnit);
        if (tu->getName() == "vl/fixed/env" && tu->getTextureName() != tex) tu->setCubicTextureName(tex, true);
    }
}

void HlmsPbs::BindPlanarReflection(const std::string& material, const std::string& texture)
{
    Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(material);
    if (!m || !m->getTechnique(0) || !m->getTechnique(0)->getPass(0)) return;
    Ogre::Pass* p = m->getTechnique(0)->getPass(0);
    if (p->getNumTextureUnitStates() > size_t(PlanarUnit))
        p->getTextureUnitState(PlanarUnit)->setTextureName(texture.empty() ? WhiteTexture : texture);
    p->getFragmentProgramParameters()->setNamedConstant("planarOn", texture.empty() ? 0.f : 1.f);
}

void HlmsPbs::SetShadowMaps(int count)
{
    if (count == shadowMaps) return;
    shadowMaps = count;
    // All materials are made again, not just those with changed defines: going from 3 maps to 2
    // can leave the defines equal, yet one unit has to go and the terrain unit moves.
    Rebuild();
}
}  // namespace vl::render
