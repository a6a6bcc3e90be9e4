#include "Rtss.h"
#include "common/log/Log.h"
#include <OgreMaterialManager.h>
#include <OgreTechnique.h>
#include <OgrePass.h>
#include <OgreViewport.h>
#include <RTShaderSystem/OgreShaderGenerator.h>
#include <memory>

namespace vl::render
{
namespace
{
namespace RTSS = Ogre::RTShader;

// Gives shaders to materials that have none when a viewport asks for the
// generator's scheme; materials with programs keep their own technique.
class RtssListener : public Ogre::MaterialManager::Listener
{
public:
    Ogre::Technique* handleSchemeNotFound(unsigned short, const Ogre::String& scheme, Ogre::Material* mat,
                                          unsigned short, const Ogre::Renderable*) override
    {
        if (scheme != RTSS::ShaderGenerator::DEFAULT_SCHEME_NAME) return nullptr;
        // Not getBestTechnique: that would ask this listener again. The first that the
        // card can draw: a material whose programs failed has a plain one after them.
        Ogre::Technique* base = mat->getNumTechniques() ? mat->getTechnique(0) : nullptr;
        for (Ogre::Technique* t : mat->getSupportedTechniques())
            if (t->getSchemeName() != scheme)
            {
                base = t;
                break;
            }
        if (!base || base->getNumPasses() == 0) return nullptr;
        if (base->getPass(0)->hasVertexProgram()) return nullptr;  // our own shaders
        auto& sg = RTSS::ShaderGenerator::getSingleton();
        if (!sg.createShaderBasedTechnique(base, scheme)) return nullptr;
        sg.validateMaterial(scheme, mat->getName(), mat->getGroup());
        for (Ogre::Technique* t : mat->getTechniques())
            if (t->getSchemeName() == scheme) return t;
        return nullptr;
    }
};
std::unique_ptr<RtssListener> listener;
}  // namespace

void InitRtss()
{
    if (listener) return;
    if (!RTSS::ShaderGenerator::initialize())
    {
        LogO("!Error: shader generator did not start");
        return;
    }
    listener = std::make_unique<RtssListener>();
    Ogre::MaterialManager::getSingleton().addListener(listener.get());
}

void UseRtss(Ogre::Viewport* vp)
{
    if (listener) vp->setMaterialScheme(RTSS::ShaderGenerator::DEFAULT_SCHEME_NAME);
}

void ForgetRtss(const std::string& material, const std::string& group)
{
    if (listener) RTSS::ShaderGenerator::getSingleton().removeAllShaderBasedTechniques(material, group);
}

void DestroyRtss()
{
    if (!listener) return;
    Ogre::MaterialManager::getSingleton().removeListener(listener.get());
    listener.reset();
    RTSS::ShaderGenerator::destroy();
}
}  // namespace vl::render
