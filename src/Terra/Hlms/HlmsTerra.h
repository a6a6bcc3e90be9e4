#pragma once
#include "Hlms/TerraDatablockDesc.h"
#include "render/Hlms.h"
#include <map>
#include <string>
#include <vector>

namespace Ogre
{
class Terra;
}
namespace vl
{
// The terrain's material system (type 7, "Terra"): terrain materials from
// their descriptions, the list of terrains drawn with it, and the "Terra"
// section of material files.
class HlmsTerra : public render::Hlms
{
public:
    HlmsTerra();

    // Shader folders for a render system: data folder and libraries, both
    // relative to the template root (the programs' registration reads them here).
    static void defaultShaderPaths(const std::string& renderSystemName, std::string& dataFolder,
                                   std::vector<std::string>& libraries);

    // The material of one terrain (its own textures are bound too).
    Ogre::MaterialPtr CreateTerraDatablock(const std::string& name, const TerraDatablockDesc& desc,
                                           const Ogre::Terra& terra, const std::string& group);
    // False when there was no such material.
    bool DestroyTerraDatablock(const std::string& name, const std::string& group);
    // Descriptions made in code or read from material files.
    const TerraDatablockDesc* GetDesc(const std::string& name) const;

    void _linkTerra(Ogre::Terra* terra);
    void _unlinkTerra(Ogre::Terra* terra);  // throws when the terrain is not linked here
    const std::vector<Ogre::Terra*>& GetLinkedTerras() const { return linked; }

    // Reads the "Terra" section; returns the number of materials read.
    int LoadJson(const std::string& text, const std::string& sourceName, const std::string& group) override;

protected:
    // A generic description can't make a terrain material: nothing to add.
    void ApplyParams(Ogre::Pass&, const render::MaterialDesc&) const override {}
    void SetDefaultParams(Ogre::GpuProgramParametersSharedPtr, Ogre::GpuProgramParametersSharedPtr) const override {}

private:
    std::vector<Ogre::Terra*> linked;             // not owned
    std::map<std::string, TerraDatablockDesc> descs;
};
}  // namespace vl
