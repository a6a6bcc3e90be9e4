#include "LitMaterialHost.h"
#include "HlmsPbs.h"
#include "MaterialTweakDesc.h"
#include "common/log/Log.h"
#include <OgreGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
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
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << text;
    return bool(f);
}
} // namespace

LitMaterialHost::LitMaterialHost(std::function<HlmsPbs*()> l) : lit(std::move(l))
{
    assert(lit);
}

bool LitMaterialHost::GetMaterial(const std::string& name, MaterialTweak& out) const
{
    HlmsPbs* h = lit();
    const MaterialDesc* d = h ? h->GetDesc(name) : nullptr;
    if (!d) return false;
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
    MaterialDesc changed = *d;
    ApplyTweak(values, changed);
    kept[name] = values;
    h->CreateDatablock(name, changed, mat->getGroup()); // the same material, rebuilt in place
}

std::string LitMaterialHost::MaterialInfo(const std::string& name) const
{
    HlmsPbs* h = lit();
    const MaterialDesc* d = h ? h->GetDesc(name) : nullptr;
    if (!d) return "";
    MaterialTweak t;
    GetMaterial(name, t);
    Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().getByName(name);
    return MaterialInfoText(*d, t, name, mat ? size_t(mat.use_count() - 1) : 0);
}

bool LitMaterialHost::SaveMaterial(const std::string& name, const std::string& file)
{
    HlmsPbs* h = lit();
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
    const bool cache = gpm.getSaveMicrocodesToCache();
    gpm.setSaveMicrocodesToCache(false);
    for (const std::string& n : h->GetDatablocks())
        if (Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(n))
            for (auto* t : m->getTechniques())
                for (auto* p : t->getPasses())
                {
                    if (p->hasVertexProgram()) p->getVertexProgram()->reload();
                    if (p->hasFragmentProgram()) p->getFragmentProgram()->reload();
                }
    gpm.setSaveMicrocodesToCache(cache);
    LogO("Lit material shaders reloaded");
}
} // namespace vl::render
