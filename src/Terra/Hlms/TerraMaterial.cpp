#include "Hlms/TerraMaterial.h"
#include "Hlms/TerraProperties.h"
#include "Terra.h"
#include "render/Shadows.h"
#include "render/Atmosphere.h"
#include "render/TexFilter.h"
#include "render/Hlms.h"
#include "render/ProgramFallback.h"
#include "common/log/Log.h"
#include <OgreImage.h>
#include <OgrePixelFormat.h>
#include <OgreGpuProgramManager.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <array>
#include <functional>

namespace vl
{
namespace
{
using D = TerraDatablockDesc;

Ogre::HighLevelGpuProgramPtr Program(const std::string& file, Ogre::GpuProgramType type, const std::string& defines,
                                     const std::string& group)
{
    const std::string name = "vl/" + file + "/" + std::to_string(std::hash<std::string>()(defines));
    auto& mgr = Ogre::HighLevelGpuProgramManager::getSingleton();
    if (auto existing = mgr.getByName(name, group)) return existing;
    Ogre::HighLevelGpuProgramPtr p = mgr.createProgram(name, group, "glsl", type);
    p->setSourceFile(file);
    p->setParameter("preprocessor_defines", defines);
    p->load();
    return p;
}

// The vertex and fragment program names for these defines, loaded.
std::pair<std::string, std::string> Programs(render::Hlms* system, const std::string& defines, const std::string& group)
{
    auto& mgr = Ogre::HighLevelGpuProgramManager::getSingleton();
    if (!system || !mgr.getByName(system->VertexProgram(), Ogre::RGN_DEFAULT))
        return {Program("vl_terra.vert", Ogre::GPT_VERTEX_PROGRAM, defines, group)->getName(),
                Program("vl_terra.frag", Ogre::GPT_FRAGMENT_PROGRAM, defines, group)->getName()};
    std::pair<std::string, std::string> names{system->VertexProgram(defines), system->FragmentProgram(defines)};
    for (const std::string& n : {names.first, names.second})
        if (auto p = mgr.getByName(n, Ogre::RGN_DEFAULT)) p->load();
    return names;
}

// A detail's offset and scale as its program gets them.
std::array<float, 4> LayerOffsetScale(const TerraDatablockDesc& d, int i)
{
    std::array<float, 4> os = d.offsetScale[size_t(i)];
    for (size_t k : {size_t(2), size_t(3)})
        if (!(os[k] > 0.f)) os[k] = 1.f;  // a lost scale repeats once, never squeezes to a point
    return os;
}

// The ground's plain look (vl_terra_plain.frag), loaded, for a vl_terra.frag that does
// not compile: its shape still comes from the vertex program. Null when it fails too.
Ogre::GpuProgramPtr PlainTerraProgram(const TerraDatablockDesc& d, const std::string& group)
{
    std::string defines;
    if (d.blendmapTest) defines = "blendmap_test";
    else if (d.emissiveTerrain) defines = "emissive_terrain";
    Ogre::HighLevelGpuProgramPtr p = Program("vl_terra_plain.frag", Ogre::GPT_FRAGMENT_PROGRAM, defines, group);
    if (!vl::render::Compiled(p)) return Ogre::GpuProgramPtr();
    return p;
}

// A program as the log names it: a system's variant by the system's name, without its
// long list of defines, and its file.
std::string Shown(const Ogre::GpuProgramPtr& p, const std::string& name, const std::string& base)
{
    const std::string shown = !base.empty() && name.rfind(base, 0) == 0 ? base : name;
    return shown + (p && !p->getSourceFile().empty() ? " (" + p->getSourceFile() + ")" : "");
}

// A layer texture's mean colour, from its file; a mid grey-brown when it cannot be read.
Ogre::ColourValue MeanColour(const std::string& texture)
{
    const Ogre::ColourValue unknown(0.4f, 0.37f, 0.3f);
    Ogre::Image img;
    try
    {
        img.load(texture, Ogre::RGN_AUTODETECT);
    }
    catch (const Ogre::Exception& e)
    {
        LogO("!Terrain: layer texture " + texture + " not read for the plain ground: " + e.getDescription());
        return unknown;
    }
    if (Ogre::PixelUtil::isCompressed(img.getFormat()) || !img.getWidth() || !img.getHeight()) return unknown;
    // A grid of samples is as good as every pixel for a mean.
    const uint32_t w = img.getWidth(), h = img.getHeight(), sx = std::max(1u, w / 64), sy = std::max(1u, h / 64);
    Ogre::ColourValue sum(0.f, 0.f, 0.f, 0.f);
    float n = 0.f;
    for (uint32_t y = sy / 2; y < h; y += sy)
        for (uint32_t x = sx / 2; x < w; x += sx)
        {
            const Ogre::ColourValue c = img.getColourAt(x, y, 0);
            sum.r += c.r, sum.g += c.g, sum.b += c.b, n += 1.f;
        }
    return n > 0.f ? Ogre::ColourValue(sum.r / n, sum.g / n, sum.b / n) : unknown;
}

void AddUnit(Ogre::Pass& pass, const Ogre::TexturePtr& tex, const std::string& name, bool point, bool clamp)
{
    Ogre::TextureUnitState* tu = pass.createTextureUnitState();
    if (tex) tu->setTexture(tex);
    else tu->setTextureName(name);
    tu->setTextureFiltering(point ? Ogre::TFO_NONE : Ogre::TFO_TRILINEAR);
    tu->setTextureAddressingMode(clamp ? Ogre::TextureUnitState::TAM_CLAMP : Ogre::TextureUnitState::TAM_WRAP);
}
}  // namespace

std::array<MetalSource, 4> MetalSources(const TerraDatablockDesc& d)
{
    std::array<MetalSource, 4> s{};
    // GL gives a fragment program 16 samplers: the fixed ones, the sun's shadow maps and the
    // reflection come first; a map beyond them is left out (its layer keeps its metalness).
    int free = 16 - 8 - vl::render::ActiveShadowMaps() - (d.hasTexture(D::REFLECTION) ? 1 : 0);
    for (int i = 0; i < 4; ++i)
    {
        const std::string& m = d.textures[size_t(D::METALNESS0 + i)].name;
        if (m.empty()) continue;
        if (m == d.textures[size_t(D::DETAIL0 + i)].name) s[size_t(i)] = MetalSource::Diffuse;
        else if (free > 0) s[size_t(i)] = MetalSource::Unit, --free;
    }
    return s;
}

std::string LayerShareDefines(const TerraDatablockDesc& d)
{
    std::string defines;
    for (int i = 1; i < 4; ++i)
    {
        const std::string& tex = d.textures[size_t(D::DETAIL0 + i)].name;
        // A terrain of fewer layers leaves the last ones without a texture: the
        // blend map gives them no weight.
        if (tex.empty())
        {
            defines += ";layer" + std::to_string(i) + "_off";
            continue;
        }
        const bool tri = (d.triplanarLayers >> i) & 1u;
        for (int j = 0; j < i; ++j)
            if (d.textures[size_t(D::DETAIL0 + j)].name == tex && LayerOffsetScale(d, j) == LayerOffsetScale(d, i) &&
                bool((d.triplanarLayers >> j) & 1u) == tri)
            {
                defines += ";layer" + std::to_string(i) + "_as" + std::to_string(j);
                break;
            }
    }
    return defines;
}

Ogre::MaterialPtr CreateTerraMaterial(const std::string& name, const TerraDatablockDesc& d, const Ogre::Terra& terra,
                                      const std::string& group, render::Hlms* programs)
{
    std::string defines = TerraShaderDefines(TerraCellProperties(d, false, terra.isZUp()));
    defines += (defines.empty() ? "" : ";") + std::string("tri_layers=") + std::to_string(d.triplanarLayers);
    const std::array<MetalSource, 4> metal = MetalSources(d);
    for (int i = 0; i < 4; ++i)
        if (metal[size_t(i)] != MetalSource::None)
            defines += std::string(metal[size_t(i)] == MetalSource::Diffuse ? ";met_diffuse" : ";met_unit") +
                       std::to_string(i);
    defines += LayerShareDefines(d);
    // Software GL runs both sides of every branch: without shadow maps the
    // shadow lookup is left out of the program instead of skipped at run time.
    if (vl::render::ActiveShadowMaps() == 0) defines += ";no_shadow_maps";
    auto& mm = Ogre::MaterialManager::getSingleton();
    if (mm.resourceExists(name, group)) mm.remove(name, group);
    Ogre::MaterialPtr mat = mm.create(name, group);
    Ogre::Pass& pass = *mat->getTechnique(0)->getPass(0);
    // lit: the scene's sun and ambient reach the shader as they reach the lit materials
    pass.setCullingMode(Ogre::CULL_NONE);
    const auto [vert, frag] = Programs(programs, defines, group);
    pass.setVertexProgram(vert, false);
    pass.setFragmentProgram(frag, false);
    Ogre::GpuProgramPtr plain;  // drawn in place of a fragment program that did not compile
    const bool vsOk = vl::render::Compiled(pass.getVertexProgram()), fsOk = vl::render::Compiled(pass.getFragmentProgram());
    if (!vsOk || !fsOk)
    {
        const std::string vs = Shown(pass.getVertexProgram(), vert, programs ? programs->VertexProgram() : ""),
                          fs = Shown(pass.getFragmentProgram(), frag, programs ? programs->FragmentProgram() : "");
        // Without its vertex program the ground has no shape to draw.
        if (!vsOk) LogO("!Material " + name + ": program " + (fsOk ? vs : vs + " and " + fs) +
                        " did not compile, the ground is not drawn");
        else if ((plain = PlainTerraProgram(d, group)))
        {
            pass.setFragmentProgram(plain->getName(), false);
            LogO("!Material " + name + ": program " + fs + " did not compile, the ground drawn plain in its layers' "
                 "mean colours");
        }
        else LogO("!Material " + name + ": program " + fs + " did not compile, nor the plain ground's vl_terra_plain.frag: "
                  "the ground is not drawn");
    }

    AddUnit(pass, terra.getHeightMapTex(), "", true, true);
    AddUnit(pass, terra.getNormalMapTex(), "", false, true);
    AddUnit(pass, terra.getBlendMapTex(), "", false, true);
    AddUnit(pass, terra.getShadowMapTex(), "", false, true);
    for (int i = 0; i < 4; ++i)
    {
        const std::string& tex = d.textures[size_t(D::DETAIL0 + i)].name;
        AddUnit(pass, Ogre::TexturePtr(), tex.empty() ? d.textures[D::DETAIL0].name : tex, false, false);
        // The user's texture filter, repeating over the ground.
        vl::render::SetSamplerFilterWrap(*pass.getTextureUnitState(pass.getNumTextureUnitStates() - 1),
                                         d.detailFilter, d.detailAnisotropy, true);
    }

    Ogre::GpuProgramParametersSharedPtr vs = pass.getVertexProgramParameters();
    vs->setNamedAutoConstant("viewProj", Ogre::GpuProgramParameters::ACT_VIEWPROJ_MATRIX);
    const char* cells[5] = {"cellA", "cellB", "cellC", "cellD", "cellE"};
    for (size_t i = 0; i < 5; ++i) vs->setNamedAutoConstant(cells[i], Ogre::GpuProgramParameters::ACT_CUSTOM, i);
    vs->setIgnoreMissingParams(true);
    vs->setNamedConstant("heightMap", 0);
    vs->setNamedConstant("normalMap", 1);  // the reflection's normals (a variant without it skips the name)
    // the fog's factors come from the vertices
    vl::render::CreateAtmosphereParams();
    vs->addSharedParameters(vl::render::AtmosphereParams);  // the sky's fog, shared with the lit materials
    vs->setNamedAutoConstant("cameraPos", Ogre::GpuProgramParameters::ACT_CAMERA_POSITION);
    vs->setNamedAutoConstant("lightPos", Ogre::GpuProgramParameters::ACT_LIGHT_POSITION, 0);

    Ogre::GpuProgramParametersSharedPtr fs = pass.getFragmentProgramParameters();
    fs->setIgnoreMissingParams(true);  // constants a variant's program leaves out are skipped
    fs->addSharedParameters(vl::render::AtmosphereParams);
    fs->setNamedAutoConstant("cameraPos", Ogre::GpuProgramParameters::ACT_CAMERA_POSITION);
    const char* samplers[7] = {"normalMap", "blendMap", "shadowMap", "detail0", "detail1", "detail2", "detail3"};
    for (int i = 0; i < 7; ++i) fs->setNamedConstant(samplers[i], i + 1);
    for (int i = 0; i < 4; ++i)
    {
        std::array<float, 4> os = LayerOffsetScale(d, i);
        fs->setNamedConstant("detailOffsetScale" + std::to_string(i), Ogre::Vector4(os.data()));
    }
    fs->setNamedConstant("roughness", Ogre::Vector4(d.roughness.data()));
    fs->setNamedConstant("metalness", Ogre::Vector4(d.metalness.data()));
    fs->setNamedConstant("kD", Ogre::Vector4(d.kD[0], d.kD[1], d.kD[2], 1.f));
    if (plain)
        for (int i = 0; i < 4; ++i)
        {
            // The lit program's diffuse terms: kD * pi and its exposure of the ground (0.4);
            // a glowing ground shows its layers as they are.
            const std::string& tex = d.textures[size_t(D::DETAIL0 + i)].name;
            const Ogre::ColourValue m = tex.empty() ? Ogre::ColourValue::Black : MeanColour(tex);
            const float k = 3.14159265f * 0.4f;
            const Ogre::Vector4 c = d.emissiveTerrain ? Ogre::Vector4(m.r, m.g, m.b, 1.f)
                                                      : Ogre::Vector4(m.r * d.kD[0] * k, m.g * d.kD[1] * k,
                                                                      m.b * d.kD[2] * k, 1.f);
            fs->setNamedConstant("layerColour" + std::to_string(i), c);
        }
    fs->setNamedAutoConstant("lightPos", Ogre::GpuProgramParameters::ACT_LIGHT_POSITION, 0);
    fs->setNamedAutoConstant("lightColour", Ogre::GpuProgramParameters::ACT_LIGHT_DIFFUSE_COLOUR_POWER_SCALED, 0);
    fs->setNamedAutoConstant("ambient", Ogre::GpuProgramParameters::ACT_AMBIENT_LIGHT_COLOUR);
    vl::render::AddShadowUnits(pass, 8);  // the sun's shadow maps, after the eight units above
    if (d.hasTexture(D::REFLECTION))
    {
        Ogre::TextureUnitState* env = pass.createTextureUnitState();
        env->setCubicTextureName(d.textures[D::REFLECTION].name, true);
        env->setTextureFiltering(Ogre::TFO_TRILINEAR);
        vs->setNamedConstant("reflectionMap", int(pass.getNumTextureUnitStates() - 1));  // read per vertex
    }
    // Each layer's own "_s" map after the fixed units (one that is its diffuse reads that sample).
    for (int i = 0; i < 4; ++i)
    {
        if (metal[size_t(i)] != MetalSource::Unit) continue;
        AddUnit(pass, Ogre::TexturePtr(), d.textures[size_t(D::METALNESS0 + i)].name, false, false);
        vl::render::SetSamplerFilterWrap(*pass.getTextureUnitState(pass.getNumTextureUnitStates() - 1),
                                         d.detailFilter, d.detailAnisotropy, true);
        fs->setNamedConstant("metalMap" + std::to_string(i), int(pass.getNumTextureUnitStates() - 1));
    }
    mat->load();
    return mat;
}
}  // namespace vl
