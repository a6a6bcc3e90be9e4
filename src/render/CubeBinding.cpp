#include "CubeBinding.h"
#include "HlmsPbs.h"
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <algorithm>
#include <cassert>

namespace vl::render
{
namespace
{
// The unit that shows the cube, when the material shows it.
Ogre::TextureUnitState* EnvUnitOf(const HlmsPbs& pbs, Ogre::Material& m)
{
    if (!m.getNumTechniques() || !m.getTechnique(0)->getNumPasses()) return nullptr;
    Ogre::Pass* p = m.getTechnique(0)->getPass(0);
    // copies keep the programs, whose name carries the reflection define
    const bool marked = pbs.Reflective().count(m.getName()) > 0;
    if (!marked && (!p->hasFragmentProgram() || p->getFragmentProgramName().find("env_reflect") == std::string::npos))
        return nullptr;
    if (p->getNumTextureUnitStates() <= size_t(HlmsPbs::EnvUnit)) return nullptr;
    Ogre::TextureUnitState* tu = p->getTextureUnitState(HlmsPbs::EnvUnit);
    return tu->getName() == "vl/fixed/env" ? tu : nullptr;
}
}  // namespace

void CubeBinding::Reset()
{
    any = false;
    seen = 0;
    holders.clear();
}

void CubeBinding::Bind(const HlmsPbs& pbs, const Ogre::TexturePtr& tex)
{
    assert(tex);
    auto& mm = Ogre::MaterialManager::getSingleton();
    // The newest materials first, back to the last one looked at before.
    auto all = mm.getResourceIterator();
    Ogre::ResourceHandle newest = seen;
    for (auto r = all.end(); r != all.begin();)
    {
        --r;
        if (any && r->first <= seen) break;
        newest = std::max(newest, r->first);
        if (EnvUnitOf(pbs, static_cast<Ogre::Material&>(*r->second))) holders.push_back(r->first);
    }
    seen = newest;
    any = true;

    // A material removed since leaves the list.
    holders.erase(std::remove_if(holders.begin(), holders.end(),
                                 [&](Ogre::ResourceHandle h)
                                 {
                                     const Ogre::ResourcePtr res = mm.getByHandle(h);
                                     if (!res) return true;
                                     Ogre::TextureUnitState* tu = EnvUnitOf(pbs, static_cast<Ogre::Material&>(*res));
                                     if (tu && tu->_getTexturePtr() != tex) tu->setTexture(tex);
                                     return false;
                                 }),
                  holders.end());
}
}  // namespace vl::render
