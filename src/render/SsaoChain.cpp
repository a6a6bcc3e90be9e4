#include "SsaoChain.h"
#include "HlmsPbs.h"
#include "common/log/Log.h"
#include <OgreCompositionTargetPass.h>
#include <OgreCompositionTechnique.h>
#include <OgreCompositor.h>
#include <OgreCompositorInstance.h>
#include <OgreCompositorManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

namespace vl::render
{
namespace
{
// The first pass of a material that the programmable pipeline can draw.
Ogre::Pass* ProgrammablePass(Ogre::Material* m)
{
    for (Ogre::Technique* t : m->getTechniques())
        if (t->getSchemeName() != SsaoChain::DepthScheme && t->getNumPasses() && t->getPass(0)->hasVertexProgram())
            return t->getPass(0);
    return nullptr;
}
}  // namespace

SsaoChain::SsaoChain() { Ogre::MaterialManager::getSingleton().addListener(this, DepthScheme); }

SsaoChain::~SsaoChain()
{
    Detach();
    Ogre::MaterialManager::getSingleton().removeListener(this, DepthScheme);
}

bool SsaoChain::Attach(const std::vector<Ogre::Viewport*>& vps, uint32_t mask)
{
    Detach();
    auto& cm = Ogre::CompositorManager::getSingleton();
    Ogre::CompositorPtr c = cm.getByName(Compositor, Ogre::RGN_AUTODETECT);
    if (!c)
    {
        LogO(std::string("!SSAO: no compositor ") + Compositor);
        return false;
    }
    c->load();
    // The depth target sees what the views see, without the GUI's geometry.
    for (size_t i = 0; i < c->getNumTechniques(); ++i)
    {
        Ogre::CompositionTechnique* t = c->getTechnique(i);
        for (Ogre::CompositionTargetPass* tp : t->getTargetPasses()) tp->setVisibilityMask(mask);
        t->getOutputTargetPass()->setVisibilityMask(mask);
    }
    for (Ogre::Viewport* vp : vps)
    {
        Ogre::CompositorInstance* ci = cm.addCompositor(vp, Compositor);
        if (!ci) continue;
        ci->setEnabled(true);
        viewports.push_back(vp);
    }
    LogO("SSAO: on " + std::to_string(viewports.size()) + " view(s)");
    return !viewports.empty();
}

void SsaoChain::Detach()
{
    auto& cm = Ogre::CompositorManager::getSingleton();
    for (Ogre::Viewport* vp : viewports)
        if (cm.hasCompositorChain(vp)) cm.removeCompositor(vp, Compositor);
    viewports.clear();
}

Ogre::Technique* SsaoChain::handleSchemeNotFound(unsigned short, const Ogre::String& scheme, Ogre::Material* m,
                                                 unsigned short, const Ogre::Renderable*)
{
    if (scheme != DepthScheme) return nullptr;
    Ogre::Pass* src = ProgrammablePass(m);
    Ogre::Technique* t = m->createTechnique();
    t->setSchemeName(DepthScheme);
    // Transparent surfaces and what has no programs of its own stay out of the distances.
    if (src && !src->isTransparent() && src->getDepthWriteEnabled())
    {
        Ogre::Pass* p = t->createPass();
        *p = *src;
        p->setFragmentProgram("vl/DepthFS");
        // Distances only: without the terrain's shadow unit the terrain's shadow set-up
        // passes this copy by, whose programs have none of its constants.
        if (Ogre::TextureUnitState* tu = p->getTextureUnitState(HlmsPbs::TerrainShadowUnitName))
            p->removeTextureUnitState(p->getTextureUnitStateIndex(tu));
        p->setSceneBlending(Ogre::SBT_REPLACE);
        p->setColourWriteEnabled(true);
    }
    m->compile();  // the scheme has its technique from now on: asked once per material
    return t;
}
}  // namespace vl::render
