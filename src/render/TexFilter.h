#pragma once
// The user's texture filtering (graph_detail.tex_filter, .anisotropy) for
// materials and samplers. Header only: roads and the grid use it from below
// the render layer.
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <algorithm>
#include <string>

namespace vl::render
{
// The largest anisotropy any sampler gets. Mesa's software rasterizer
// (llvmpipe) can spend minutes on one screen tile sampling anisotropically
// where thin triangles seen edge-on (grass blades) give it extreme
// derivatives: one thread works while the frame waits. There it is 1.
inline unsigned& AnisotropyCap()
{
    static unsigned cap = 16;
    return cap;
}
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
