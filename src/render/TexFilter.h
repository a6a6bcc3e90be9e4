#pragma once
// The user's texture filtering (graph_detail.tex_filter, .anisotropy) for
// materials and samplers. Header only: roads and the grid use it from below
// the render layer.
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRoot.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <algorithm>
#include <string>

namespace vl::render
{
// Mesa's software rasterizers filter anisotropically by walking every texel
// of a fragment's footprint at the level they pick (llvmpipe 22.x), with no
// bound on the footprint: far or edge-on triangles (grass blades, a distant
// car) give footprints of thousands of texels, and one screen tile then
// takes seconds to minutes while the frame waits on it.
inline bool SoftwareSampling()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    const Ogre::RenderSystem* rs = root ? root->getRenderSystem() : nullptr;
    const Ogre::RenderSystemCapabilities* caps = rs ? rs->getCapabilities() : nullptr;
    if (!caps) return false;
    const std::string& device = caps->getDeviceName();
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (device.find(name) != std::string::npos) return true;
    return false;
}

// The largest anisotropy asked for, whichever window or tool set the renderer up.
inline unsigned& AnisotropyLimit()
{
    static unsigned limit = 16;
    return limit;
}
// What a sampler gets at most: 1 where sampling stalls.
inline unsigned AnisotropyCap() { return SoftwareSampling() ? 1u : AnisotropyLimit(); }
inline unsigned CappedAnisotropy(float a) { return std::min(unsigned(std::max(a, 1.f)), AnisotropyCap()); }

struct TexFilterModes
{
    Ogre::FilterOptions min, mag, mip;
    float maxAnisotropy;
};

// 0 bilinear, 1 trilinear, 2 anisotropic with linear mips, 3 all anisotropic.
inline TexFilterModes TexFilterFor(int texFilter, int anisotropy)
{
    using namespace Ogre;
    const float a = float(anisotropy);
    switch (texFilter)
    {
    case 0: return {FO_LINEAR, FO_LINEAR, FO_POINT, a};
    case 1: return {FO_LINEAR, FO_LINEAR, FO_LINEAR, a};
    case 3: return {FO_ANISOTROPIC, FO_ANISOTROPIC, FO_ANISOTROPIC, a};
    default: return {FO_ANISOTROPIC, FO_ANISOTROPIC, FO_LINEAR, a};
    }
}

// One sampler ("samplerblock"); wrap: repeat, else clamp to the edge.
inline void SetSamplerFilter(Ogre::TextureUnitState& tu, int texFilter, int anisotropy)
{
    const TexFilterModes m = TexFilterFor(texFilter, anisotropy);
    tu.setTextureFiltering(m.min, m.mag, m.mip);
    tu.setTextureAnisotropy(CappedAnisotropy(m.maxAnisotropy));
}
inline void SetSamplerFilterWrap(Ogre::TextureUnitState& tu, int texFilter, int anisotropy, bool wrap)
{
    SetSamplerFilter(tu, texFilter, anisotropy);
    tu.setTextureAddressingMode(wrap ? Ogre::TextureUnitState::TAM_WRAP : Ogre::TextureUnitState::TAM_CLAMP);
}

// The material texture units that show surface maps; shadow maps, the
// reflection cubemap and render targets keep their own sampling.
inline bool FilterableUnit(const Ogre::TextureUnitState& tu)
{
    return tu.getContentType() == Ogre::TextureUnitState::CONTENT_NAMED && !tu.isCubic() &&
           tu.getName().rfind("vl/fixed", 0) != 0;
}

// The texture filter of the item's first sub-entity's material, every pass.
inline void ApplyTexFilter(Ogre::Entity* item, int texFilter, int anisotropy)
{
    if (!item || item->getNumSubEntities() == 0) return;
    const Ogre::MaterialPtr& mat = item->getSubEntity(0)->getMaterial();
    if (!mat) return;
    for (Ogre::Technique* t : mat->getTechniques())
        for (Ogre::Pass* p : t->getPasses())
            for (Ogre::TextureUnitState* tu : p->getTextureUnitStates())
                if (FilterableUnit(*tu)) SetSamplerFilter(*tu, texFilter, anisotropy);
}
}  // namespace vl::render
