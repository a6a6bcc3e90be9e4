/*
 * Connects the material editor to the loaded lit materials: it reads a description as editor
 * values, applies edited values, describes a material as text, saves materials as JSON and reloads
 * their programs. Each request asks for the renderer anew and ends with false, empty text or no
 * change when there is none. Edits leave two things behind by material name: the values last set,
 * which later reads are completed from, and the blending from before the first edit, which each
 * later edit starts from.
 */
#include "LitMaterialHost.h"
#include "HlmsPbs.h"
#include "MaterialTweakDesc.h"
#include "common/log/Log.h"
#include <OgreEntity.h>
#include <OgreGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <cassert>
#include <fstream>
#include <vector>

namespace vl::render
{
namespace
{
bool WriteText(const std::string& file, const std::string& text)
{
    // Binary mode writes the line ends as the text has them; an existing file is replaced, not
    // added to.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << text;
    // A file that couldn't be opened leaves the stream failed, which gives false here.
    return bool(f);
}

// A renderable drawn with the material, of the top detail level and not a debug one.
struct MaterialUsers : Ogre::Renderable::Visitor
{
    const Ogre::Material* material = nullptr;
    size_t count = 0;
    void visit(Ogre::Renderable* r, unsigned short lod, bool debug, Ogre::Any*) override
    {
        // Compares the material object itself, not its name, so a copy under another name doesn't
        // count. Further detail levels are left out so that they don't raise the count.
        if (lod == 0 && !debug && r->getMaterial().get() == material) ++count;
    }
};
} // namespace

// Every scene's objects of every kind: an entity's own parts only, as the objects it
// carries on its bones are counted as objects of their own.
size_t RenderablesWith(const Ogre::Material& material)
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    // Without a running engine there are no scenes, so nothing uses the material.
    if (!root) return 0;
    MaterialUsers users;
    users.material = &material;
    // A scene hands out its objects by type, so every registered factory type is asked in turn.
    for (const auto& [smName, sm] : root->getSceneManagers())
        for (const auto& [type, factory] : root->getMovableObjectFactories())
        {
            for (const auto& [name, object] : sm->getMovableObjects(type))
                if (auto* e = dynamic_cast<Ogre::Entity*>(object))
                {
                    // Level 0 and "not debug" are passed by hand, so only the material decides: an
                    // entity of three parts, two of them with this material, adds 2.
                    for (unsigned i = 0; i < e->getNumSubEntities(); ++i)
                        users.visit(e->getSubEntity(i), 0, false, nullptr);
                }
                else
                    object->visitRenderables(&users, false);
        }
    return users.count;
}

// What the material's pass holds: its first unit is the diffuse one, its cube map unit the reflection.
MaterialMade MadeAs(const Ogre::Material& material, const MaterialDesc& d, bool reflective)
{
    MaterialMade m = MadeOf(d, RenderablesWith(material));
    m.receiveShadows = material.getReceiveShadows();
    const Ogre::Technique* t = material.getNumTechniques() ? material.getTechnique(0) : nullptr;
    const Ogre::Pass* p = t && t->getNumPasses() ? t->getPass(0) : nullptr;
    // Without a technique or pass there is no state to read; m keeps what the description and the
    // count gave.
    if (!p) return m;
    m.depthBias = p->getDepthBiasConstant();
    m.depthSlope = p->getDepthBiasSlopeScale();
    if (const Ogre::TextureUnitState* u = p->getNumTextureUnitStates() ? p->getTextureUnitState(0) : nullptr)
    {
        m.minFilter = int(u->getTextureFiltering(Ogre::FT_MIN));
        m.magFilter = int(u->getTextureFiltering(Ogre::FT_MAG));
        m.mipFilter = int(u->getTextureFiltering(Ogre::FT_MIP));
        m.anisotropy = float(u->getTextureAnisotropy());
        const auto& a = u->getTextureAddressingMode();
        m.address = {int(a.u), int(a.v), int(a.w)};
    }
    // The unit is found by name, not by index; when the pass has none of that name, the reflection
    // stays as it was.
    if (reflective)
        if (const Ogre::TextureUnitState* env = p->getTextureUnitState("vl/fixed/env"))
            m.reflection = env->getTextureName();
    return m;
}

LitMaterialHost::LitMaterialHost(std::function<HlmsPbs*()> l) : lit(std::move(l))
{
    // The function itself must be set, as calling an empty one throws; it may still return null,
    // which each method checks for.
    assert(lit);
}

bool LitMaterialHost::GetMaterial(const std::string& name, MaterialTweak& out) const
{
    HlmsPbs* h = lit();
    const MaterialDesc* d = h ? h->GetDesc(name) : nullptr;
    if (!d) return false;
    // TweakOf also gets the values last set here, for what the description can't hold; a material
    // never edited gets the defaults. On false, out is left untouched.
    auto it = kept.find(name);
    out = TweakOf(*d, it != kept.end() ? it->second : MaterialTweak{});
    return true;
}

void LitMaterialHost::SetMaterial(const std::string& name, const MaterialTweak& values)
{
    HlmsPbs* h = lit();
    const MaterialDesc* d = h ? h->GetDesc(name) : nullptr;
    Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().getByName(name);
    if (!d || !mat) return;
    // The stored description is read-only here, so a copy is edited and handed over whole.
    MaterialDesc changed = *d;
    // try_emplace adds an entry only for a new name: if a first edit turns one/zero into
    // src_alpha/one_minus_src_alpha, the second still gets one/zero as the material's own
    // blending.
    const BlendDesc& own = ownBlend.try_emplace(name, d->blend).first->second; // as first edited
    ApplyTweak(values, changed, own);
    kept[name] = values;
    // New values on the pass it has; made again only when its blending changes, so what
    // others bound to it later (a fluid's planar reflection) stays.
    h->UpdateDatablock(name, changed);
}

std::string LitMaterialHost::MaterialInfo(const std::string& name) const
{
    HlmsPbs* h = lit();
    const MaterialDesc* d = h ? h->GetDesc(name) : nullptr;
    if (!d) return "";
    MaterialTweak t;
    GetMaterial(name, t);
    Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().getByName(name);
    // With no Ogre material there is no pass to read, so the text rests on the description and the
    // editor's values.
    if (!mat) return MaterialInfoText(*d, t, name, 0);
    return MaterialInfoText(*d, t, name, MadeAs(*mat, *d, h->Reflective().count(name) > 0));
}

bool LitMaterialHost::SaveMaterial(const std::string& name, const std::string& file)
{
    HlmsPbs* h = lit();
    // Checked before writing, since opening the file would already empty it for an unknown name.
    if (!h || !h->GetDesc(name)) return false;
    const bool ok = WriteText(file, h->SaveJson(name));
    if (ok) LogO("Material saved: " + file);
    return ok;
}

bool LitMaterialHost::SaveAllMaterials(const std::string& file)
{
    HlmsPbs* h = lit();
    if (!h) return false;
    const std::vector<std::string> all(h->GetDatablocks().begin(), h->GetDatablocks().end());
    const bool ok = WriteText(file, h->SaveJson(all));
    if (ok) LogO("Materials saved: " + file + "  count: " + std::to_string(all.size()));
    return ok;
}

void LitMaterialHost::ReloadMaterialShaders()
{
    HlmsPbs* h = lit();
    if (!h) return;
    // The programs read their sources again; what they compile to is not saved meanwhile.
    auto& gpm = Ogre::GpuProgramManager::getSingleton();
    // Remembered so that the setting found here, on or off, is put back after the loop.
    const bool cache = gpm.getSaveMicrocodesToCache();
    gpm.setSaveMicrocodesToCache(false);
    for (const std::string& n : h->GetDatablocks())
        if (Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(n))
            for (auto* t : m->getTechniques())
                for (auto* p : t->getPasses())
                {
                    // A program shared by several passes is reloaded once for each of them.
                    if (p->hasVertexProgram()) p->getVertexProgram()->reload();
                    if (p->hasFragmentProgram()) p->getFragmentProgram()->reload();
                }
    gpm.setSaveMicrocodesToCache(cache);
    LogO("Lit material shaders reloaded");
}
} // namespace vl::render
