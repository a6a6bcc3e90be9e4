#pragma once
#include "common/gui/MaterialHost.h"
#include "MaterialDesc.h"
#include "common/gui/MaterialTweak.h"
#include <functional>
#include <map>
#include <string>

namespace Ogre
{
class Material;
}
namespace vl::render
{
class HlmsPbs;

// The material editor's values on this renderer's loaded lit materials, for the game's
// and the editor's material window. The renderer is looked up at each call: it comes
// after the GUI's host and may go before it.
class LitMaterialHost : public MaterialHost
{
public:
    explicit LitMaterialHost(std::function<HlmsPbs*()> lit);

    bool GetMaterial(const std::string& name, MaterialTweak& out) const override;
    void SetMaterial(const std::string& name, const MaterialTweak& values) override;
    std::string MaterialInfo(const std::string& name) const override;
    bool SaveMaterial(const std::string& name, const std::string& file) override;
    bool SaveAllMaterials(const std::string& file) override;
    void ReloadMaterialShaders() override;

private:
    std::function<HlmsPbs*()> lit;
    std::map<std::string, MaterialTweak> kept; // the editor's values the materials can't hold
    std::map<std::string, BlendDesc> ownBlend; // each edited material's blending as it was made
};

// How many renderables of the running scenes draw with the material.
size_t RenderablesWith(const Ogre::Material& material);
// The description's material as the renderer made it, for the editor's description.
struct MaterialMade;
MaterialMade MadeAs(const Ogre::Material& material, const MaterialDesc& d, bool reflective);
} // namespace vl::render
