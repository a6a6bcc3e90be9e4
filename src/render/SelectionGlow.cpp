/*
 * Turns a glow on or off per renderable through a custom shader value whose x is 1 or 0. The two
 * free functions write and read that value, while the listener zeroes the uniform in the pass's
 * shared parameters before a renderable without the value is drawn.
 */
#include "SelectionGlow.h"
#include <OgreGpuProgramParams.h>
#include <OgrePass.h>
#include <OgreRenderable.h>
#include <OgreSceneManager.h>
#include <cassert>

namespace vl::render
{
namespace
{
const char* const GlowUniform = "selectedGlow";
}

void SetRenderableSelected(Ogre::Renderable* r, bool selected)
{
    assert(r);
    // Deselecting writes zero and does not remove the value, so the listener skips this renderable
    // from then on.
    r->setCustomParameter(SelectedGlowParam, Ogre::Vector4(selected ? 1.f : 0.f, 0.f, 0.f, 0.f));
}

bool IsRenderableSelected(const Ogre::Renderable* r)
{
    // Presence is tested first because getCustomParameter throws for a missing index.
    return r && r->hasCustomParameter(SelectedGlowParam) && r->getCustomParameter(SelectedGlowParam).x >= 1.f;
}

SelectionGlow::SelectionGlow(Ogre::SceneManager* m) : mgr(m)
{
    assert(mgr);
    mgr->addRenderObjectListener(this);
}

SelectionGlow::~SelectionGlow() { mgr->removeRenderObjectListener(this); }

void SelectionGlow::notifyRenderSingleObject(Ogre::Renderable* rend, const Ogre::Pass* pass,
                                             const Ogre::AutoParamDataSource*, const Ogre::LightList*, bool)
{
    // Runs before the pass's per-object values are written: one that carries the value
    // overwrites this.
    if (!rend || !pass || !pass->hasFragmentProgram() || rend->hasCustomParameter(SelectedGlowParam)) return;
    const Ogre::GpuProgramParametersSharedPtr& fs = pass->getFragmentProgramParameters();
    // With false the lookup returns null for programs lacking the uniform, where setting it by
    // name would throw.
    if (fs->_findNamedConstantDefinition(GlowUniform, false)) fs->setNamedConstant(GlowUniform, Ogre::Vector4::ZERO);
}
} // namespace vl::render
