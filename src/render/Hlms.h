#pragma once
#include "HlmsTypes.h"
#include "MaterialDesc.h"
#include "MaterialKinds.h"
#include <map>
#include <OgreMaterial.h>
#include <set>
#include <string>
#include <vector>

namespace Ogre
{
class Pass;
}
namespace vl::render
{
// A material system: turns material descriptions ("datablocks") into OGRE
// materials drawn by the game's own GLSL programs. One per type number.
class Hlms
{
public:
    Hlms(HlmsType type, std::string typeName, std::string programBase);
    virtual ~Hlms() = default;
    Hlms(const Hlms&) = delete;
    Hlms& operator=(const Hlms&) = delete;

    HlmsType GetType() const { return type; }
    const std::string& GetTypeName() const { return typeName; }

    // Folders of its GLSL sources: the main one first, then the libraries.
    void SetShaderFolders(const std::string& main, const std::vector<std::string>& libraries);
    const std::string& GetDataFolder() const { return mainFolder; }
    const std::vector<std::string>& GetLibraryFolders() const { return libraryFolders; }
    // Makes the vertex and fragment programs from the sources in the group.
    void CreatePrograms(const std::string& group);

    // Creates (or rebuilds) the material of that name from the description.
    Ogre::MaterialPtr CreateDatablock(const std::string& name, const MaterialDesc& desc,
                                      const std::string& group);
    // New values of a datablock: its material keeps its programs and texture
    // units while its properties, blending and textures stay; otherwise it is
    // made again. Unknown names give a null pointer.
    Ogre::MaterialPtr UpdateDatablock(const std::string& name, const MaterialDesc& desc);
    bool HasDatablock(const std::string& name) const { return datablocks.count(name) > 0; }
    const std::set<std::string>& GetDatablocks() const { return datablocks; }
    // The description a datablock was made from; null for unknown names.
    const MaterialDesc* GetDesc(const std::string& name) const;
    // Makes every datablock again from its description (after a change of
    // shadows or other system-wide state).
    void Rebuild();
    // Makes again only the datablocks whose properties differ from those
    // they were made with (after the inputs of PropertiesOf change).
    void RebuildChanged();
    // The #defines a datablock was made with.
    std::string DefinesOf(const std::string& name) const;
    // Removes a datablock and its material.
    virtual void DestroyDatablock(const std::string& name);
    // The properties (shader #defines) a datablock's programs are made with.
    virtual Properties PropertiesOf(const std::string& name, const MaterialDesc& desc) const { return {}; }

    void SetDebugOutputPath(bool debugShaders, bool debugProperties, const std::string& path);
    bool GetDebugShaders() const { return debugShaders; }
    const std::string& GetDebugPath() const { return debugPath; }

    // A system with its own section in material files reads it here;
    // returns the number of materials read.
    virtual int LoadJson(const std::string& /*text*/, const std::string& /*sourceName*/,
                         const std::string& /*group*/)
    {
        return 0;
    }

    std::string VertexProgram() const { return "vl/" + programBase + "VS"; }
    std::string FragmentProgram() const { return "vl/" + programBase + "FS"; }
    // The variant of the programs for a set of #defines (made on first use).
    std::string VertexProgram(const std::string& defines);
    std::string FragmentProgram(const std::string& defines);

protected:
    // Per-system shader parameters of one material.
    virtual void ApplyParams(Ogre::Pass& pass, const MaterialDesc& desc) const = 0;
    // Texture units after the diffuse map (reflections, shadow maps).
    virtual void AddExtraUnits(Ogre::Pass& pass, const std::string& name, const MaterialDesc& desc) {}
    // Auto constants that every material of this system gets.
    virtual void SetDefaultParams(Ogre::GpuProgramParametersSharedPtr vs,
                                  Ogre::GpuProgramParametersSharedPtr fs) const = 0;

private:
    // The description's states on the lit pass, and on the first pass of each technique
    // drawn without our programs (the plain one of programs that did not compile and the
    // shader generator's copy of it) in the fixed lighting's terms.
    void ApplyStates(Ogre::Material& mat, const MaterialDesc& desc) const;
    void ApplyStates(Ogre::Pass& pass, const MaterialDesc& desc, bool plain) const;
    void AddTexture(Ogre::Pass& pass, const TextureSlot& slot, const char* fallback) const;
    std::string Variant(const std::string& defines, bool vertex);

    HlmsType type;
    std::string typeName, programBase;
    std::string mainFolder;
    std::vector<std::string> libraryFolders;
    std::set<std::string> datablocks;
    std::map<std::string, std::pair<MaterialDesc, std::string>> descs;  // with their groups
    std::map<std::string, std::string> madeDefines;
    std::string programGroup;
    bool debugShaders = false, debugProperties = false;
    std::string debugPath;
};

// Name of the texture unit of a material's normal map (when it has one).
constexpr const char* NormalUnitName = "vl/normal";
// Name of the 1x1 white texture that stands in for a missing diffuse map.
constexpr const char* WhiteTexture = "vl_white";
// A 1x1 sky-coloured cube that reflective materials show until the
// reflection cubemap exists.
constexpr const char* SkyCubeTexture = "vl_sky_cube";
// Makes the stand-in textures once (needs a render system).
void CreateFallbackTextures();
}  // namespace vl::render
