/*
 * Builds the HUD's materials in code instead of from material scripts. Each material is a Spec
 * that Make turns into a pass, with a vertex and a fragment program compiled for its feature bits.
 * HudMaterials::Create has to run first: it sets the resource group that the other functions share
 * and registers the shader and model folders. UpdateMinimap can then run again whenever the track
 * pictures change, replacing the minimap material under its old name.
 */
#include "game/hud/HudMaterials.h"
#include "game/hud/HudGauges.h"
#include "common/log/Log.h"
#include "render/ProgramFallback.h"
#include <OgreGpuProgramManager.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <array>

namespace
{
// Bits that are combined into a mask, which also numbers the program: UV | COLOUR is 3, giving
// "vl/HudVS3" and "vl/HudFS3".
enum Feature
{
    UV = 1,
    COLOUR = 2,
    NORMAL = 4,
    MINIMAP = 8
};
std::string group = "General";

std::string ProgramName(bool vertex, int f)
{
    return std::string("vl/Hud") + (vertex ? "VS" : "FS") + std::to_string(f);
}

// Materials with the same mask share one program: the first request compiles it and later ones
// return early.
void MakeProgram(bool vertex, int f)
{
    auto& mgr = Ogre::HighLevelGpuProgramManager::getSingleton();
    const std::string name = ProgramName(vertex, f);
    if (mgr.resourceExists(name, group)) return;
    auto p = mgr.createProgram(name, group, "glsl",
                               vertex ? Ogre::GPT_VERTEX_PROGRAM : Ogre::GPT_FRAGMENT_PROGRAM);
    p->setSourceFile(vertex ? "vl_hud.vert" : "vl_hud.frag");
    std::string defs;
    if (f & UV) defs += "HUD_UV=1,";
    if (f & COLOUR) defs += "HUD_COLOUR=1,";
    if (f & NORMAL) defs += "HUD_NORMAL=1,";
    if (f & MINIMAP) defs += "HUD_MINIMAP=1,";
    // Has to come before load(), which compiles with these defines. Mask 3 gives
    // "HUD_UV=1,HUD_COLOUR=1,"; mask 0 sets none.
    if (!defs.empty()) p->setParameter("preprocessor_defines", defs);
    p->load();
}

// The name and texture pointers are borrowed, so their strings must live until Make returns. A
// temporary's c_str() inside the call does, as temporaries last to the end of the full expression.
struct Spec
{
    const char* name;
    int features;
    std::array<float, 4> colour{1, 1, 1, 1};
    const char* texture = nullptr;
    bool depth = false; // 3D markers test and write depth
};

// An existing material is kept but loses its techniques, so calling this again for a name rebuilds
// it in place. The returned pass lets the caller add to it, as UpdateMinimap does.
Ogre::Pass* Make(const Spec& s)
{
    MakeProgram(true, s.features);
    MakeProgram(false, s.features);
    auto& mm = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr m = mm.getByName(s.name, group);
    if (!m) m = mm.create(s.name, group);
    m->removeAllTechniques();
    Ogre::Pass* p = m->createTechnique()->createPass();
    p->setLightingEnabled(false);
    p->setCullingMode(Ogre::CULL_NONE); // quads and lines in any winding
    p->setDepthCheckEnabled(s.depth);
    p->setDepthWriteEnabled(s.depth);
    // Flat HUD parts blend by alpha; the 3D markers stay opaque because they write depth.
    if (!s.depth) p->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    // The shader receives this colour through the surfaceDiffuse constant set below.
    p->setDiffuse(Ogre::ColourValue(s.colour[0], s.colour[1], s.colour[2], s.colour[3]));
    p->setSpecular(Ogre::ColourValue(0.35f, 0.35f, 0.35f, 1.f));
    p->setVertexProgram(ProgramName(true, s.features));
    p->setFragmentProgram(ProgramName(false, s.features));
    const std::string failed = vl::render::FailedPrograms(*p);
    auto vs = p->getVertexProgramParameters();
    vs->setNamedAutoConstant("worldViewProj", Ogre::GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX);
    if (s.features & NORMAL) vs->setNamedAutoConstant("world", Ogre::GpuProgramParameters::ACT_WORLD_MATRIX);
    auto fs = p->getFragmentProgramParameters();
    fs->setNamedAutoConstant("surfaceDiffuse", Ogre::GpuProgramParameters::ACT_SURFACE_DIFFUSE_COLOUR);
    if (s.features & NORMAL)
        fs->setNamedAutoConstant("surfaceSpecular", Ogre::GpuProgramParameters::ACT_SURFACE_SPECULAR_COLOUR);
    if (s.features & UV)
    {
        // Sampler 0 is the first texture unit created on the pass, so this one must precede any
        // the caller adds.
        fs->setNamedConstant("diffuseMap", 0);
        Ogre::TextureUnitState* t = p->createTextureUnitState(s.texture ? s.texture : "");
        t->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
        t->setTextureFiltering(Ogre::TFO_TRILINEAR);
    }
    if (!failed.empty())
    {
        vl::render::DrawPlainWithout(*p, failed);  // generated shaders in every view
        return p;
    }
    // The same pass for views drawn with generated shaders: our programs, not generated ones.
    Ogre::Technique* rt = m->createTechnique();
    *rt = *m->getTechnique(0);
    rt->setSchemeName("ShaderGeneratorDefaultScheme");
    return p;
}

// Line colours of the debug graphs: graph+N, graphA+N, graphB+N.
const std::array<std::array<float, 4>, 7> GraphLine{{
    {0.9f, 0.9f, 0.9f, 1},
    {0.2f, 1, 1, 1},
    {0.3f, 1, 0.3f, 1},
    {1, 1, 0.2f, 1},
    {1, 0.6f, 0.2f, 1},
    {1, 0.3f, 0.3f, 1},
    {0.8f, 0.5f, 1, 1},
}};
} // namespace

void HudMaterials::Create(const std::string& dataDir, const std::string& grp)
{
    group = grp;
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    const std::string glsl = dataDir + "/materials/Hud/GLSL";
    // The check keeps a second Create from adding the same folder twice.
    if (!rgm.resourceLocationExists(glsl, group)) rgm.addResourceLocation(glsl, "FileSystem", group);
    const std::string models = dataDir + "/models/hud";
    if (!rgm.resourceLocationExists(models, group)) rgm.addResourceLocation(models, "FileSystem", group);

    for (int t = 0; t < GaugeTypes; ++t)
    {
        // Named locals, because the Spec keeps only pointers to the characters.
        const std::string name = "hud_" + std::to_string(t), file = "gauges_" + std::to_string(t) + ".png";
        Make({name.c_str(), UV, {1, 1, 1, 1}, file.c_str()});
    }
    Make({"hud/CarPos", UV | COLOUR, {1, 1, 1, 1}, "hud_carpos.png"});
    Make({"hud/line", COLOUR});
    Make({"graphBack", COLOUR});
    Make({"graphGrid", COLOUR});
    for (int i = 0; i < 7; ++i)
    {
        const std::string n = std::to_string(i);
        auto dim = GraphLine[size_t(i)];
        auto b = dim;
        // The A colours go halfway to white and the B colours lose a fifth; alpha stays. For graph
        // 1 a red of 0.2 becomes 0.6 in graphA1 and 0.16 in graphB1.
        for (int c = 0; c < 3; ++c) dim[c] = 0.5f + 0.5f * dim[c], b[c] *= 0.8f;
        // No feature bits: the line's colour comes from the material alone, whereas graphBack and
        // graphGrid use the vertex colours GraphView writes.
        Make({("graph" + n).c_str(), 0, GraphLine[size_t(i)]});
        Make({("graphA" + n).c_str(), 0, dim});
        Make({("graphB" + n).c_str(), 0, b});
    }
    //  3D markers
    for (int i = 0; i < 6; ++i)
        Make({("Arrow" + std::to_string(i)).c_str(), NORMAL, {0.1f, 0.8f, 0.1f, 1}, nullptr, true});
    Make({"collect_arrow", NORMAL, {0.2f, 0.75f, 1.f, 1}, nullptr, true});
    Make({"cup_bronze", NORMAL, {0.72f, 0.42f, 0.2f, 1}, nullptr, true});
    Make({"cup_silver", NORMAL, {0.78f, 0.8f, 0.85f, 1}, nullptr, true});
    Make({"cup_gold", NORMAL, {0.95f, 0.72f, 0.15f, 1}, nullptr, true});
    // Starts with the blank picture, so the minimap material exists before a track's pictures do.
    UpdateMinimap(false);
}

void HudMaterials::UpdateMinimap(bool havePictures)
{
    // The pictures of the last track would stay cached under the same names.
    auto& tm = Ogre::TextureManager::getSingleton();
    // Removal comes before Make, which would otherwise find the old textures by name. The group is
    // tested first because TrkMini may not exist.
    for (const char* n : {"terrain.jpg", "road.png"})
        for (const char* g : {group.c_str(), "TrkMini"})
            if (Ogre::ResourceGroupManager::getSingleton().resourceGroupExists(g) && tm.resourceExists(n, g))
                tm.remove(n, g);
    Ogre::Pass* p = Make(
        {"hud/minimap", UV | MINIMAP, {1, 1, 1, 0.9f}, havePictures ? "terrain.jpg" : "hud_map_blank.png"});
    // Unit 1 is the road texture created next, after Make has taken unit 0 for the terrain.
    p->getFragmentProgramParameters()->setNamedConstant("roadMap", 1);
    Ogre::TextureUnitState* road = p->createTextureUnitState(havePictures ? "road.png" : "hud_map_blank.png");
    road->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
}
