/*
 * Turns a material description into an OGRE material whose first pass uses the game's GLSL
 * programs. CreatePrograms has to run first: it makes the base programs and records their group,
 * and variants for a set of #defines are then made from them on demand. CreateDatablock builds the
 * pass and records description, group and defines under the material's name; updating and
 * rebuilding work from these records and decide whether a material can be kept. Subclasses supply
 * the properties, the extra texture units and the parameters. Where programs fail, a plain
 * technique draws instead, and ApplyStates translates the colours for it.
 */
#include "Hlms.h"
#include "TexFilter.h"
#include "Atmosphere.h"
#include "Shadows.h"
#include "ProgramFallback.h"
#include "Rtss.h"
#include "CarPaintLook.h"
#include "common/log/Log.h"
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreHardwarePixelBuffer.h>
#include <RTShaderSystem/OgreShaderGenerator.h>
#include <algorithm>
#include <cassert>

namespace vl::render
{
namespace
{
// Maps the blend names of a description to OGRE's factors. An unknown name is logged and becomes
// SBF_ONE, so the material is still made.
Ogre::SceneBlendFactor BlendFactor(const std::string& s)
{
    using namespace Ogre;
    static const std::pair<const char*, SceneBlendFactor> table[] = {
        {"one", SBF_ONE},
        {"zero", SBF_ZERO},
        {"dst_colour", SBF_DEST_COLOUR},
        {"src_colour", SBF_SOURCE_COLOUR},
        {"one_minus_dst_colour", SBF_ONE_MINUS_DEST_COLOUR},
        {"one_minus_src_colour", SBF_ONE_MINUS_SOURCE_COLOUR},
        {"dst_alpha", SBF_DEST_ALPHA},
        {"src_alpha", SBF_SOURCE_ALPHA},
        {"one_minus_dst_alpha", SBF_ONE_MINUS_DEST_ALPHA},
        {"one_minus_src_alpha", SBF_ONE_MINUS_SOURCE_ALPHA},
    };
    for (auto& t : table)
        if (s == t.first) return t.second;
    LogO("!Material: unknown blend factor \"" + s + "\", using one");
    return SBF_ONE;
}
}  // namespace

Hlms::Hlms(HlmsType t, std::string name, std::string base)
    : type(t), typeName(std::move(name)), programBase(std::move(base))
{
}

void Hlms::SetShaderFolders(const std::string& main, const std::vector<std::string>& libraries)
{
    mainFolder = main;
    libraryFolders = libraries;
}

void Hlms::CreatePrograms(const std::string& group)
{
    auto& hm = Ogre::HighLevelGpuProgramManager::getSingleton();
    auto make = [&](const std::string& name, const std::string& file, Ogre::GpuProgramType gpt) {
        auto prog = hm.getByName(name, group);
        // A program that already exists keeps its source; a second call for the same group only
        // sets its default parameters again.
        if (!prog)
        {
            prog = hm.createProgram(name, group, "glsl", gpt);
            prog->setSourceFile(file);
        }
        // Which uniforms a program has depends on its source and defines. Setting one it lacks
        // must be ignored here instead of raising an exception.
        prog->getDefaultParameters()->setIgnoreMissingParams(true);
        return prog;
    };
    std::string lower = programBase;
    // Source files are named in lower case, programs are not: a base of "Abc" gives the program
    // "vl/AbcVS" from the file "vl_abc.vert".
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto vs = make(VertexProgram(), "vl_" + lower + ".vert", Ogre::GPT_VERTEX_PROGRAM);
    auto fs = make(FragmentProgram(), "vl_" + lower + ".frag", Ogre::GPT_FRAGMENT_PROGRAM);
    SetDefaultParams(vs->getDefaultParameters(), fs->getDefaultParameters());
    // Variant looks up the base programs in this group, so it must be set before the first
    // datablock with defines is created.
    programGroup = group;
    CreateAtmosphereParams();
    CreateShadowParams();
}

// Returns the name of the program for these defines, creating it on first use. The defines are
// part of the name, so materials with equal defines share one program: "a=1" on the base
// "vl/AbcFS" gives "vl/AbcFS/a=1". With no defines the base program itself is used.
std::string Hlms::Variant(const std::string& defines, bool vertex)
{
    const std::string base = vertex ? VertexProgram() : FragmentProgram();
    if (defines.empty()) return base;
    const std::string name = base + "/" + defines;
    auto& hm = Ogre::HighLevelGpuProgramManager::getSingleton();
    if (hm.getByName(name, programGroup)) return name;
    auto src = hm.getByName(base, programGroup);
    assert(src && "CreatePrograms first");
    auto prog = hm.createProgram(name, programGroup, "glsl", src->getType());
    prog->setSourceFile(src->getSourceFile());
    // Set before the program is first loaded, because the defines take effect when the source is
    // compiled.
    prog->setParameter("preprocessor_defines", defines);
    prog->getDefaultParameters()->setIgnoreMissingParams(true);
    // Only one stage is made here, so the other pointer is null; each SetDefaultParams has to
    // accept that.
    if (vertex) SetDefaultParams(prog->getDefaultParameters(), Ogre::GpuProgramParametersSharedPtr());
    else SetDefaultParams(Ogre::GpuProgramParametersSharedPtr(), prog->getDefaultParameters());
    return name;
}

std::string Hlms::VertexProgram(const std::string& defines) { return Variant(defines, true); }
std::string Hlms::FragmentProgram(const std::string& defines) { return Variant(defines, false); }

const MaterialDesc* Hlms::GetDesc(const std::string& name) const
{
    auto it = descs.find(name);
    return it == descs.end() ? nullptr : &it->second.first;
}

void Hlms::Rebuild()
{
    const auto all = descs;  // CreateDatablock writes into descs
    for (const auto& [name, d] : all) CreateDatablock(name, d.first, d.second);
}

void Hlms::RebuildChanged()
{
    const auto all = descs;
    // Compares the defines the properties would give now with those of the last build. Nothing
    // else is compared, so a change that leaves the defines equal needs Rebuild instead.
    for (const auto& [name, d] : all)
        if (ShaderDefines(PropertiesOf(name, d.first)) != DefinesOf(name)) CreateDatablock(name, d.first, d.second);
}

std::string Hlms::DefinesOf(const std::string& name) const
{
    // An empty result means either an unknown name or a datablock made without defines.
    auto it = madeDefines.find(name);
    return it == madeDefines.end() ? "" : it->second;
}

void Hlms::DestroyDatablock(const std::string& name)
{
    auto it = descs.find(name);
    if (it == descs.end()) return;
    // A copy, because the group string lives in the entry that is erased next.
    const std::string group = it->second.second;
    descs.erase(it);
    madeDefines.erase(name);
    datablocks.erase(name);
    ForgetRtss(name, group);
    Ogre::MaterialManager::getSingleton().remove(name, group);
}

// Reuses a material of the same name and group, so pointers to it stay valid, but drops all its
// techniques and builds them anew. The order of the steps matters: programs come before their
// parameters, and texture units are numbered in the order they are added.
Ogre::MaterialPtr Hlms::CreateDatablock(const std::string& name, const MaterialDesc& desc,
                                        const std::string& group)
{
    auto& mm = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr mat = mm.getByName(name, group);
    if (!mat) mat = mm.create(name, group);
    ForgetRtss(name, group);  // a plain technique of failed programs had generated shaders
    mat->removeAllTechniques();
    Ogre::Pass* pass = mat->createTechnique()->createPass();
    const std::string defines = ShaderDefines(PropertiesOf(name, desc));
    pass->setVertexProgram(VertexProgram(defines));
    pass->setFragmentProgram(FragmentProgram(defines));
    const std::string failed = FailedPrograms(*pass);
    ApplyStates(*pass, desc, false);
    // This is unit 0, which the programs take as the diffuse map. The extra units follow from 1
    // on.
    AddTexture(*pass, desc.diffuseMap, WhiteTexture);
    AddExtraUnits(*pass, name, desc);
    for (auto params : {pass->getFragmentProgramParameters(), pass->getVertexProgramParameters()})
    {
        params->setIgnoreMissingParams(true);
        params->addSharedParameters(AtmosphereParams);
        params->addSharedParameters(ShadowParams);
    }
    if (!desc.normalMap.texture.empty())
    {
        // Last, so that the other units keep their fixed places.
        AddTexture(*pass, desc.normalMap, WhiteTexture);
        Ogre::TextureUnitState* tu = pass->getTextureUnitState(pass->getNumTextureUnitStates() - 1);
        tu->setName(NormalUnitName);
        // The normal map's index depends on how many units came before it, so its sampler is set
        // per material: behind units 0 to 6 it is 7.
        pass->getFragmentProgramParameters()->setNamedConstant("normalMap",
                                                               int(pass->getNumTextureUnitStates() - 1));
    }
    ApplyParams(*pass, desc);
    pass->getFragmentProgramParameters()->setNamedConstant("normalWeight", desc.normalWeight);
    if (!failed.empty())
    {
        DrawPlainWithout(*pass, failed);
        // The call on the whole material reaches the techniques after the first, which the call on
        // the single pass above could not.
        ApplyStates(*mat, desc);  // the plain copy in the fixed lighting's terms
    }
    // These records describe the material as built; UpdateDatablock and RebuildChanged compare
    // against them.
    datablocks.insert(name);
    descs[name] = {desc, group};
    madeDefines[name] = defines;
    return mat;
}

Ogre::MaterialPtr Hlms::UpdateDatablock(const std::string& name, const MaterialDesc& desc)
{
    auto it = descs.find(name);
    if (it == descs.end()) return Ogre::MaterialPtr();
    const MaterialDesc& old = it->second.first;
    // A copy, because CreateDatablock below overwrites the entry that holds the group.
    const std::string group = it->second.second;
    Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().getByName(name, group);
    const auto sameTextures = [](const MaterialDesc& a, const MaterialDesc& b)
    {
        return a.diffuseMap.texture == b.diffuseMap.texture && a.normalMap.texture == b.normalMap.texture &&
               a.specularMap.texture == b.specularMap.texture && a.emissiveMap.texture == b.emissiveMap.texture;
    };
    // The pass can be kept only if nothing fixed at its making has changed. Blending is among
    // these because ApplyStates sets it for non-opaque descriptions only, so a kept pass could not
    // return to opaque. Depth and culling are set on each call and need no comparison.
    const bool keep = mat && mat->getNumTechniques() && mat->getTechnique(0)->getNumPasses() &&
                      old.blend.src == desc.blend.src && old.blend.dst == desc.blend.dst &&
                      sameTextures(old, desc) && ShaderDefines(PropertiesOf(name, desc)) == DefinesOf(name);
    if (!keep) return CreateDatablock(name, desc, group);
    Ogre::Pass* pass = mat->getTechnique(0)->getPass(0);
    ApplyStates(*mat, desc);
    ApplyParams(*pass, desc);
    pass->getFragmentProgramParameters()->setNamedConstant("normalWeight", desc.normalWeight);
    // From here on `old` refers to the new description, so this has to come after the comparison.
    it->second.first = desc;
    return mat;
}

void Hlms::ApplyStates(Ogre::Material& mat, const MaterialDesc& d) const
{
    // A paint or a tweak reaches the technique that draws: the lit one, or the plain one
    // and the generator's copy of it (a copy, not a view: it keeps the colours of its making).
    // Other schemes' copies of the lit pass (the SSAO distances) keep their own states.
    for (unsigned short t = 0; t < mat.getNumTechniques(); ++t)
    {
        Ogre::Technique* tech = mat.getTechnique(t);
        if (!tech->getNumPasses()) continue;
        Ogre::Pass& pass = *tech->getPass(0);
        const bool generated = tech->getSchemeName() == Ogre::RTShader::ShaderGenerator::DEFAULT_SCHEME_NAME;
        // The generator's techniques have vertex programs too, hence the test by scheme name.
        // Technique 0 is never plain; a later one with a vertex program and some other scheme is
        // left untouched.
        const bool plain = t > 0 && (!pass.hasVertexProgram() || generated);
        if (t == 0 || plain) ApplyStates(pass, d, plain);
    }
}

// Sets colours, depth, culling and blending of one pass. With `plain` the diffuse and specular
// colours set first are replaced by ones worked out for the fixed lighting, while the emissive
// colour stays.
void Hlms::ApplyStates(Ogre::Pass& pass, const MaterialDesc& d, bool plain) const
{
    const auto& c = d.diffuse;
    pass.setDiffuse(c[0], c[1], c[2], c[3]);
    pass.setSpecular(d.specular[0], d.specular[1], d.specular[2], d.specular[3]);
    pass.setSelfIllumination(d.emissive[0], d.emissive[1], d.emissive[2]);
    if (plain)
    {
        // The fixed lighting colours a surface by its ambient colour times the scene's ambient
        // light (the generator is given no scene lights here, so that is all of it), and would
        // add a highlight of the specular colour to the power of the shininess. Left at OGRE's
        // white ambient every such material came out the same flat grey. The lit programs'
        // mirror and paint look are not there: the colour shown is the one they give facing
        // the viewer.
        const MaterialDesc::Colour a = PlainColour(d);
        pass.setDiffuse(a[0], a[1], a[2], a[3]);
        pass.setAmbient(a[0], a[1], a[2]);
        // Gloss fades the highlight as roughness grows: 0.5 gives 0.25, and 1 gives none at all.
        // The lower limit of 0.03 also keeps the division by r4 below away from zero.
        const float rough = std::clamp(d.roughness, 0.03f, 1.f), gloss = (1.f - rough) * (1.f - rough);
        float s[3];
        // A non-metal reflects its specular colour scaled by fresnel, a metal its own shown
        // colour, mixed by metalness. At metalness 1 only a[i] * gloss remains.
        for (size_t i = 0; i < 3; ++i)
            s[i] = (d.fresnel * d.specular[i] * (1.f - d.metalness) + a[i] * d.metalness) * gloss;
        float r4 = rough * rough * rough * rough;
        if (d.type == MaterialDesc::PAINT && d.clearCoat > 0.f)
        {
            // the lacquer's white highlight
            const float cc = std::clamp(d.clearCoatRough, 0.03f, 1.f);
            // A full clear coat raises each channel to at least 0.5. The width of the highlight
            // then follows the coat's roughness in place of the paint's.
            for (float& v : s) v = std::max(v, 0.5f * std::clamp(d.clearCoat, 0.f, 1.f));
            r4 = cc * cc * cc * cc;
        }
        pass.setSpecular(s[0], s[1], s[2], 1.f);
        // Roughness to the fourth power becomes a shininess exponent: 0.5 gives r4 = 0.0625 and 2
        // / 0.0625 - 2 = 30. Roughness 0.3 would give about 245 and is held at 128; roughness 1
        // would give 0 and is raised to 2.
        pass.setShininess(std::clamp(2.f / r4 - 2.f, 2.f, 128.f));  // the lit programs' lobe
    }
    pass.setDepthCheckEnabled(d.macro.depthCheck);
    pass.setDepthWriteEnabled(d.macro.depthWrite);
    pass.setCullingMode(d.macro.cull == MacroDesc::CULL_NONE ? Ogre::CULL_NONE
                        : d.macro.cull == MacroDesc::CULL_ANTICLOCKWISE ? Ogre::CULL_ANTICLOCKWISE
                                                                        : Ogre::CULL_CLOCKWISE);
    // An opaque description leaves blending alone, which is right for a fresh pass, since OGRE
    // makes passes opaque.
    if (!d.blend.IsOpaque())
    {
        pass.setSceneBlending(BlendFactor(d.blend.src), BlendFactor(d.blend.dst));
        pass.setTransparentSortingEnabled(true);
    }
}

// Appends one texture unit. Its index is the number of units already in the pass, so the order of
// calls decides which sampler reads it.
void Hlms::AddTexture(Ogre::Pass& pass, const TextureSlot& slot, const char* fallback) const
{
    auto* tu = pass.createTextureUnitState(slot.texture.empty() ? fallback : slot.texture);
    // The fallback lives in the default group; a material of another group would not find it by name.
    if (slot.texture.empty())
        if (Ogre::TexturePtr t = Ogre::TextureManager::getSingleton().getByName(fallback, Ogre::RGN_DEFAULT))
            tu->setTexture(t);
    const SamplerDesc& s = slot.sampler;
    // LINEAR also blends between mipmaps. Any filter other than POINT and LINEAR is treated as
    // anisotropic, and only then does the anisotropy set below matter.
    tu->setTextureFiltering(s.filter == SamplerDesc::POINT    ? Ogre::TFO_NONE
                            : s.filter == SamplerDesc::LINEAR ? Ogre::TFO_TRILINEAR
                                                              : Ogre::TFO_ANISOTROPIC);
    tu->setTextureAnisotropy(CappedAnisotropy(float(s.maxAnisotropy)));
    tu->setTextureAddressingMode(s.address == SamplerDesc::CLAMP    ? Ogre::TAM_CLAMP
                                 : s.address == SamplerDesc::MIRROR ? Ogre::TAM_MIRROR
                                                                    : Ogre::TAM_WRAP);
}

void Hlms::SetDebugOutputPath(bool shaders, bool properties, const std::string& path)
{
    debugShaders = shaders;
    debugProperties = properties;
    debugPath = path;
}

void CreateFallbackTextures()
{
    auto& tm = Ogre::TextureManager::getSingleton();
    // The white texture serves as the mark for both: once it exists, a further call returns
    // without making the cube again.
    if (tm.resourceExists(WhiteTexture, Ogre::RGN_DEFAULT)) return;
    auto tex = tm.createManual(WhiteTexture, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, 1, 1, 0,
                               Ogre::PF_BYTE_RGBA);
    uint32_t white = 0xFFFFFFFFu;
    Ogre::PixelBox box(1, 1, 1, Ogre::PF_BYTE_RGBA, &white);
    tex->getBuffer()->blitFromMemory(box);

    auto cube = tm.createManual(SkyCubeTexture, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_CUBE_MAP, 1, 1, 0,
                                Ogre::PF_BYTE_RGBA);
    // Sky above, darker ground below (faces +x -x +y -y +z -z).
    uint8_t faces[6][4] = {{165, 190, 220, 255}, {165, 190, 220, 255}, {140, 175, 225, 255},
                           {70, 68, 62, 255},    {165, 190, 220, 255}, {165, 190, 220, 255}};
    // The row number is OGRE's face index, so the dark row 3 lands on -y, the face looking down.
    for (size_t face = 0; face < 6; ++face)
    {
        Ogre::PixelBox px(1, 1, 1, Ogre::PF_BYTE_RGBA, faces[face]);
        cube->getBuffer(face)->blitFromMemory(px);
    }
}
}  // namespace vl::render
