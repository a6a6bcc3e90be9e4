#pragma once
#include <OgreMaterialManager.h>
#include <vector>

namespace Ogre
{
class Viewport;
}
namespace vl::render
{
// SSAO on the player views: the "vl/SSAO" compositor on each viewport, and
// the material scheme its depth target draws with, in which every material
// keeps its own vertex program and writes its view distance.
class SsaoChain : public Ogre::MaterialManager::Listener
{
public:
    SsaoChain();
    ~SsaoChain() override;
    SsaoChain(const SsaoChain&) = delete;
    SsaoChain& operator=(const SsaoChain&) = delete;

    // Adds the compositor to each viewport (once) and enables it; false
    // when the compositor script is missing.
    bool Attach(const std::vector<Ogre::Viewport*>& viewports, uint32_t visibilityMask);
    // Before the viewports go.
    void Detach();
    bool Attached() const { return !viewports.empty(); }

    Ogre::Technique* handleSchemeNotFound(unsigned short schemeIndex, const Ogre::String& schemeName,
                                          Ogre::Material* originalMaterial, unsigned short lodIndex,
                                          const Ogre::Renderable* rend) override;

    static constexpr const char* Compositor = "vl/SSAO";
    static constexpr const char* DepthScheme = "vl/depth";

private:
    std::vector<Ogre::Viewport*> viewports;
};
}  // namespace vl::render
