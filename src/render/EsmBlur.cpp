/*
 * Blurs the shadow maps in place, two passes to a map: from the map into a temporary of the same
 * size, then from the temporary back into the map's own viewport. OGRE drives it through the
 * listener calls: background and sun direction are set before a caster view is drawn, and the
 * blurs run once the maps are updated. The scene's shadow textures must be configured, at least
 * `count` of them, before construction, because the temporaries take their sizes.
 */
#include "EsmBlur.h"
#include "Shadows.h"
#include <OgreLight.h>
#include <OgreDepthBuffer.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRectangle2D.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <cassert>

namespace vl::render
{
EsmBlur::EsmBlur(Ogre::SceneManager* s, int count)
    : sm(s), smName(s->getName()), quads(Ogre::Root::getSingleton().createSceneManager())
{
    assert(sm && count > 0);
    quad = std::make_unique<Ogre::Rectangle2D>(true);
    quad->setCorners(-1.f, 1.f, 1.f, -1.f);
    for (int i = 0; i < count; ++i)
    {
        const Ogre::TexturePtr& shadow = sm->getShadowTexture(size_t(i));
        Map m;
        m.temp = Ogre::TextureManager::getSingleton().createManual(
            "vl/EsmBlur" + std::to_string(i), Ogre::RGN_INTERNAL, Ogre::TEX_TYPE_2D, shadow->getWidth(),
            shadow->getHeight(), 0, Ogre::PF_FLOAT32_GR, Ogre::TU_RENDERTARGET);
        Ogre::RenderTarget* rt = m.temp->getBuffer()->getRenderTarget();
        // RunFilter draws into it by hand, so OGRE's frame loop must leave it alone.
        rt->setAutoUpdated(false);
        rt->setDepthBufferPool(Ogre::DepthBuffer::POOL_NO_DEPTH);
        // It needs no camera, as RunFilter passes the matrices itself, and no clearing, as the
        // quad covers every pixel.
        m.tempView = rt->addViewport(nullptr);
        m.tempView->setClearEveryFrame(false);
        m.tempView->setOverlaysEnabled(false);
        maps.push_back(m);
    }
    sm->addListener(this);
}

EsmBlur::~EsmBlur()
{
    // What goes after the renderer went with it: its buffers too.
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    if (!root || !Ogre::TextureManager::getSingletonPtr())
    {
        (void)quad.release();
        // Each texture pointer moves into a heap copy that is never freed, so no destructor here
        // reaches a manager that is gone.
        for (Map& m : maps) (void)new Ogre::TexturePtr(std::move(m.temp));
        return;
    }
    // The scene manager may have been destroyed first; asking by name avoids touching the stored
    // pointer then.
    if (root->hasSceneManager(smName)) sm->removeListener(this);
    for (Map& m : maps) Ogre::TextureManager::getSingleton().remove(m.temp);
    quad.reset();
    root->destroySceneManager(quads);
}

Ogre::Viewport* EsmBlur::ShadowView(size_t i) const
{
    if (i >= sm->getShadowTextureCount()) return nullptr;
    Ogre::RenderTarget* rt = sm->getShadowTexture(i)->getBuffer()->getRenderTarget();
    return rt->getNumViewports() ? rt->getViewport(0) : nullptr;
}

void EsmBlur::shadowTextureCasterPreViewProj(Ogre::Light* light, Ogre::Camera*, size_t iteration)
{
    if (Ogre::Viewport* vp = ShadowView(iteration))
        vp->setBackgroundColour(Ogre::ColourValue(0.f, 0.f, 0.f, 1.f));  // nothing cast, nothing covered
    // The scaling puts depth in units of EsmDepthUnit: a point 30 m further along the ray has a
    // dot product with this vector that is 3 larger.
    if (light && light->getType() == Ogre::Light::LT_DIRECTIONAL)
        SetEsmSun(light->getDerivedDirection().normalisedCopy() / EsmDepthUnit);
}

void EsmBlur::shadowTexturesUpdated(size_t)
{
    for (size_t i = 0; i < maps.size(); ++i)
    {
        Ogre::Viewport* vp = ShadowView(i);
        if (!vp) continue;
        RunFilter(EsmFilterH, sm->getShadowTexture(i), maps[i].tempView);
        RunFilter(EsmFilterV, maps[i].temp, vp);
        ++blurred;
    }
}

void EsmBlur::RunFilter(const char* material, const Ogre::TexturePtr& from, Ogre::Viewport* to)
{
    Ogre::MaterialPtr mat = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT);
    if (!mat) return;
    mat->load();
    Ogre::Technique* t = mat->getBestTechnique();
    if (!t) return;
    Ogre::Pass* p = t->getPass(0);
    p->getTextureUnitState(0)->setTexture(from);
    Ogre::RenderOperation op;
    quad->getRenderOperation(op);
    // The quad's corners are already in clip space, so all three matrices are identity.
    quads->manualRender(&op, p, to, Ogre::Affine3::IDENTITY, Ogre::Affine3::IDENTITY, Ogre::Matrix4::IDENTITY, true);
}
}  // namespace vl::render
